// The small wait window shown while the recorders are scanned.
#pragma once

#include "forms/Forms.h"

namespace ui {

class TForm1_ScanDVD : public forms::TForm {
public:
    explicit TForm1_ScanDVD(forms::TForm* owner);

    forms::TImage Image1;
    forms::TStaticText StaticText1;
};

}  // namespace ui
