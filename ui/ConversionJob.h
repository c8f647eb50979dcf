// The job: converting the list row by row, each row in a conversion cycle of
// its own proxy and host, then authoring, burning or storing, and completion.
// It owns the job's state and the components the steps hand to each other,
// receives the conversion events (the proxy's event sink), and tells the
// window what changed through JobView. The fields keep the names the main
// window's design gives them.
//
// One job at a time: a start while a job is active, while the start-up
// recorder scan runs or inside a recorder wait does nothing. Every wait on
// the proxy is bounded; every end of a job (completion, a failure, a stop, a
// bound) leaves the window in the one idle set.
#pragma once

#include "framework/HeldComponent.h"
#include "interfaces/DiscRecords.h"
#include "interfaces/I_TransmuteCmd.h"
#include "interfaces/I_TransmuteEvent.h"
#include "interfaces/I_Vobsmith.h"
#include "interfaces/ItemInfo.h"
#include "ui/FileListModel.h"
#include "ui/JobView.h"
#include "ui/OutputChoice.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

class RecorderDiscovery;

class ConversionJob : public I_TransmuteEvent {
public:
    // Makes the conversion proxy of one cycle (its creator's reference), or null.
    using ConverterFactory = std::function<I_TransmuteCmd*()>;

    ConversionJob(FileListModel& rows, JobView& view, RecorderDiscovery& recorders);
    ~ConversionJob();
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    JobState State() const { return state_; }
    // A job has started and not ended yet.
    bool Active() const { return m_JobActive; }
    // A conversion runs: the row gauge is shown over row CurrentRow().
    bool Converting() const { return m_Converting; }
    int32_t CurrentRow() const { return m_CurrentRow; }
    int32_t JobIndex() const { return m_JobIndex; }
    int32_t JobCount() const { return m_JobCount; }
    const std::wstring& TempFolder() const { return m_TempFolder; }
    const std::wstring& OutputFolder() const { return m_OutputFolder; }
    bool ToHardDisk() const { return output_.m_ToHardDisk; }

    // ---- the commands
    // The job button (and the two menu items that share its handler): start,
    // pause or continue, as the job's state says.
    void JobButtonCommand();
    // The start: a work folder, then the job.
    void StartCommand();
    void PauseJob();
    void ContinueJob();
    void StopJob();
    // The window closes: a running conversion is stopped (bounded, without
    // the stop's box) and its proxy released.
    void Abandon();

    // ---- the steps, in the order a job takes them
    bool ChooseTempDrive();
    bool SetTempFolder(const std::wstring& folder);
    bool StartJob();
    bool StartNextConversion(int32_t row, int32_t rowCount);
    // Releases the proxy, which ends its host (and waits for that); always true.
    bool ReleaseConverter();
    // The progress poll of the row being converted.
    void Timer1Timer();
    void AuthorDvd();
    void ShowCompletion();
    void RequestShutdown();
    void ShowJobStopped();

    // A job of `rowCount` rows begins with row 0.
    void Begin(int32_t rowCount);
    // The row being converted is finished; true while rows are left.
    bool RowFinished();

    // The conversion proxy of the row being converted; the job releases it.
    I_TransmuteCmd* Converter() const { return m_TransmuteCmd.get(); }
    void AttachConverter(I_TransmuteCmd* proxy);
    // Where each cycle's proxy comes from (the component by name unless set).
    void SetConverterFactory(ConverterFactory factory) { factory_ = std::move(factory); }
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
    enum class Wait { Done, ProxyGone, TimedOut };

    // Starts the cycle of the row m_JobIndex; rows whose path does not fit a
    // task are marked failed and passed over. False when the job has ended.
    bool StartRowCycle(bool jobStart);
    bool StartConversionCycle(const ItemInfo& task, bool jobStart);
    // Asks `ask` of the cycle's proxy until it answers true, within `boundMs`,
    // letting messages run between two tries.
    Wait AskUntil(uint32_t boundMs, unsigned pauseMs, const std::function<bool(I_TransmuteCmd&)>& ask);
    // A proxy that did not answer in time: released, the row failed, one message, idle.
    void AbandonCycle(const wchar_t* textKey);
    // True when the poll has seen no change for longer than a working host needs.
    bool ProgressStalled(int32_t progress);
    // The conversion phase is over: authoring, or the report of the failed rows.
    void ConversionsFinished();
    // The bounded stop of the running conversion; false when the proxy went meanwhile.
    bool StopConverter();
    // The one idle set every end of a job leaves.
    void EnterIdle();
    void DeleteJobFolders();
    int64_t JobEstimate() const;
    void Tell(const wchar_t* textKey, UINT icon = MB_ICONINFORMATION);
    bool AskYesNo(const wchar_t* textKey);

    void SetState(JobState state);
    bool RowFailed(int row) const;
    // A failed row keeps its status and state: no later event overwrites them.
    void SetRowState(int row, RowState state);
    void SetRowStatus(int row, const char16_t* status);
    // The row before `row`, when there is one, is finished.
    void MarkPreviousRowDone(int row);

    FileListModel& rows_;
    JobView& view_;
    RecorderDiscovery& recorders_;
    ConverterFactory factory_;
    JobState state_ = JobState::Idle;

    HeldComponent<I_TransmuteCmd> m_TransmuteCmd;  // one proxy per row
    uint32_t cycle_ = 0;                           // counts the proxies held, so a wait knows its own
    int32_t lastProgress_ = -1;                    // the poll's last value, and when it last changed
    uint32_t lastProgressTick_ = 0;
    bool cycleStarting_ = false;                   // inside a cycle's hand-shake or start
    HeldComponent<I_Vobsmith> m_Vobsmith;          // from the authoring step to the burn or store step
    int32_t m_JobCount = 0;                        // rows of the running job
    int32_t m_JobIndex = 0;                        // the row being converted, equal to the rows finished
    int32_t m_CurrentRow = 0;                      // the row the row gauge is drawn over
    bool m_Converting = false;
    bool m_JobActive = false;
    std::wstring m_TempFolder;                     // <drive>:\DO3Zurarer\temp, with a backslash during a job
    std::wstring m_OutputFolder;                   // what the completion window plays and opens
    wchar_t m_RecorderAddress[kDeviceAddressChars] = {};
    OutputChoice output_;                          // m_ToHardDisk, m_EjectRequest
    bool m_ScanFailed = false;                     // the job's recorder scan found no recorder
    // What the job read when it started and keeps to its end.
    int32_t jobBitrate_ = 0;
    std::wstring jobHardDiskFolder_;
    std::wstring madeWorkFolder_;                  // the disc-mode work folder the drive choice created
};

}  // namespace ui
