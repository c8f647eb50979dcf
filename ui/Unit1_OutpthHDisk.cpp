#include "ui/Unit1_OutpthHDisk.h"

#include "settings/Settings.h"
#include "ui/OutputFolderCheck.h"
#include "ui/Translation.h"

namespace ui {

namespace {

forms::FormDesign OutpthHDiskDesign() {
    forms::FormDesign d;
    d.className = L"TfmOutpthHDisk";
    d.caption = L"Information";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu | forms::biMinimize;
    d.clientWidth = 385;
    d.clientHeight = 178;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places; the two radio buttons sit on the group frame, in its coordinates.
const struct {
    Place group, toDisc, toHardDisk;
    Place label;  // auto-sized: left and top only
    Place folder, browse, ok, cancel;
} kLayout = {
    {16, 8, 353, 129},
    {40, 40, 323, 17},
    {40, 68, 267, 17},
    {75, 102, 0, 0},
    {78, 97, 194, 21},
    {278, 96, 73, 24},
    {93, 146, 75, 25},
    {208, 147, 75, 25},
};

}  // namespace

TfmOutpthHDisk::TfmOutpthHDisk(forms::TForm* owner, OutputChoice& choice, int64_t estimateBytes)
    : forms::TForm(owner, OutpthHDiskDesign()), choice_(choice), estimateBytes_(estimateBytes) {
    // Nothing is chosen until the user accepts.
    choice_.m_ToHardDisk = false;
    choice_.m_EjectRequest = false;

    RadioGroup1.Create(this, kLayout.group.left, kLayout.group.top, kLayout.group.width, kLayout.group.height);
    // Ungrouped: the two handlers keep the pair exclusive and switch the folder controls with it.
    RdioToDVD.Create(&RadioGroup1, kLayout.toDisc.left, kLayout.toDisc.top, kLayout.toDisc.width,
                     kLayout.toDisc.height);
    RdioToDVD.SetChecked(true);
    RdioToDVD.OnClick = [this] { RdioToDVDClick(); };
    RadToHDisk.Create(&RadioGroup1, kLayout.toHardDisk.left, kLayout.toHardDisk.top, kLayout.toHardDisk.width,
                      kLayout.toHardDisk.height);
    RadToHDisk.OnClick = [this] { RadToHDiskClick(); };

    TntLabel1.Create(this, kLayout.label.left, kLayout.label.top);
    TntLabel1.SetCaption(L"Output Path:");

    EdOutputPath.Create(this, kLayout.folder.left, kLayout.folder.top, kLayout.folder.width, kLayout.folder.height);
    EdOutputPath.SetText(settings::AppSettings().OutputFolder());
    btnOutputPath.Create(this, kLayout.browse.left, kLayout.browse.top, kLayout.browse.width,
                         kLayout.browse.height);
    btnOutputPath.OnClick = [this] { btnOutputPathClick(); };
    EnableFolderControls(false);

    Button1.Create(this, kLayout.ok.left, kLayout.ok.top, kLayout.ok.width, kLayout.ok.height);
    Button1.OnClick = [this] { Button1Click(); };
    Button2.Create(this, kLayout.cancel.left, kLayout.cancel.top, kLayout.cancel.width, kLayout.cancel.height);
    Button2.OnClick = [this] { Button2Click(); };

    Translation texts;
    RadioGroup1.SetCaption(texts.Text(L"OutputType"));
    RdioToDVD.SetCaption(texts.Text(L"OutputToDVD"));
    RadToHDisk.SetCaption(texts.Text(L"OutputToHDisk"));
    btnOutputPath.SetCaption(texts.Text(L"SelectOutPathHD"));
    Button1.SetCaption(texts.Text(L"ok"));
    Button2.SetCaption(texts.Text(L"cancel"));
}

void TfmOutpthHDisk::EnableFolderControls(bool enabled) {
    EdOutputPath.SetEnabled(enabled);
    btnOutputPath.SetEnabled(enabled);
}

void TfmOutpthHDisk::RdioToDVDClick() {
    const bool toDisc = RdioToDVD.Checked();
    RadToHDisk.SetChecked(!toDisc);
    EnableFolderControls(!toDisc);
}

void TfmOutpthHDisk::RadToHDiskClick() {
    const bool toHardDisk = RadToHDisk.Checked();
    RdioToDVD.SetChecked(!toHardDisk);
    EnableFolderControls(toHardDisk);
}

void TfmOutpthHDisk::btnOutputPathClick() {
    std::wstring path = EdOutputPath.Text();
    if (forms::BrowseForFolder(Handle(), L"Select Output Path", path)) EdOutputPath.SetText(path);
}

void TfmOutpthHDisk::Button1Click() {
    if (RdioToDVD.Checked()) {
        // A disc after all: the job opens the tray and stops; the folder is not looked at.
        choice_.m_EjectRequest = true;
        Finish();
        return;
    }
    if (!RadToHDisk.Checked()) return;
    EnableFolderControls(true);
    const std::wstring folder = EdOutputPath.Text();
    if (!AcceptOutputFolder(Handle(), folder, estimateBytes_ + kOutputReserveBytes)) return;
    settings::AppSettings s;
    s.SetOutputFolder(folder);
    s.Save();
    choice_.m_ToHardDisk = true;
    choice_.m_EjectRequest = false;
    Finish();
}

void TfmOutpthHDisk::Button2Click() { Close(); }

void TfmOutpthHDisk::Finish() {
    if (Modal())
        SetModalResult(forms::mrOk);
    else
        Close();
}

}  // namespace ui
