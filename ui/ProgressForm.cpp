#include "ui/ProgressForm.h"

#include "settings/Settings.h"
#include "ui/WaitBounds.h"

namespace ui {

namespace {

// Posted to itself when first shown: the poll runs inside the modal loop.
constexpr UINT kStartPolling = WM_APP + 0x0B01;
constexpr unsigned kPollPauseMs = 50;
constexpr DWORD kStallMs = 30u * 60u * 1000u;

forms::FormDesign Design(const wchar_t* className, int clientWidth, int clientHeight) {
    forms::FormDesign d;
    d.className = className;
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu | forms::biMinimize;
    d.clientWidth = clientWidth;
    d.clientHeight = clientHeight;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

std::wstring CurrentTimeText() {
    wchar_t text[128] = {};
    if (::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 128) == 0) return L"";
    return text;
}

}  // namespace

TProgressForm::TProgressForm(forms::TForm* owner, const wchar_t* className, int clientWidth, int clientHeight)
    : forms::TForm(owner, Design(className, clientWidth, clientHeight)) {
    // The window closes itself when the run ends; until then nothing closes it.
    DisableSystemClose();
    OnClose = [this](forms::TCloseAction& action) {
        if (!closable_) action = forms::TCloseAction::None;
    };
    // Only the first showing starts the poll: activation comes and goes
    // whenever a message box or another program takes the focus.
    OnShow = [this] {
        if (pollPosted_) return;
        pollPosted_ = true;
        ::PostMessageW(Handle(), kStartPolling, 0, 0);
    };
}

void TProgressForm::UserMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != kStartPolling) return;
    result = 0;
    forms::RunHandler([this] { Poll(); });
    // A poll cut short by an exception still ends the window, as a failure.
    if (!closable_) Finish(false);
}

void TProgressForm::Finish(bool succeeded) {
    closable_ = true;
    failed_ = !succeeded;
    // Whatever the texts do, the window closes: the caller waits for it.
    forms::RunHandler([&] { Ended(succeeded); });
    if (Modal())
        SetModalResult(succeeded ? forms::mrOk : forms::mrCancel);
    else
        Close();
}

void TProgressForm::PauseBetweenPolls() { WaitForInput(kPollPauseMs); }

StallWatch::StallWatch(const wchar_t* shortening)
    : boundMs_(BoundFromEnvironment(shortening, kStallMs)), lastChange_(::GetTickCount()) {}

bool StallWatch::StoodStill(double progress) {
    const DWORD now = ::GetTickCount();
    if (progress != lastSeen_) {
        lastSeen_ = progress;
        lastChange_ = now;
        return false;
    }
    return now - lastChange_ >= boundMs_;
}

std::vector<std::wstring> DiscFacts(const wchar_t* volumePrefix, const wchar_t* datePrefix) {
    settings::AppSettings s;
    return {volumePrefix + forms::ThroughCodePage(s.DiscTitle()), L"Author: Sonorvane",
            datePrefix + CurrentTimeText()};
}

}  // namespace ui
