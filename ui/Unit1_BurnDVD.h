// The burn progress window: the disc's facts, the percentage of the burn the
// burning component runs, and the end of it. Shown modally; it closes itself.
#pragma once

#include "forms/Forms.h"
#include "interfaces/I_Discwright.h"

#include <windows.h>

namespace ui {

class TForm1_BurnDVD : public forms::TForm {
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
    // The burn did not reach its end (shown to the user already).
    bool Failed() const { return failed_; }

protected:
    void UserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Poll();
    void Finish(bool succeeded);
    void ShowPercentage(float value);

    I_Discwright* burner_ = nullptr;
    bool pollPosted_ = false;
    bool closable_ = false;
    bool failed_ = false;
};

}  // namespace ui
