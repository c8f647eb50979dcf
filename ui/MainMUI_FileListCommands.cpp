// The main window's file-list commands: adding files, folders and drops,
// deleting, moving and clearing rows, the size estimate and totals, and the
// audio list file. The rows are the model's; these handlers read the
// controls, call the model and the probes, and turn the controls on and off.
#include "ui/MainMUI_Unit1.h"

#include "settings/Settings.h"
#include "ui/AudioFileProbe.h"
#include "ui/AudioFolderScan.h"
#include "ui/AudioListFile.h"
#include "ui/FileListText.h"
#include "ui/Translation.h"
#include "ui/Unit1_AddComplete.h"
#include "ui/Unit1_AddFail.h"
#include "win/AnsiText.h"

#include <shellapi.h>

#include <algorithm>

namespace ui {

namespace {

// Add Files and Add Folder stop at this many rows; drops and list files do not.
constexpr int kRowLimit = 1000;
constexpr WORD kDeleteKey = VK_DELETE;
// The invalid-file window's outer size when it is shown.
constexpr int kAddFailWidth = 434, kAddFailHeight = 134;
// After an add the list scrolls this far across and down, per row.
constexpr int kAddScrollAcrossPerRow = 50, kAddScrollDown = 30;
// The capacity gauge's full scale: the ruler under it marks k GiB at tick
// 5k of its 30, so the bar reaches a mark at the size the mark names.
constexpr int64_t kGaugeFullScaleBytes = int64_t(6) << 30;

constexpr wchar_t kAudioFilter[] = L"(*.mp3,*.mp2,*.wma,*.wav)|*.mp3;*.mp2;*.wma;*.wav";
constexpr wchar_t kListFilter[] = L"(*.AudioList)|*.AudioList";


// No redraw of the list until the end of a change of many rows.
class ListUpdateLock {
public:
    explicit ListUpdateLock(forms::TCustomListView& list) : list_(list) { list_.BeginUpdate(); }
    ~ListUpdateLock() { list_.EndUpdate(); }
    ListUpdateLock(const ListUpdateLock&) = delete;
    ListUpdateLock& operator=(const ListUpdateLock&) = delete;

private:
    forms::TCustomListView& list_;
};

}  // namespace

void TMainMUI_Form1::BindListHandlers() {
    ToolButton1.OnClick = [this] { ToolButton1Click(); };
    AddFile2.OnClick = [this] { AddFile2Click(); };
    PopAddFile.OnClick = [this] { PopAddFileClick(); };
    ToolButton2.OnClick = [this] { ToolButton2Click(); };
    AddFolder2.OnClick = [this] { AddFolder2Click(); };
    PopAddFolder.OnClick = [this] { PopAddFolderClick(); };
    ToolButton4.OnClick = [this] { ToolButton4Click(); };
    Delete2.OnClick = [this] { Delete2Click(); };
    popdel.OnClick = [this] { popdelClick(); };
    TntListView1.OnKeyDown = [this](WORD key, int shift) { TntListView1KeyDown(key, shift); };
    ToolButton5.OnClick = [this] { ToolButton5Click(); };
    Clear2.OnClick = [this] { Clear2Click(); };
    popClear.OnClick = [this] { popClearClick(); };
    ToolButton12.OnClick = [this] { ToolButton12Click(); };
    PopDown.OnClick = [this] { PopDownClick(); };
    ToolButton9.OnClick = [this] { ToolButton9Click(); };
    PopUp.OnClick = [this] { PopUpClick(); };
    Saveconvertlist1.OnClick = [this] { Saveconvertlist1Click(); };
    Openconvertlist2.OnClick = [this] { Openconvertlist2Click(); };
}

void TMainMUI_Form1::ToolButton1Click() { AddFilesCommand(); }
void TMainMUI_Form1::AddFile2Click() { AddFilesCommand(); }
void TMainMUI_Form1::PopAddFileClick() { AddFilesCommand(); }
void TMainMUI_Form1::ToolButton2Click() { AddFolderCommand(); }
void TMainMUI_Form1::AddFolder2Click() { AddFolderCommand(); }
void TMainMUI_Form1::PopAddFolderClick() { AddFolderCommand(); }
void TMainMUI_Form1::ToolButton4Click() { DeleteCommand(); }
void TMainMUI_Form1::Delete2Click() { DeleteCommand(); }
void TMainMUI_Form1::popdelClick() { DeleteCommand(); }
void TMainMUI_Form1::ToolButton5Click() { ClearAskingFirst(); }
void TMainMUI_Form1::Clear2Click() { ClearList(); }
void TMainMUI_Form1::popClearClick() { ClearList(); }
void TMainMUI_Form1::ToolButton12Click() { MoveDownCommand(); }
void TMainMUI_Form1::PopDownClick() { MoveDownCommand(); }
void TMainMUI_Form1::ToolButton9Click() { MoveUpCommand(); }
void TMainMUI_Form1::PopUpClick() { MoveUpCommand(); }

void TMainMUI_Form1::TntListView1KeyDown(WORD key, int) {
    // The key is a way to the Delete command and no more: while the command
    // is off (adding, a job, the recorder scan) the list does not change.
    if (key == kDeleteKey && ToolButton4.Enabled()) DeleteCommand();
}

void TMainMUI_Form1::SetEditControls(bool enabled, bool withStopButton) {
    for (forms::TToolButton* b : {&ToolButton1, &ToolButton2, &ToolButton4, &ToolButton5, &ToolButton9, &ToolButton12,
                                  &ToolButton16})
        b->SetEnabled(enabled);
    if (withStopButton) ToolButton18.SetEnabled(enabled);
    for (forms::TMenuItem* m : {&File1, &ConvetBurner1, &popdel, &popClear, &PopDown, &PopUp, &PopAdd})
        m->SetEnabled(enabled);
}

void TMainMUI_Form1::ShowLimitMessage() {
    forms::ShowMessageBox(Handle(), L"Limit to 1000 files", L"Note", MB_OK | MB_ICONINFORMATION);
}

void TMainMUI_Form1::ShowAddComplete(int count) {
    TfmAddComplete notice(this, count);
    notice.ShowModal();
}

void TMainMUI_Form1::ShowListMessage(const wchar_t* key, UINT flags) {
    Translation texts;
    forms::ShowMessageBox(Handle(), forms::ThroughCodePage(texts.Text(key)),
                          forms::ThroughCodePage(texts.Text(L"Information")), flags);
}

// ------------------------------------------------------------------- adding

void TMainMUI_Form1::AddAudioFile(const std::wstring& path) {
    // The command that called this turns the rest on again when it ends.
    SetEditControls(false, true);

    const std::optional<int64_t> duration = ProbeAudioDuration(path);
    if (!duration) {
        if (settings::AppSettings().SkipInvalidFiles()) return;
        TfmAddFileFail dialog(this, path);
        dialog.SetBounds(dialog.Left(), dialog.Top(), kAddFailWidth, kAddFailHeight);
        dialog.ShowModal();
        return;
    }

    auto entry = FileListModel::NewEntry(forms::ToU16(path));
    entry->duration = *duration;
    const int row = rows_.Append(std::move(entry),
                                 RowTexts{FileNameOf(forms::ToU16(path)), TitleColumnText(path),
                                          DurationText(*duration / 10000000), u"Ready"});
    TntListView1.Scroll(rows_.Count() * kAddScrollAcrossPerRow, kAddScrollDown);
    // Shown while the waiting messages run once.
    rows_.SetStatus(row, u"Adding ... ... ...");
    if (forms::Application) forms::Application->ProcessMessages();
    rows_.SetStatus(row, u"Ready");

    ToolButton4.SetEnabled(true);
    ToolButton5.SetEnabled(true);
    UpdateListTotals();
}

void TMainMUI_Form1::AddFilesCommand() {
    CGauge1.SetProgress(0);
    TntOpenDialog1.filter = kAudioFilter;
    if (TntOpenDialog1.Execute(Handle())) {
        int chosen = static_cast<int>(TntOpenDialog1.Files().size());
        for (const std::wstring& file : TntOpenDialog1.Files()) {
            if (rows_.Count() >= kRowLimit) {
                ShowLimitMessage();
                chosen = 0;
                break;
            }
            AddAudioFile(file);
        }
        if (chosen > 1) ShowAddComplete(chosen);
    }
    SetEditControls(true, false);
}

bool TMainMUI_Form1::BrowseFolder(HWND owner, const std::wstring& title, std::wstring& path) {
    return forms::BrowseForFolder(owner, title, path);
}

void TMainMUI_Form1::AddAudioFolder(const std::wstring& folder, bool& stop) {
    ScanAudioFolder(folder, stop, [this](const std::wstring& path) {
        // A window closed during a long scan ends it.
        if (forms::Application && forms::Application->Terminated()) return false;
        if (rows_.Count() >= kRowLimit) {
            ShowLimitMessage();
            return false;
        }
        AddAudioFile(path);
        return true;
    });
}

void TMainMUI_Form1::AddFolderCommand() {
    CGauge1.SetProgress(0);
    std::wstring folder;
    if (BrowseFolder(Handle(), L"Select folder...", folder)) {
        if (rows_.Count() >= kRowLimit) {
            // Refused before anything was turned off: nothing to turn on.
            ShowLimitMessage();
            return;
        }
        bool stop = false;
        AddAudioFolder(folder, stop);
        if (rows_.Count() > 1) ShowAddComplete(rows_.Count());
    }
    SetEditControls(true, true);
}

void TMainMUI_Form1::OnDropFiles(HDROP drop) {
    // Only while files can be added: a drop during a job or a scan would
    // change the list under it.
    if (ToolButton1.Enabled()) {
        const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
            std::string name(length + 1, '\0');
            const UINT got = ::DragQueryFileA(drop, i, &name[0], length + 1);
            name.resize(std::min(got, length));
            AddAudioFile(win::WideFromAnsi(name));
        }
        SetEditControls(true, false);
    }
    ::DragFinish(drop);
}

// ------------------------------------------------------------------ editing

void TMainMUI_Form1::DeleteCommand() {
    const std::vector<int> selected = listView_->SelectedRows();
    if (selected.empty()) return;
    {
        ListUpdateLock lock(TntListView1);
        rows_.Remove(selected);
    }
    UpdateListTotals();
}

void TMainMUI_Form1::MoveDownCommand() {
    ListUpdateLock lock(TntListView1);
    listView_->Select(rows_.MoveDown(listView_->SelectedRows()));
}

void TMainMUI_Form1::MoveUpCommand() {
    ListUpdateLock lock(TntListView1);
    listView_->Select(rows_.MoveUp(listView_->SelectedRows()));
}

void TMainMUI_Form1::RenumberRows() { listView_->RowsRenumbered(); }

void TMainMUI_Form1::ClearAskingFirst() {
    Translation texts;
    if (forms::ShowMessageBox(Handle(), texts.Text(L"ClearList"), texts.Text(L"Information"),
                              MB_YESNO | MB_ICONINFORMATION) == IDYES)
        ClearList();
}

void TMainMUI_Form1::ClearList() {
    rows_.Clear();
    ToolButton1.SetEnabled(true);
    ToolButton2.SetEnabled(true);
    CGauge2.SetProgress(0);
    TntStatusBar1.SetPanelText(0, Translation().Text(L"status"));
}

// ------------------------------------------------------------------- totals

int64_t TMainMUI_Form1::EstimateOutputSize() {
    int32_t bitrate = 0;
    return EstimateOutputSize(bitrate);
}

int64_t TMainMUI_Form1::EstimateOutputSize(int32_t& bitrate) {
    // An empty list reads no setting.
    if (rows_.Count() == 0) return 0;
    bitrate = settings::SystemSettings().Bitrate();
    return EstimateOutputBytes(rows_.TotalSeconds(), bitrate);
}

void TMainMUI_Form1::UpdateListTotals() {
    int32_t bitrate = 0;
    const int64_t estimate = EstimateOutputSize(bitrate);
    if (estimate > 0) {
        CGauge2.SetProgress(static_cast<int>(std::min<int64_t>(estimate / (kGaugeFullScaleBytes / 100), 100)));
        TntStatusBar1.SetPanelText(0, forms::ToWide(TotalTimeText(estimate, bitrate)));
        return;
    }
    CGauge2.SetProgress(0);
    // An emptied list shows the state text it started with.
    if (rows_.Count() == 0) TntStatusBar1.SetPanelText(0, Translation().Text(L"status"));
}

// ---------------------------------------------------------------- list file

void TMainMUI_Form1::Saveconvertlist1Click() { SaveAudioListFrom(Handle()); }

void TMainMUI_Form1::SaveAudioListFrom(HWND owner) {
    forms::TSaveDialog dialog;
    dialog.filter = kListFilter;
    if (!dialog.Execute(owner)) return;
    WriteAudioList(forms::ToWide(WithAudioListExtension(forms::ToU16(dialog.FileName()))));
}

void TMainMUI_Form1::Openconvertlist2Click() {
    CGauge1.SetProgress(0);
    forms::TOpenDialog dialog;
    dialog.filter = kListFilter;
    if (dialog.Execute(Handle())) ReadAudioList(dialog.FileName());
}

void TMainMUI_Form1::WriteAudioList(const std::wstring& path) {
    if (SomethingExistsAt(path)) {
        Translation texts;
        if (forms::ShowMessageBox(Handle(), forms::ThroughCodePage(texts.Text(L"FileIsExist")),
                                  forms::ThroughCodePage(texts.Text(L"Information")),
                                  MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
    }
    std::vector<AudioListRow> rows;
    for (int row = 0; row < rows_.Count(); ++row) {
        const RowTexts& texts = *rows_.TextsAt(row);
        rows.push_back(AudioListRow{rows_.EntryAt(row)->path, texts.fileName, texts.title, texts.length, texts.status});
    }
    if (!WriteAudioListFile(path, rows)) ShowListMessage(L"NoReplaceFile", MB_OK | MB_ICONINFORMATION);
}

void TMainMUI_Form1::ReadAudioList(const std::wstring& path) {
    const std::optional<std::vector<AudioListRow>> rows = ReadAudioListFile(path);
    if (!rows) {
        ShowListMessage(L"FileCanNotOpen", MB_OK | MB_ICONINFORMATION);
        return;
    }
    ListUpdateLock lock(TntListView1);
    for (const AudioListRow& row : *rows) {
        if (!IsUsableAudioPath(row.path)) {
            // The rows read so far stay; the rest of the file is not read.
            Translation texts;
            forms::ShowMessageBox(Handle(), forms::ToWide(row.path) + texts.Text(L"NoFoundFile"), texts.Text(L"Information"),
                                  MB_OK | MB_ICONINFORMATION);
            return;
        }
        rows_.Append(FileListModel::NewEntry(row.path), RowTexts{row.fileName, row.title, row.length, row.status});
    }
}

}  // namespace ui
