// The window that tells the user a file could not be added, with the choice
// to skip such files without asking for the rest of the run.
#pragma once

#include "forms/Forms.h"

#include <string>

namespace ui {

class TfmAddFileFail : public forms::TForm {
public:
    TfmAddFileFail(forms::TForm* owner, const std::wstring& path);

    forms::TLabel Label1;
    forms::TTntImage TntImage1;
    forms::TCheckBox ChkNext;
    forms::TButton Button1;

    void Button1Click();

private:
    void KeyDown(WORD key, int shift);
};

}  // namespace ui
