#include "ui/Unit1_AddFail.h"

#include "settings/Settings.h"
#include "ui/Resources.h"
#include "ui/Translation.h"

namespace ui {

namespace {

forms::FormDesign AddFailDesign() {
    forms::FormDesign d;
    d.className = L"TfmAddFileFail";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu | forms::biMinimize;
    d.clientWidth = 426;
    d.clientHeight = 100;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places.
const struct {
    Place label, image, check, ok;
} kLayout = {
    {66, 18, 326, 37},
    {15, 16, 41, 41},
    {56, 59, 131, 25},
    {216, 62, 81, 25},
};

}  // namespace

TfmAddFileFail::TfmAddFileFail(forms::TForm* owner, const std::wstring& path)
    : forms::TForm(owner, AddFailDesign()) {
    // A long path wraps inside the designed box instead of stretching it.
    Label1.SetAutoSize(false);
    Label1.SetWordWrap(true);
    Label1.Create(this, kLayout.label.left, kLayout.label.top, kLayout.label.width, kLayout.label.height);

    TntImage1.Create(this, kLayout.image.left, kLayout.image.top, kLayout.image.width, kLayout.image.height);
    TntImage1.SetTransparent(true);
    TntImage1.LoadFromResource(forms::ModuleInstance(), IDB_WARNING_PICTURE);

    ChkNext.Create(this, kLayout.check.left, kLayout.check.top, kLayout.check.width, kLayout.check.height);
    ChkNext.SetCaption(L"Don't display next time!");

    Button1.Create(this, kLayout.ok.left, kLayout.ok.top, kLayout.ok.width, kLayout.ok.height);
    Button1.SetCaption(L"OK");
    Button1.OnClick = [this] { Button1Click(); };
    SetDefaultButton(&Button1);

    // Escape leaves without the choice; the form has no cancel button for it,
    // so whichever part holds the focus passes the key on.
    auto key = [this](WORD k, int shift) { KeyDown(k, shift); };
    OnKeyDown = key;
    ChkNext.OnKeyDown = key;
    Button1.OnKeyDown = key;

    Translation texts;
    SetCaption(texts.Text(L"Information"));
    Label1.SetCaption(path + texts.Text(L"InvalidFile"));
    ChkNext.SetCaption(texts.Text(L"NoCheckAgain"));
}

void TfmAddFileFail::Button1Click() {
    // Only OK keeps the choice; it holds for this run (the main window resets it at start).
    if (ChkNext.Checked()) {
        settings::AppSettings s;
        s.SetSkipInvalidFiles(true);
        s.Save();
    }
    if (Modal())
        SetModalResult(forms::mrOk);
    else
        Close();
}

void TfmAddFileFail::KeyDown(WORD key, int) {
    if (key == VK_ESCAPE) Close();
}

}  // namespace ui
