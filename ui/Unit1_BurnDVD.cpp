#include "ui/Unit1_BurnDVD.h"

#include "ui/Translation.h"

#include <cwchar>
#include <string>
#include <vector>

namespace ui {

namespace {

using Place = forms::DesignBox;

// The design's places: the percentage row on top, the status line under it,
// the disc's facts below.
const struct {
    int clientWidth, clientHeight;
    Place position, bar, percent, status, memo;
} kLayout = {
    491, 189,
    {8, 18, 96, 17},
    {110, 14, 312, 22},
    {430, 18, 53, 17},
    {8, 46, 475, 20},
    {8, 74, 475, 107},
};

}  // namespace

TForm1_BurnDVD::TForm1_BurnDVD(forms::TForm* owner) : TProgressForm(owner, L"TForm1_BurnDVD", kLayout.clientWidth, kLayout.clientHeight) {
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

    Translation texts;
    SetCaption(texts.Text(L"burn_position"));
    Label1.SetCaption(texts.Text(L"Posisition"));
    Label3.SetCaption(texts.Text(L"InitializeBurn"));
    TntMemo1.SetLines(DiscFacts(L"Volume: ", L"Date: "));
}

bool TForm1_BurnDVD::SetBurner(I_Discwright* burner) {
    if (!burner) return false;
    burner_ = burner;
    return true;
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
        StallWatch stall(L"SONORVANE_BURN_STALL_MS");
        while (burner_->GetProgress(&value)) {
            if (ProgressBar1.Position() > 0) Label3.Hide();
            PauseBetweenPolls();
            ShowPercentage(value);
            if (stall.StoodStill(value)) {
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

void TForm1_BurnDVD::Ended(bool succeeded) {
    if (succeeded) {
        std::vector<std::wstring> lines = TntMemo1.Lines();
        const std::vector<std::wstring> facts = DiscFacts(L"Volume: ", L"Date:");
        if (lines.size() < facts.size()) lines.resize(facts.size());
        for (size_t i = 0; i < facts.size(); ++i) lines[i] = facts[i];
        TntMemo1.SetLines(lines);
        ProgressBar1.SetPosition(100);
    } else {
        Translation texts;
        forms::ShowMessageBox(Handle(), texts.Text(L"burn_failed"), texts.Text(L"Information"), MB_OK | MB_ICONWARNING);
    }
}

}  // namespace ui
