#include "ui/Unit1_ScanDVD.h"

#include "ui/Translation.h"
#include "ui/Resources.h"

namespace ui {

namespace {

forms::FormDesign ScanDesign() {
    forms::FormDesign d;
    d.className = L"TForm1_ScanDVD";
    d.border = forms::TBorderStyle::None;
    d.borderIcons = 0;
    d.clientWidth = 278;
    d.clientHeight = 68;
    d.position = forms::TPosition::OwnerCenter;
    d.stayOnTop = true;
    return d;
}

}  // namespace

TForm1_ScanDVD::TForm1_ScanDVD(forms::TForm* owner) : forms::TForm(owner, ScanDesign()) {
    Image1.Create(this, 33, 13, 41, 44);
    Image1.SetTransparent(true);
    Image1.LoadFromResource(forms::ModuleInstance(), IDB_SCAN_PICTURE);
    forms::FontSpec bold;
    bold.heightPx = 16;
    bold.bold = true;
    StaticText1.Create(this, 86, 24, 183, 25);
    StaticText1.SetFont(bold);
    StaticText1.SetCaption(L"Scan DVD Device...");

    Translation texts;
    SetCaption(texts.Text(L"ScanDevice"));
    StaticText1.SetCaption(texts.Text(L"ScanDevice2"));
}

}  // namespace ui
