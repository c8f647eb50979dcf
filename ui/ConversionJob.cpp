#include "ui/ConversionJob.h"

#include "interfaces/TransmuteProtocol.h"

namespace ui {

namespace {

// Runs an event handler's body; what it throws ends the handler with false.
template <class Body>
bool EventGuard(Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

ConversionJob::ConversionJob(FileListModel& rows, JobView& view) : rows_(rows), view_(view) {}

void ConversionJob::SetState(JobState state) {
    state_ = state;
    view_.ShowJobState(state);
}

void ConversionJob::Begin(int32_t rowCount) {
    m_JobCount = rowCount;
    m_JobIndex = 0;
    m_CurrentRow = 0;
    SetState(JobState::Running);
}

bool ConversionJob::RowFinished() {
    ++m_JobIndex;
    return m_JobIndex < m_JobCount;
}

bool ConversionJob::ReleaseConverter() {
    m_TransmuteCmd.Reset();
    return true;
}

bool ConversionJob::ForwardToConverter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message < TransmuteProtocol::kFirstMessage || !m_TransmuteCmd) return false;
    result = m_TransmuteCmd->HandleMessage(message, static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    return true;
}

void ConversionJob::SetRowState(int row, RowState state) {
    if (FileEntry* entry = rows_.EntryAt(row)) entry->state = static_cast<int32_t>(state);
}

void ConversionJob::MarkPreviousRowDone(int row) {
    if (row <= 0) return;
    SetRowState(row - 1, RowState::Done);
    rows_.SetStatus(row - 1, u"done");
}

bool __stdcall ConversionJob::OnInitialization(int32_t taskIndex) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        rows_.SetStatus(row, u"initialization");
        SetRowState(row, RowState::Initializing);
    });
}

bool __stdcall ConversionJob::OnGettingInfo(int32_t taskIndex) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        rows_.SetStatus(row, u"Getting Info ... ");
        SetRowState(row, RowState::GettingInfo);
        // The next row shows, but the last one is not scrolled to from the one before it.
        if (row < rows_.Count() - 2) view_.MakeRowVisible(row + 1);
        if (row > 0) rows_.SetStatus(row - 1, u"Waiting");
    });
}

bool __stdcall ConversionJob::OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        m_CurrentRow = row;
        if (FileEntry* entry = rows_.EntryAt(row))
            entry->duration = (int64_t(durationHigh) << 32) | uint32_t(durationLow);
        if (rows_.Contains(row)) view_.ShowConvertingFile(rows_.DisplayName(row));
        SetRowState(row, RowState::Converting);
        MarkPreviousRowDone(row);
        if (rows_.Contains(row)) view_.MakeRowVisible(row);
    });
}

bool __stdcall ConversionJob::OnFileStart(int32_t taskIndex, const wchar_t*, int32_t, int32_t, int32_t, int32_t) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        view_.ShowRowGauge();
        rows_.SetStatus(row, u"Waiting");
        m_CurrentRow = m_JobIndex;
        view_.StartProgressPoll();
        if (rows_.Contains(row)) {
            view_.ShowConvertingFile(rows_.DisplayName(row));
            view_.MakeRowVisible(row);
        }
        m_Converting = true;
        SetRowState(m_CurrentRow, RowState::Converting);
        if (FileEntry* entry = rows_.EntryAt(m_CurrentRow)) entry->duration = 0;
        MarkPreviousRowDone(m_CurrentRow);
    });
}

bool __stdcall ConversionJob::OnSetPosFailed(int32_t taskIndex) {
    return EventGuard([&] { rows_.SetStatus(m_JobIndex + taskIndex, u"Set Pos Failed"); });
}

bool __stdcall ConversionJob::OnFailed(int32_t taskIndex, int32_t) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        rows_.SetStatus(row, u"Failed");
        SetRowState(row, RowState::Failed);
        // The job button goes back to start although the other rows go on converting.
        SetState(JobState::Idle);
    });
}

bool __stdcall ConversionJob::OnNotify(int32_t, int32_t) { return true; }

}  // namespace ui
