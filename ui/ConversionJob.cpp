// The conversion cycles: one proxy and host per row, the progress poll, and
// the events the host reports about the row being converted.
#include "ui/ConversionJob.h"

#include "forms/Form.h"
#include "forms/Text.h"
#include "framework/PlugCreate.h"
#include "interfaces/TransmuteProtocol.h"
#include "ui/JobRecords.h"
#include "ui/WaitBounds.h"

namespace ui {

namespace {

// How long the host may take to answer the hand-shake and to accept the start.
uint32_t ConnectBoundMs() { return BoundFromEnvironment(L"SONORVANE_JOB_CONNECT_MS", 30000); }
uint32_t StartBoundMs() { return BoundFromEnvironment(L"SONORVANE_JOB_START_MS", 30000); }
// A host that has gone (ended or killed) answers no poll again; a working one
// moves its progress well within this.
uint32_t StallBoundMs() { return BoundFromEnvironment(L"SONORVANE_JOB_STALL_MS", 120000); }
constexpr unsigned kConnectPauseMs = 10;
constexpr unsigned kStartPauseMs = 5;
constexpr int kFinishedRowProgress = 100;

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

ConversionJob::ConversionJob(FileListModel& rows, JobView& view, RecorderDiscovery& recorders)
    : rows_(rows), view_(view), recorders_(recorders) {
    factory_ = [] { return static_cast<I_TransmuteCmd*>(CreateModule("TransmuteCmd")); };
}

ConversionJob::~ConversionJob() { ReleaseConverter(); }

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

void ConversionJob::AttachConverter(I_TransmuteCmd* proxy) {
    m_TransmuteCmd.Reset(proxy);
    ++cycle_;
}

bool ConversionJob::ReleaseConverter() {
    // The holder is empty before the release, which lets the host's last
    // sent messages run while it ends: none of them reaches a dying proxy.
    if (m_TransmuteCmd) {
        m_TransmuteCmd.Reset();
        ++cycle_;
    }
    return true;
}

bool ConversionJob::ForwardToConverter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message < TransmuteProtocol::kFirstMessage || !m_TransmuteCmd) return false;
    result = m_TransmuteCmd->HandleMessage(message, static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    return true;
}

// ------------------------------------------------------------------ cycles

ConversionJob::Wait ConversionJob::AskUntil(uint32_t boundMs, unsigned pauseMs,
                                           const std::function<bool(I_TransmuteCmd&)>& ask) {
    const uint32_t cycle = cycle_;
    const DWORD start = ::GetTickCount();
    while (!ask(*m_TransmuteCmd.get())) {
        if (::GetTickCount() - start >= boundMs) return Wait::TimedOut;
        WaitForInput(pauseMs);
        // A command handled meanwhile (a stop) has ended this cycle.
        if (cycle_ != cycle || !m_TransmuteCmd) return Wait::ProxyGone;
    }
    return Wait::Done;
}

bool ConversionJob::StartConversionCycle(const ItemInfo& task, bool jobStart) {
    if (!m_TransmuteCmd) AttachConverter(factory_ ? factory_() : nullptr);
    if (!m_TransmuteCmd) {
        // Another conversion host runs, or the host cannot be started.
        AbandonCycle(L"ConvertNotStarted");
        return false;
    }
    struct Starting {
        explicit Starting(bool& flag) : flag_(flag) { flag_ = true; }
        ~Starting() { flag_ = false; }
        bool& flag_;
    } starting(cycleStarting_);

    HWND window = view_.JobWindow().Handle();
    Wait wait = AskUntil(ConnectBoundMs(), kConnectPauseMs, [window](I_TransmuteCmd& p) { return p.Connect(window); });
    if (wait == Wait::ProxyGone) return true;
    if (wait == Wait::TimedOut) {
        AbandonCycle(L"ConvertNotStarted");
        return false;
    }
    m_TransmuteCmd->SetEventSink(this);
    m_TransmuteCmd->SetOptions(JobOptions());
    m_TransmuteCmd->AddTask(&task);
    if (jobStart) view_.SetJobControls(JobControls::Running);
    wait = AskUntil(StartBoundMs(), kStartPauseMs, [](I_TransmuteCmd& p) { return p.Start(); });
    if (wait == Wait::ProxyGone) return true;
    if (wait == Wait::TimedOut) {
        AbandonCycle(L"ConvertNotStarted");
        return false;
    }
    lastProgress_ = -1;
    lastProgressTick_ = ::GetTickCount();
    // A file that fails before it starts reports no start: the poll runs from here.
    view_.SetProgressPoll(true);
    // The job was paused while the previous row ended: so is this one.
    if (state_ == JobState::Paused) m_TransmuteCmd->Pause();
    return true;
}

void ConversionJob::AbandonCycle(const wchar_t* textKey) {
    ReleaseConverter();
    SetRowStatus(m_JobIndex, u"Failed");
    SetRowState(m_JobIndex, RowState::Failed);
    EnterIdle();
    Tell(textKey, MB_ICONWARNING);
}

bool ConversionJob::ProgressStalled(int32_t progress) {
    const DWORD now = ::GetTickCount();
    // A paused conversion stands still on purpose.
    if (progress != lastProgress_ || state_ == JobState::Paused) {
        lastProgress_ = progress;
        lastProgressTick_ = now;
        return false;
    }
    return now - lastProgressTick_ >= StallBoundMs();
}

bool ConversionJob::StartRowCycle(bool jobStart) {
    ItemInfo task;
    const std::u16string temp = forms::ToU16(m_TempFolder);
    while (m_JobIndex < m_JobCount) {
        FileEntry* entry = rows_.EntryAt(m_JobIndex);
        if (!entry) break;
        if (MakeTaskRecord(*entry, temp, m_JobIndex, task)) {
            entry->taskSpan = static_cast<int32_t>(task.rangeEnd - task.rangeStart);
            return StartConversionCycle(task, jobStart);
        }
        // A path longer than the task holds cannot be converted.
        SetRowStatus(m_JobIndex, u"Failed");
        SetRowState(m_JobIndex, RowState::Failed);
        ++m_JobIndex;
    }
    if (m_JobIndex >= m_JobCount && m_JobCount > 0 && rows_.Contains(m_JobCount - 1)) {
        ConversionsFinished();
        return true;
    }
    EnterIdle();
    return false;
}

bool ConversionJob::StartNextConversion(int32_t row, int32_t) {
    if (row >= rows_.Count()) {
        EnterIdle();
        return false;
    }
    m_JobIndex = row;
    StartRowCycle(false);
    return true;
}

void ConversionJob::Timer1Timer() {
    // A tick inside a cycle's start waits for the start to end.
    if (!m_TransmuteCmd || cycleStarting_) return;
    int32_t progress = 0, second = 0, third = 0;
    const bool finished = m_TransmuteCmd->GetProgress(&progress, &second, &third);
    if (!finished && ProgressStalled(progress)) {
        AbandonCycle(L"ConvertStalled");
        return;
    }
    if (finished) {
        view_.SetRowProgress(kFinishedRowProgress);
        ++m_JobIndex;
        view_.SetProgressPoll(false);
        if (m_JobIndex < m_JobCount) {
            ReleaseConverter();
            StartNextConversion(m_JobIndex, m_JobCount);
        } else {
            const int last = rows_.Count() - 1;
            SetRowState(last, RowState::Done);
            SetRowStatus(last, u"done");
            ConversionsFinished();
        }
    }
    view_.SetRowProgress(progress);
}

// ------------------------------------------------------------------ events

bool ConversionJob::RowFailed(int row) const {
    const FileEntry* entry = rows_.EntryAt(row);
    return entry && entry->state == static_cast<int32_t>(RowState::Failed);
}

void ConversionJob::SetRowState(int row, RowState state) {
    FileEntry* entry = rows_.EntryAt(row);
    if (!entry || RowFailed(row)) return;
    entry->state = static_cast<int32_t>(state);
}

void ConversionJob::SetRowStatus(int row, const char16_t* status) {
    // The status of a failed row was set with its state, which comes first.
    if (RowFailed(row) && std::u16string(status) != u"Failed") return;
    rows_.SetStatus(row, status);
}

void ConversionJob::MarkPreviousRowDone(int row) {
    if (row <= 0) return;
    SetRowStatus(row - 1, u"done");
    SetRowState(row - 1, RowState::Done);
}

bool __stdcall ConversionJob::OnInitialization(int32_t taskIndex) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        SetRowStatus(row, u"initialization");
        SetRowState(row, RowState::Initializing);
    });
}

bool __stdcall ConversionJob::OnGettingInfo(int32_t taskIndex) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        SetRowStatus(row, u"Getting Info ... ");
        SetRowState(row, RowState::GettingInfo);
        // The next row shows, but the last one is not scrolled to from the one before it.
        if (row < rows_.Count() - 2) view_.MakeRowVisible(row + 1);
        if (row > 0) SetRowStatus(row - 1, u"Waiting");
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
        SetRowStatus(row, u"Waiting");
        m_CurrentRow = m_JobIndex;
        view_.SetProgressPoll(true);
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
    return EventGuard([&] { SetRowStatus(m_JobIndex + taskIndex, u"Set Pos Failed"); });
}

bool __stdcall ConversionJob::OnFailed(int32_t taskIndex, int32_t) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        SetRowStatus(row, u"Failed");
        SetRowState(row, RowState::Failed);
        // A row that fails before its start reports no start, which would have
        // marked the row before it, finished by then, as done.
        MarkPreviousRowDone(row);
        // The job button goes back to its start picture although the job goes
        // on (a start is refused while the job is active).
        SetState(JobState::Idle);
        // The converter ends the task; the poll finds that and takes the next row.
        view_.SetProgressPoll(true);
    });
}

bool __stdcall ConversionJob::OnNotify(int32_t, int32_t) { return true; }

}  // namespace ui
