// The burn progress window: the disc's facts, the percentage of the burn the
// burning component runs, and the end of it. Shown modally; it closes itself.
#pragma once

#include "forms/Forms.h"
#include "interfaces/I_Discwright.h"
#include "ui/ProgressForm.h"

namespace ui {

class TForm1_BurnDVD : public TProgressForm {
public:
    explicit TForm1_BurnDVD(forms::TForm* owner);

    forms::TLabel Label1;
    forms::TProgressBar ProgressBar1;
    forms::TLabel Label2;
    forms::TLabel Label3;
    forms::TTntMemo TntMemo1;

    // The component whose burn the window follows; borrowed, not released.
    // False for null.
    bool SetBurner(I_Discwright* burner);
    // Failed(): the burn did not reach its end (shown to the user already).

private:
    void Poll() override;
    void Ended(bool succeeded) override;
    void ShowPercentage(float value);

    I_Discwright* burner_ = nullptr;
};

}  // namespace ui
