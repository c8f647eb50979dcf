#include "ui/Unit1_BurnComplete.h"

#include "framework/ModuleFolder.h"
#include "ui/CompletionFigures.h"
#include "ui/Resources.h"
#include "ui/Translation.h"
#include "win/Handle.h"

#include <shellapi.h>

#include <string>

namespace ui {

namespace {

forms::FormDesign BurnCompleteDesign() {
    forms::FormDesign d;
    d.className = L"TfmBurnComplete";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu;
    d.clientWidth = 525;
    d.clientHeight = 371;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places: the picture on the left, the totals beside it, the
// buttons under the line.
const struct {
    Place image, title, congrat, items, size, time, date, folderLabel, folder, introduction, line, play, openFile,
        saveList, close;
} kLayout = {
    {8, 10, 177, 305},   {192, 14, 296, 27},  {200, 54, 299, 19},  {256, 88, 177, 13},   {256, 110, 177, 13},
    {256, 135, 182, 13}, {257, 159, 180, 13}, {257, 182, 230, 16}, {256, 201, 233, 45},  {229, 249, 287, 65},
    {-5, 320, 526, 2},   {40, 336, 81, 25},   {162, 336, 85, 25},  {296, 336, 85, 25},   {416, 336, 81, 25},
};

void CreateLabel(forms::TCustomLabel& label, forms::TWinControl* parent, const Place& p) {
    // The labels keep their designed boxes whatever the language's text.
    label.SetAutoSize(false);
    label.Create(parent, p.left, p.top, p.width, p.height);
}

void CreateButton(forms::TCustomButton& button, forms::TWinControl* parent, const Place& p,
                  std::function<void()> onClick) {
    button.Create(parent, p.left, p.top, p.width, p.height);
    button.OnClick = std::move(onClick);
}

// The local date in the short format, a blank and the time in the long format, of one reading.
std::wstring NowText() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t date[128] = {}, time[128] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 128);
    return std::wstring(date) + L" " + time;
}

}  // namespace

TfmBurnComplete::TfmBurnComplete(forms::TForm* owner) : forms::TForm(owner, BurnCompleteDesign()) {
    // Loaded shared: the icon lives as long as the library, whichever window shows it.
    SetIcon(static_cast<HICON>(::LoadImageW(forms::ModuleInstance(), MAKEINTRESOURCEW(IDI_APP_ICON), IMAGE_ICON, 0,
                                            0, LR_DEFAULTSIZE | LR_SHARED)));

    Image1.Create(this, kLayout.image.left, kLayout.image.top, kLayout.image.width, kLayout.image.height);
    Image1.SetTransparent(true);
    Image1.LoadFromResource(forms::ModuleInstance(), IDB_COMPLETION_PICTURE);

    forms::FontSpec title;
    title.heightPx = 19;
    title.bold = true;
    CreateLabel(TntLabel1, this, kLayout.title);
    TntLabel1.SetAlignment(forms::TAlignment::Center);
    TntLabel1.SetFont(title);

    forms::FontSpec congrat;
    congrat.heightPx = 13;
    CreateLabel(lblcongrat, this, kLayout.congrat);
    lblcongrat.SetAlignment(forms::TAlignment::Center);
    lblcongrat.SetFont(congrat);

    CreateLabel(lblTotalIt, this, kLayout.items);
    CreateLabel(lblTotalSize, this, kLayout.size);
    CreateLabel(lblTotalTime, this, kLayout.time);
    CreateLabel(lblTime, this, kLayout.date);
    CreateLabel(lblOutputDir, this, kLayout.folderLabel);
    lblOutputDir.SetWordWrap(true);

    // Read-only, the memo shows the button face behind its text.
    TntMemo1.Create(this, kLayout.folder.left, kLayout.folder.top, kLayout.folder.width, kLayout.folder.height, true);

    forms::FontSpec introduction;
    introduction.name = L"Microsoft Sans Serif";
    introduction.heightPx = 12;
    CreateLabel(lblIntroduct, this, kLayout.introduction);
    lblIntroduct.SetWordWrap(true);
    lblIntroduct.SetFont(introduction);

    Bevel1.Create(this, kLayout.line.left, kLayout.line.top, kLayout.line.width, kLayout.line.height,
                  forms::TBevel::Shape::TopLine);

    CreateButton(btnPlay, this, kLayout.play, [this] { btnPlayClick(); });
    CreateButton(btnOpenFile, this, kLayout.openFile, [this] { btnOpenFileClick(); });
    CreateButton(btnSaveList, this, kLayout.saveList, [this] { btnSaveListClick(); });
    CreateButton(btnClose, this, kLayout.close, [this] { btnCloseClick(); });
    SetCancelButton(&btnClose);
}

void TfmBurnComplete::ShowFigures(const CompletionReport& report) {
    outputFolder_ = report.outputFolder;
    const CompletionFigures figures = MakeCompletionFigures(report.estimateBytes, report.bitrateKbps);

    Translation texts;
    // The form's caption goes through the code page, as the design's window keeps it.
    SetCaption(texts.Text(L"burn_complete"));
    TntLabel1.SetCaption(texts.Text(L"successful"));
    lblIntroduct.SetCaption(texts.Text(L"CompletionIntroduct"));
    btnPlay.SetCaption(texts.Text(L"Play"));
    btnOpenFile.SetCaption(texts.Text(L"OpenFile"));
    btnClose.SetCaption(texts.Text(L"close"));
    btnSaveList.SetCaption(texts.Text(L"bsav"));
    lblcongrat.SetCaption(texts.Text(L"CongratCompletion"));
    lblTotalIt.SetCaption(texts.Text(L"BurnItem") + std::to_wstring(report.items));
    lblTotalSize.SetCaption(texts.Text(L"BurnSize") + forms::ToWide(figures.sizeText) + L"MB");
    lblTotalTime.SetCaption(texts.Text(L"BurnTimes") + forms::ToWide(figures.timeText));
    lblTime.SetCaption(texts.Text(L"BurnDate") + NowText());
    lblOutputDir.SetCaption(texts.Text(L"BurnDir"));
    TntMemo1.SetText(report.memoFolder);
}

void TfmBurnComplete::btnPlayClick() {
    // A disc's VIDEO_TS went with the work folder: there is nothing to play.
    if (outputFolder_.empty()) return;
    std::wstring commandLine =
        L"\"" + ModuleFolder() + L"sys\\mplayerc.exe\" \"" + outputFolder_ + L"VIDEO_TS.IFO\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // The player runs on its own; a player that cannot start is not reported.
    if (::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &started)) {
        win::Handle process(started.hProcess);
        win::Handle thread(started.hThread);
    }
}

void TfmBurnComplete::btnOpenFileClick() {
    if (outputFolder_.empty()) return;
    ::ShellExecuteW(nullptr, L"Open", outputFolder_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TfmBurnComplete::btnSaveListClick() {
    if (OnSaveList) OnSaveList(Handle());
}

void TfmBurnComplete::btnCloseClick() { Close(); }

}  // namespace ui
