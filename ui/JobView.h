// What the job tells the window that shows it. The job owns its state and
// the rows' records; the window only shows what it is told here.
#pragma once

#include <string>

namespace ui {

// The job's state; the job button shows it by its picture.
enum class JobState { Idle, Running, Paused };

class JobView {
public:
    virtual void ShowJobState(JobState state) = 0;
    // Names the file being converted (the status bar's second panel).
    virtual void ShowConvertingFile(const std::u16string& text) = 0;
    // Scrolls the list so that the row shows; a partly visible row is enough.
    virtual void MakeRowVisible(int row) = 0;
    // The row gauge goes over the status cell of the row being converted.
    virtual void ShowRowGauge() = 0;
    // Starts the periodic progress poll (the job's PollProgress).
    virtual void StartProgressPoll() = 0;

protected:
    ~JobView() = default;
};

}  // namespace ui
