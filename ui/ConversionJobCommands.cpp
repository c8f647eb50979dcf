// The commands on a running job: pause, continue and stop, and the idle set
// that every end of a job leaves.
#include "ui/ConversionJob.h"

#include "ui/Translation.h"
#include "ui/WaitBounds.h"

#include "forms/Forms.h"

namespace ui {

namespace {

// A host that has ended on its own can no longer say it stopped.
uint32_t StopBoundMs() { return BoundFromEnvironment(L"SONORVANE_JOB_STOP_MS", 10000); }
constexpr unsigned kStopPauseMs = 5;

}  // namespace

void ConversionJob::JobButtonCommand() {
    switch (state_) {
        case JobState::Idle: StartCommand(); break;
        case JobState::Running: PauseJob(); break;
        case JobState::Paused: ContinueJob(); break;
    }
}

void ConversionJob::PauseJob() {
    SetState(JobState::Paused);
    if (!m_TransmuteCmd) return;
    m_TransmuteCmd->Pause();
    view_.SetJobControls(JobControls::Paused);
}

void ConversionJob::ContinueJob() {
    SetState(JobState::Running);
    if (!m_TransmuteCmd) return;
    m_TransmuteCmd->Resume();
    view_.SetJobControls(JobControls::Running);
}

bool ConversionJob::StopConverter() {
    view_.SetProgressPoll(false);
    if (state_ == JobState::Paused) m_TransmuteCmd->Resume();
    // Whether it said so in time or not, the release ends the host.
    if (AskUntil(StopBoundMs(), kStopPauseMs, [](I_TransmuteCmd& p) { return p.Stop(); }) == Wait::ProxyGone)
        return false;
    ReleaseConverter();
    return true;
}

void ConversionJob::StopJob() {
    if (m_TransmuteCmd) {
        // A second stop inside this one's wait has ended the job already.
        if (!StopConverter()) return;
        EnterIdle();
        ShowJobStopped();
        return;
    }
    if (m_JobActive) {
        EnterIdle();
        return;
    }
    // No job: the commands come back, whatever else is on.
    m_CurrentRow = 0;
    m_Converting = false;
    SetState(JobState::Idle);
    view_.SetJobControls(JobControls::Commands);
}

void ConversionJob::Abandon() {
    if (m_TransmuteCmd) StopConverter();
    ReleaseConverter();
    m_JobActive = false;
}

void ConversionJob::ShowJobStopped() { Tell(L"BurnFailed"); }

void ConversionJob::EnterIdle() {
    view_.SetProgressPoll(false);
    m_Converting = false;
    m_CurrentRow = 0;
    m_JobActive = false;
    SetState(JobState::Idle);
    view_.SetJobControls(JobControls::Idle);
}

}  // namespace ui
