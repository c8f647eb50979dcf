// What the job tells the window that shows it. The job owns its state and
// the rows' records; the window only shows what it is told here.
#pragma once

#include <windows.h>

#include <string>

namespace forms {
class TForm;
}

namespace ui {

// The job's state; the job button shows it by its picture.
enum class JobState { Idle, Running, Paused };

// The sets of controls the job switches between.
enum class JobControls {
    Running,  // the list's edits and the start off; job button, stop, pause on
    Paused,   // as running, with continue on instead of pause
    Idle,     // every command on; stop, pause, continue off; no progress poll, no row gauge
    Commands, // the list's commands and the start on, the rest as it is (a stop without a job)
};

class JobView {
public:
    virtual void ShowJobState(JobState state) = 0;
    virtual void SetJobControls(JobControls controls) = 0;
    // Names the file being converted (the status bar's second panel).
    virtual void ShowConvertingFile(const std::u16string& text) = 0;
    // Scrolls the list so that the row shows; a partly visible row is enough.
    virtual void MakeRowVisible(int row) = 0;
    // The row gauge goes over the status cell of the row being converted.
    virtual void ShowRowGauge() = 0;
    virtual void SetRowProgress(int value) = 0;
    // The periodic progress poll (the job's Timer1Timer).
    virtual void SetProgressPoll(bool on) = 0;
    // The list's totals after the job emptied it.
    virtual void ShowListTotals() = 0;
    // The list's save dialog owned by `owner`, then the list written.
    virtual void SaveListFrom(HWND owner) = 0;
    // A job's start closes what the start-up left open (the modeless output folder window).
    virtual void CloseStartupDialogs() = 0;
    // The window the job's dialogs belong to and the conversion host talks to.
    virtual forms::TForm& JobWindow() = 0;

protected:
    ~JobView() = default;
};

}  // namespace ui
