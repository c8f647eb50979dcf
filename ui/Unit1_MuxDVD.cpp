#include "ui/Unit1_MuxDVD.h"

#include "ui/Translation.h"

#include <string>
#include <vector>

namespace ui {

namespace {

constexpr int32_t kFullProgress = 10000;

using Place = forms::DesignBox;

// The places of the controls: the progress row on top, the status line under
// it, the disc's facts below, as in the burn window.
const struct {
    int clientWidth, clientHeight;
    Place caption, bar, percent, status, memo;
} kLayout = {
    493, 187,
    {8, 18, 96, 17},
    {110, 14, 312, 22},
    {430, 18, 55, 17},
    {8, 46, 477, 20},
    {8, 74, 477, 105},
};

}  // namespace

TForm1_MuxDVD::TForm1_MuxDVD(forms::TForm* owner)
    : TProgressForm(owner, L"TForm1_MuxDVD", kLayout.clientWidth, kLayout.clientHeight) {
    forms::FontSpec bold;
    bold.bold = true;
    TntLabel3.SetAutoSize(false);
    TntLabel3.SetAlignment(forms::TAlignment::Center);
    TntLabel3.Create(this, kLayout.status.left, kLayout.status.top, kLayout.status.width, kLayout.status.height);
    TntLabel3.SetFont(bold);

    TntLabel2.SetAutoSize(false);
    TntLabel2.SetAlignment(forms::TAlignment::Right);
    TntLabel2.Create(this, kLayout.caption.left, kLayout.caption.top, kLayout.caption.width, kLayout.caption.height);

    TntProgressBar1.Create(this, kLayout.bar.left, kLayout.bar.top, kLayout.bar.width, kLayout.bar.height, 0,
                           kFullProgress);

    TntLabel1.SetAutoSize(false);
    TntLabel1.Create(this, kLayout.percent.left, kLayout.percent.top, kLayout.percent.width, kLayout.percent.height);
    TntLabel1.SetCaption(L"0%");

    TntMemo1.Create(this, kLayout.memo.left, kLayout.memo.top, kLayout.memo.width, kLayout.memo.height, true);
    std::vector<std::wstring> lines = DiscFacts(L"Volume:", L"Date:");
    lines.push_back(L"");
    TntMemo1.SetLines(lines);

    Translation texts;
    SetCaption(texts.Text(L"Mux_posistion"));
    TntLabel3.SetCaption(texts.Text(L"InitializeBurn"));
    TntLabel2.SetCaption(texts.Text(L"Posisition"));
}

bool TForm1_MuxDVD::SetVobsmith(I_Vobsmith* vobsmith) {
    if (!vobsmith) return false;
    vobsmith_ = vobsmith;
    return true;
}

void TForm1_MuxDVD::ShowProgress(int32_t progress) {
    TntProgressBar1.SetPosition(progress);
    TntLabel1.SetCaption(std::to_wstring(progress / 100) + L"%");
}

void TForm1_MuxDVD::FormActivate() {
    TntLabel3.Show();
    TntProgressBar1.SetPosition(0);
    bool ended = false;
    if (vobsmith_) {
        StallWatch stall(L"SONORVANE_MUX_STALL_MS");
        int32_t progress = 0;
        // The answer that ends the run is not shown: the bar keeps the last value.
        while (!(ended = vobsmith_->PollProgress(&progress))) {
            if (TntProgressBar1.Position() > 0) TntLabel3.Hide();
            PauseBetweenPolls();
            if (progress < 0) progress = 0;
            if (progress > kFullProgress) progress = kFullProgress;
            ShowProgress(progress);
            // A tool that hangs is left to the component's release, which ends it.
            if (stall.StoodStill(progress)) break;
        }
    }
    Finish(ended);
}

}  // namespace ui
