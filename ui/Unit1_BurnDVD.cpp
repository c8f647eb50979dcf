#include "ui/Unit1_BurnDVD.h"

#include "settings/Settings.h"
#include "ui/Translation.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace ui {

namespace {

// Posted to itself when first shown: the poll runs inside the modal loop.
constexpr UINT kStartPolling = WM_APP + 0x0B01;
// A burn whose percentage has not moved for this long is taken as hung.
constexpr DWORD kStallMs = 30u * 60u * 1000u;
constexpr unsigned kPollPauseMs = 50;

forms::FormDesign BurnDesign() {
    forms::FormDesign d;
    d.className = L"TForm1_BurnDVD";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu | forms::biMinimize;
    d.clientWidth = 491;
    d.clientHeight = 189;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places: the percentage row on top, the status line under it,
// the disc's facts below.
const struct {
    Place position, bar, percent, status, memo;
} kLayout = {
    {8, 18, 96, 17},
    {110, 14, 312, 22},
    {430, 18, 53, 17},
    {8, 46, 475, 20},
    {8, 74, 475, 107},
};

DWORD StallBoundMs() {
    // Tests shorten the bound; nothing in an installation sets it.
    wchar_t value[32] = {};
    const DWORD n = ::GetEnvironmentVariableW(L"SONORVANE_BURN_STALL_MS", value, 32);
    if (n == 0 || n >= 32) return kStallMs;
    const unsigned long ms = std::wcstoul(value, nullptr, 10);
    return ms > 0 ? static_cast<DWORD>(ms) : kStallMs;
}

std::wstring CurrentTimeText() {
    wchar_t text[128] = {};
    if (::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 128) == 0) return L"";
    return text;
}

std::vector<std::wstring> DiscFacts(const wchar_t* datePrefix) {
    settings::AppSettings s;
    return {L"Volume: " + forms::ThroughCodePage(s.DiscTitle()), L"Author: Sonorvane",
            datePrefix + CurrentTimeText()};
}

}  // namespace

TForm1_BurnDVD::TForm1_BurnDVD(forms::TForm* owner) : forms::TForm(owner, BurnDesign()) {
    Label1.SetAutoSize(false);
    Label1.SetAlignment(forms::TAlignment::Right);
    Label1.Create(this, kLayout.position.left, kLayout.position.top, kLayout.position.width, kLayout.position.height);

    ProgressBar1.Create(this, kLayout.bar.left, kLayout.bar.top, kLayout.bar.width, kLayout.bar.height, 0, 100);

    Label2.SetAutoSize(false);
    Label2.Create(this, kLayout.percent.left, kLayout.percent.top, kLayout.percent.width, kLayout.percent.height);
    Label2.SetCaption(L"%");

    forms::FontSpec bold;
    bold.bold = true;
    Label3.SetAutoSize(false);
    Label3.SetAlignment(forms::TAlignment::Center);
    Label3.Create(this, kLayout.status.left, kLayout.status.top, kLayout.status.width, kLayout.status.height);
    Label3.SetFont(bold);

    TntMemo1.Create(this, kLayout.memo.left, kLayout.memo.top, kLayout.memo.width, kLayout.memo.height, true);

    // The window closes itself when the burn ends; until then nothing closes it.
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

    Translation texts;
    SetCaption(texts.Text(L"burn_position"));
    Label1.SetCaption(texts.Text(L"Posisition"));
    Label3.SetCaption(texts.Text(L"InitializeBurn"));
    TntMemo1.SetLines(DiscFacts(L"Date: "));
}

bool TForm1_BurnDVD::SetBurner(I_Discwright* burner) {
    if (!burner) return false;
    burner_ = burner;
    return true;
}

void TForm1_BurnDVD::UserMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != kStartPolling) return;
    result = 0;
    forms::RunHandler([this] { Poll(); });
    // A poll cut short by an exception still ends the window, as a failure.
    if (!closable_) Finish(false);
}

void TForm1_BurnDVD::ShowPercentage(float value) {
    int position = static_cast<int>(value);
    if (position < 0) position = 0;
    if (position > 100) position = 100;
    ProgressBar1.SetPosition(position);
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%.1f", static_cast<double>(value));
    Label2.SetCaption(std::wstring(text) + L"%");
}

void TForm1_BurnDVD::Poll() {
    float value = 0.0f;
    bool stalled = false;
    if (burner_) {
        const DWORD stallMs = StallBoundMs();
        float lastSeen = value;
        DWORD lastChange = ::GetTickCount();
        while (burner_->GetProgress(&value)) {
            if (ProgressBar1.Position() > 0) Label3.Hide();
            if (forms::Application)
                forms::Application->ProcessMessagesFor(kPollPauseMs);
            else
                ::Sleep(kPollPauseMs);
            ShowPercentage(value);
            const DWORD now = ::GetTickCount();
            if (value != lastSeen) {
                lastSeen = value;
                lastChange = now;
            } else if (now - lastChange >= stallMs) {
                // The tool hangs: stop it and take what it ends with, as a failure.
                burner_->Stop();
                burner_->GetProgress(&value);
                stalled = true;
                break;
            }
        }
    }
    Finish(!stalled && value >= 100.0f);
}

void TForm1_BurnDVD::Finish(bool succeeded) {
    closable_ = true;
    failed_ = !succeeded;
    // Whatever the texts do, the window closes: the caller waits for it.
    forms::RunHandler([&] {
        if (succeeded) {
            std::vector<std::wstring> lines = TntMemo1.Lines();
            const std::vector<std::wstring> facts = DiscFacts(L"Date:");
            if (lines.size() < facts.size()) lines.resize(facts.size());
            for (size_t i = 0; i < facts.size(); ++i) lines[i] = facts[i];
            TntMemo1.SetLines(lines);
            ProgressBar1.SetPosition(100);
        } else {
            Translation texts;
            forms::ShowMessageBox(Handle(), texts.Text(L"burn_failed"), texts.Text(L"Information"),
                                  MB_OK | MB_ICONWARNING);
        }
    });
    if (Modal())
        SetModalResult(succeeded ? forms::mrOk : forms::mrCancel);
    else
        Close();
}

}  // namespace ui
