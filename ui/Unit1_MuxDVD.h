// The authoring progress window: the disc's facts and the progress of the
// authoring run that the authoring component follows. Shown modally; it
// closes itself when the run has ended.
#pragma once

#include "forms/Forms.h"
#include "interfaces/I_Vobsmith.h"
#include "ui/ProgressForm.h"

namespace ui {

class TForm1_MuxDVD : public TProgressForm {
public:
    explicit TForm1_MuxDVD(forms::TForm* owner);

    forms::TTntLabel TntLabel3;
    forms::TTntLabel TntLabel2;
    forms::TTntProgressBar TntProgressBar1;
    forms::TTntLabel TntLabel1;
    forms::TTntMemo TntMemo1;

    // The component whose run the window follows; borrowed, not released.
    // False for null.
    bool SetVobsmith(I_Vobsmith* vobsmith);
    // Failed(): the run's progress stood still past the bound, the poll was
    // cut short, or there was no component to follow.

private:
    void Poll() override { FormActivate(); }
    // Polls the component until its run has ended.
    void FormActivate();
    void ShowProgress(int32_t progress);

    I_Vobsmith* vobsmith_ = nullptr;
};

}  // namespace ui
