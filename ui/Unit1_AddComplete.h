// The notice shown once files were added: how many items the list holds now.
#pragma once

#include "forms/Forms.h"

namespace ui {

class TfmAddComplete : public forms::TForm {
public:
    TfmAddComplete(forms::TForm* owner, int count);

    forms::TTntLabel TntLabel2;
    forms::TTntImage TntImage1;
    forms::TTntLabel TntLabel1;
    forms::TTntButton TntButton1;

    void TntButton1Click();
};

}  // namespace ui
