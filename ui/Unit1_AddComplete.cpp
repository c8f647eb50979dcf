#include "ui/Unit1_AddComplete.h"

#include "ui/Resources.h"
#include "ui/Translation.h"

#include <string>

namespace ui {

namespace {

forms::FormDesign AddCompleteDesign() {
    forms::FormDesign d;
    d.className = L"TfmAddComplete";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu;
    d.clientWidth = 320;
    d.clientHeight = 91;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places.
const struct {
    Place title, image, total, ok;
} kLayout = {
    {65, 8, 230, 23},
    {16, 24, 41, 33},
    {87, 36, 146, 20},
    {112, 61, 96, 25},
};

}  // namespace

TfmAddComplete::TfmAddComplete(forms::TForm* owner, int count) : forms::TForm(owner, AddCompleteDesign()) {
    forms::FontSpec bold;
    bold.heightPx = 16;
    bold.bold = true;
    // The labels keep their designed boxes whatever the language's text.
    TntLabel2.SetAutoSize(false);
    TntLabel2.Create(this, kLayout.title.left, kLayout.title.top, kLayout.title.width, kLayout.title.height);
    TntLabel2.SetFont(bold);
    TntLabel2.SetCaption(L"Your addition is Completed");

    TntImage1.Create(this, kLayout.image.left, kLayout.image.top, kLayout.image.width, kLayout.image.height);
    TntImage1.LoadFromResource(forms::ModuleInstance(), IDB_COMPLETE_PICTURE);

    TntLabel1.SetAutoSize(false);
    TntLabel1.Create(this, kLayout.total.left, kLayout.total.top, kLayout.total.width, kLayout.total.height);

    TntButton1.Create(this, kLayout.ok.left, kLayout.ok.top, kLayout.ok.width, kLayout.ok.height);
    TntButton1.OnClick = [this] { TntButton1Click(); };
    SetDefaultButton(&TntButton1);
    SetCancelButton(&TntButton1);

    Translation texts;
    SetCaption(texts.Text(L"Addcomplete"));
    TntLabel2.SetCaption(texts.Text(L"AddisCompleted"));
    TntLabel1.SetCaption(texts.Text(L"AddTotalItems") + std::to_wstring(count));
    TntButton1.SetCaption(texts.Text(L"ok"));
}

void TfmAddComplete::TntButton1Click() { Close(); }

}  // namespace ui
