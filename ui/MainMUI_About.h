// The about box: the product's picture, title and version, the copyright
// line, and the home page and support address as links. Built, shown
// modally and destroyed at each opening from the Help menu.
#pragma once

#include "forms/Forms.h"

#include <string>

namespace ui {

// The about box's picture: `name` (the setting AboutImagePath) in
// sys\soft\Sonorbay\Vobsmith\ below the module folder.
std::wstring AboutPictureFile(const std::wstring& name);

class TMainMUI_About_Form2 : public forms::TForm {
public:
    // Shows the application's icon and takes the links' texts from the settings.
    explicit TMainMUI_About_Form2(forms::TForm* owner);

    forms::TImage Image1;
    forms::TLabel Label1;  // the product's title
    forms::TLabel Label2;  // its version
    forms::TLabel Label3;
    forms::TLabel Label4;  // the notice line
    forms::TLabel Label18;
    forms::TLabel m_LabelHomePage;
    forms::TLabel Label10;
    forms::TLabel m_LabelMail;
    forms::TBevel Bevel1;
    forms::TButton Button1;

    // The notice line beside the copyright label.
    static constexpr const wchar_t* kNotice = L"All rights reserved.";

    void FormShow();
    void Button1Click();
    void m_LabelHomePageClick();
    void m_LabelMailClick();
};

}  // namespace ui
