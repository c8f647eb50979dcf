#include "ui/Unit1_Output_HD.h"

#include "settings/Settings.h"
#include "ui/OutputFolderCheck.h"
#include "ui/Translation.h"

#include <utility>

namespace ui {

namespace {

forms::FormDesign OutputHDDesign() {
    forms::FormDesign d;
    d.className = L"TForm1_Output_HD";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu;
    d.clientWidth = 386;
    d.clientHeight = 95;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places.
const struct {
    Place notice, label, folder, browse, ok, cancel;
} kLayout = {
    {19, 11, 362, 17},
    {5, 36, 72, 13},
    {82, 34, 207, 21},
    {298, 33, 71, 23},
    {156, 64, 75, 25},
    {268, 64, 77, 25},
};

}  // namespace

TForm1_Output_HD::TForm1_Output_HD(forms::TForm* owner, OutputChoice* choice, std::function<void()> onCancel,
                                   int64_t estimateBytes)
    : forms::TForm(owner, OutputHDDesign()),
      choice_(choice),
      onCancel_(std::move(onCancel)),
      estimateBytes_(estimateBytes) {
    // Until the user accepts a folder, the job has none.
    if (choice_) choice_->m_ToHardDisk = false;

    forms::FontSpec notice;
    notice.heightPx = 13;
    // The labels keep their designed boxes whatever the language's text.
    TntLabel1.SetAutoSize(false);
    TntLabel1.Create(this, kLayout.notice.left, kLayout.notice.top, kLayout.notice.width, kLayout.notice.height);
    TntLabel1.SetFont(notice);

    TntLabel2.SetAutoSize(false);
    TntLabel2.SetAlignment(forms::TAlignment::Right);
    TntLabel2.Create(this, kLayout.label.left, kLayout.label.top, kLayout.label.width, kLayout.label.height);

    TntEdit1.Create(this, kLayout.folder.left, kLayout.folder.top, kLayout.folder.width, kLayout.folder.height);
    TntEdit1.SetText(settings::AppSettings().OutputFolder());

    TntButton3.Create(this, kLayout.browse.left, kLayout.browse.top, kLayout.browse.width, kLayout.browse.height);
    TntButton3.OnClick = [this] { TntButton3Click(); };
    TntButton1.Create(this, kLayout.ok.left, kLayout.ok.top, kLayout.ok.width, kLayout.ok.height);
    TntButton1.OnClick = [this] { TntButton1Click(); };
    TntButton2.Create(this, kLayout.cancel.left, kLayout.cancel.top, kLayout.cancel.width, kLayout.cancel.height);
    TntButton2.OnClick = [this] { TntButton2Click(); };

    Translation texts;
    SetCaption(texts.Text(L"SelectOutPathHD"));
    TntLabel1.SetCaption(texts.Text(L"NoFoundDeviceInComputer"));
    TntLabel2.SetCaption(texts.Text(L"output_path"));
    TntButton3.SetCaption(texts.Text(L"SelectOutPathHD"));
    TntButton1.SetCaption(texts.Text(L"ok"));
    TntButton2.SetCaption(texts.Text(L"cancel"));
}

void TForm1_Output_HD::TntButton3Click() {
    std::wstring path = TntEdit1.Text();
    if (forms::BrowseForFolder(Handle(), L"Select folder...", path)) TntEdit1.SetText(path);
}

void TForm1_Output_HD::TntButton1Click() {
    const std::wstring folder = TntEdit1.Text();
    // A refused folder leaves everything as it was and the window open.
    if (!AcceptOutputFolder(Handle(), folder, estimateBytes_ + kOutputReserveBytes)) return;
    settings::AppSettings s;
    s.SetOutputFolder(folder);
    s.Save();
    if (choice_) choice_->m_ToHardDisk = true;
    Finish(forms::mrOk);
}

void TForm1_Output_HD::TntButton2Click() {
    if (choice_) {
        choice_->m_ToHardDisk = false;
        // The job gives its start button back here.
        if (onCancel_) onCancel_();
    }
    Finish(forms::mrCancel);
}

void TForm1_Output_HD::Finish(int modalResult) {
    if (Modal()) {
        SetModalResult(modalResult);
        return;
    }
    Close();
    Release();
}

}  // namespace ui
