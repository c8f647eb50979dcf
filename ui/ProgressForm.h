// What the progress windows share: a window that polls a component's run
// from its first showing, cannot be closed by the user meanwhile and closes
// itself at the end; the disc's facts in its memo; the bound on a run whose
// progress stops moving.
#pragma once

#include "forms/Forms.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class TProgressForm : public forms::TForm {
public:
    // The run did not end as it should (stood still past the bound, failed,
    // or its poll was cut short).
    bool Failed() const { return failed_; }

protected:
    // A single border, the system menu and the minimise box, centred on the owner.
    TProgressForm(forms::TForm* owner, const wchar_t* className, int clientWidth, int clientHeight);

    // Runs once, inside the modal loop, from the first showing; it ends the
    // window with Finish. If it throws, the window ends as a failure.
    virtual void Poll() = 0;
    // Says what became of the run before the window closes; what it throws
    // does not keep the window open.
    virtual void Ended(bool succeeded) {}
    // From now on the window may close; it closes (modal result OK or Cancel).
    void Finish(bool succeeded);
    // The pause between two polls: window messages are handled meanwhile.
    static void PauseBetweenPolls();

    void UserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool pollPosted_ = false;
    bool closable_ = false;
    bool failed_ = false;
};

// Tells when a run's progress has not changed for a bound: 30 minutes, unless
// the environment variable `shortening` holds a positive number of
// milliseconds (tests set it; nothing in an installation does).
class StallWatch {
public:
    explicit StallWatch(const wchar_t* shortening);
    // Notes the progress seen now; true once it has stood still for the bound.
    bool StoodStill(double progress);

private:
    DWORD boundMs_;
    double lastSeen_ = 0.0;
    DWORD lastChange_;
};

// Three lines: volumePrefix + the disc title (through the ANSI code page),
// "Author: Sonorvane", datePrefix + the current time in the long time format.
// The prefixes differ between the windows in a blank after the colon.
std::vector<std::wstring> DiscFacts(const wchar_t* volumePrefix, const wchar_t* datePrefix);

}  // namespace ui
