// The job: converting the list row by row, each row in a conversion cycle of
// its own proxy and host, then authoring, burning or storing, and completion.
// It owns the job's state and the components the steps hand to each other,
// receives the conversion events (the proxy's event sink), and tells the
// window what changed through JobView. The fields keep the names the main
// window's design gives them.
#pragma once

#include "framework/HeldComponent.h"
#include "interfaces/DiscRecords.h"
#include "interfaces/I_TransmuteCmd.h"
#include "interfaces/I_TransmuteEvent.h"
#include "interfaces/I_Vobsmith.h"
#include "ui/FileListModel.h"
#include "ui/JobView.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace ui {

class ConversionJob : public I_TransmuteEvent {
public:
    ConversionJob(FileListModel& rows, JobView& view);
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    JobState State() const { return state_; }
    // A conversion runs: the row gauge is shown over row CurrentRow().
    bool Converting() const { return m_Converting; }
    int32_t CurrentRow() const { return m_CurrentRow; }
    int32_t JobIndex() const { return m_JobIndex; }
    int32_t JobCount() const { return m_JobCount; }

    // A job of `rowCount` rows begins with row 0.
    void Begin(int32_t rowCount);
    // The row being converted is finished; true while rows are left.
    bool RowFinished();

    // The conversion proxy of the row being converted; the job releases it.
    I_TransmuteCmd* Converter() const { return m_TransmuteCmd.get(); }
    void AttachConverter(I_TransmuteCmd* proxy) { m_TransmuteCmd.Reset(proxy); }
    // Releases the proxy, which ends its host (and waits for that); always true.
    bool ReleaseConverter();
    // A message from the host's protocol range for the proxy: while there is
    // one, its answer replaces `result` and true is answered.
    bool ForwardToConverter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The conversion events of the running task. The proxy calls them from
    // inside its own message handling, which has to run to its end: nothing
    // thrown may reach it, so a handler that fails half-way (out of memory)
    // answers false.
    bool __stdcall OnGettingInfo(int32_t taskIndex) override;
    bool __stdcall OnSetPosFailed(int32_t taskIndex) override;
    bool __stdcall OnInitialization(int32_t taskIndex) override;
    bool __stdcall OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2, int32_t value3,
                               int32_t value4) override;
    bool __stdcall OnFailed(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnNotify(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) override;

private:
    void SetState(JobState state);
    void SetRowState(int row, RowState state);
    // The row before `row`, when there is one, is finished.
    void MarkPreviousRowDone(int row);

    FileListModel& rows_;
    JobView& view_;
    JobState state_ = JobState::Idle;

    HeldComponent<I_TransmuteCmd> m_TransmuteCmd;  // one proxy per row
    HeldComponent<I_Vobsmith> m_Vobsmith;          // from the authoring step to the burn or store step
    int32_t m_JobCount = 0;                        // rows of the running job
    int32_t m_JobIndex = 0;                        // the row being converted, equal to the rows finished
    int32_t m_CurrentRow = 0;                      // the row the row gauge is drawn over
    bool m_Converting = false;
    std::wstring m_TempFolder;                     // <drive>:\DO3Zurarer\temp, with a backslash during a job
    std::wstring m_OutputFolder;                   // what the completion window plays and opens
    wchar_t m_RecorderAddress[kDeviceAddressChars] = {};
    bool m_ToHardDisk = false;                     // the result goes to a folder instead of a disc
    bool m_EjectRequest = false;                   // the output choice asked for a disc: eject and stop
    bool m_ScanFailed = false;                     // the job's recorder scan found no recorder
    bool m_BurnFailed = false;                     // the burn progress window saw the burn fail
};

}  // namespace ui
