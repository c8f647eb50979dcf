// The application's main window: the file list with its tool bar, menus and
// status bar, the row progress gauge and the disc capacity gauge with its
// ruler. The form holds its controls and thin handlers; the rows live in the
// file-list model, the job's state and the conversion events in the job, the
// recorders in the recorder discovery.
#pragma once

#include "forms/Forms.h"
#include "ui/ConversionJob.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/JobView.h"
#include "ui/RecorderDiscovery.h"

#include <shellapi.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class TForm1_ScanDVD;

class TMainMUI_Form1 : public forms::TForm, private JobView, private RecorderView {
public:
    TMainMUI_Form1();
    ~TMainMUI_Form1() override;

    // ---- controls, as designed
    forms::TMainMenu MainMenu1;
    forms::TMenuItem File1;
    forms::TTntMenuItem AddFile2, AddFolder2, Delete2, Clear2, ConvertBurn2, Saveconvertlist1, Openconvertlist2, Exit2;
    forms::TMenuItem Setting1, Option1, Autoshutdown1, Language1, Chinese1, English1;
    forms::TMenuItem ConvetBurner1, Burner1, Pause1, Contuine1, Stop1;
    forms::TMenuItem Help2;
    forms::TTntMenuItem Help3, Visittheweb1;
    forms::TMenuItem About2;
    forms::TPopupMenu PopupMenu1;
    forms::TMenuItem popdel, popClear, PopDown, PopUp, PopAdd, PopAddFile, PopAddFolder;

    forms::TImageList ImageList1;
    forms::TCoolBar CoolBar1;
    forms::TToolBar ToolBar1;
    forms::TToolButton ToolButton1, ToolButton2, ToolButton4, ToolButton5, ToolButton12, ToolButton9, ToolButton16,
        ToolButton18;
    forms::TPageControl PageControl1;
    forms::TTabSheet TabSheet1;
    forms::TTntStaticText TntStaticText1;
    forms::TCGauge CGauge2;
    forms::TTntListView TntListView1;
    forms::TCGauge CGauge1;
    forms::TTntStatusBar TntStatusBar1;
    forms::TTntOpenDialog TntOpenDialog1;
    forms::TTimer Timer1;
    forms::TTimer SearchEquipTimer;

    // ---- the work behind the window
    FileListModel& Rows() { return rows_; }
    ConversionJob& Job() { return job_; }
    RecorderDiscovery& Recorders() { return recorders_; }
    // The wait window of the start-up recorder scan, while it is shown.
    TForm1_ScanDVD* ScanForm() const { return m_ScanForm.get(); }

    // The capacity ruler under CGauge2: 30 ticks, and under every fifth one
    // its size ("0G" to "5G") and the playing time that size holds.
    const forms::TLabel& RulerTick(int i) const { return *m_Ticks[i]; }
    const forms::TLabel& RulerSizeLabel(int k) const { return *m_SizeLabels[k]; }
    const forms::TLabel& RulerHoursLabel(int k) const { return *m_HourLabels[k]; }

    // ---- start-up, texts and layout
    void InitMainWindowState();
    void ApplyMainTexts();
    void FormShow();
    void FormResize();
    void FormCanResize(int& newWidth, int& newHeight, bool& resize);
    void LayoutMainWindow();
    void PlaceRowGauge();
    void TntListView1AdvancedCustomDraw(forms::TCustomDrawStage stage);
    void Exit2Click();
    void OnDropFiles(HDROP drop);

    // The controls a wait turns off and on again as one set.
    void SetCommandControls(bool enabled);
    // Each tick of the start-up recorder scan.
    void SearchEquipTimerTimer();

    // ---- the job (its work lives in the job)
    void ToolButton16Click();
    void ConvertBurn2Click();
    void Burner1Click();
    void Pause1Click();
    void Contuine1Click();
    void ToolButton18Click();
    void Stop1Click();
    void Timer1Timer();
    void FormClose();

    // ---- help, about and shutdown
    void Help3Click();
    void Visittheweb1Click();
    void About2Click();
    void Autoshutdown1Click();
    // ---- the settings window and the language menu
    void Option1Click();
    // Any button over the right end of the bar (the recorder panel and 120 pixels before it).
    void TntStatusBar1MouseDown(forms::TMouseButton button, int shift, int x, int y);
    void Chinese1Click();
    void English1Click();

    // ---- the file list (MainMUI_FileListCommands.cpp)
    void ToolButton1Click();
    void AddFile2Click();
    void PopAddFileClick();
    void ToolButton2Click();
    void AddFolder2Click();
    void PopAddFolderClick();
    void ToolButton4Click();
    void Delete2Click();
    void popdelClick();
    void TntListView1KeyDown(WORD key, int shift);
    void ToolButton5Click();
    void Clear2Click();
    void popClearClick();
    void ToolButton12Click();
    void PopDownClick();
    void ToolButton9Click();
    void PopUpClick();
    void Saveconvertlist1Click();
    void Openconvertlist2Click();

    // Probes one audio file and appends its row, or shows why it cannot be taken.
    void AddAudioFile(const std::wstring& path);
    // Adds the audio files of a folder tree; `stop` is shared by all its levels.
    void AddAudioFolder(const std::wstring& folder, bool& stop);
    // The shell's folder dialog, limited to file-system folders; true with a chosen folder in `path`.
    static bool BrowseFolder(HWND owner, const std::wstring& title, std::wstring& path);
    // The bytes the list's audio takes as MP2 at the bit rate the conversion uses.
    int64_t EstimateOutputSize();
    // The capacity gauge and the total playing time from the current rows.
    void UpdateListTotals();
    // Every row's number is its place again.
    void RenumberRows();
    // The list's save dialog owned by `owner` (this window or the completion
    // window), then WriteAudioList with the chosen name.
    void SaveAudioListFrom(HWND owner);
    void WriteAudioList(const std::wstring& path);
    void ReadAudioList(const std::wstring& path);

protected:
    void DropFiles(HDROP drop) override { OnDropFiles(drop); }
    // Messages of the conversion host's protocol go on to the job's proxy.
    void UserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct MenuRow;
    std::vector<MenuRow> MenuTable();
    void BuildMenus();
    void BuildControls();
    void BindHandlers();
    void BuildCapacityRuler();
    void BindListHandlers();
    void BindHelpHandlers();
    void BindSettingHandlers();
    void OpenOptionDialog();
    void ChooseLanguage(int32_t index);

    // The list-editing commands, whichever control gives them.
    void AddFilesCommand();
    void AddFolderCommand();
    void DeleteCommand();
    void ClearAskingFirst();
    void ClearList();
    void MoveDownCommand();
    void MoveUpCommand();
    // The controls adding turns off while it works; the Stop button optional.
    void SetEditControls(bool enabled, bool withStopButton);
    void ShowLimitMessage();
    void ShowAddComplete(int count);
    void ShowListMessage(const wchar_t* key, UINT flags);
    // The estimate, with the bit rate it was made at (left as it is for an empty list).
    int64_t EstimateOutputSize(int32_t& bitrate);

    // JobView
    void ShowJobState(JobState state) override;
    void SetJobControls(JobControls controls) override;
    void ShowConvertingFile(const std::u16string& text) override;
    void MakeRowVisible(int row) override;
    void ShowRowGauge() override;
    void SetRowProgress(int value) override;
    void SetProgressPoll(bool on) override;
    void ShowListTotals() override;
    void SaveListFrom(HWND owner) override;
    void CloseStartupDialogs() override;
    forms::TForm& JobWindow() override { return *this; }

    // RecorderView
    void ShowWaitWindow() override;
    void CloseWaitWindow() override;
    void SetWaitControls(bool enabled) override;
    void ShowRecorder(const std::wstring& name) override;
    bool Ask(const wchar_t* textKey) override;
    void Tell(const wchar_t* textKey) override;
    void OfferHardDiskOutput() override;
    void StartupScanEnded() override;
    void Pause(unsigned ms) override;

    FileListModel rows_;
    std::unique_ptr<FileListView> listView_;
    RecorderDiscovery recorders_;
    ConversionJob job_;

    std::unique_ptr<TForm1_ScanDVD> m_ScanForm;
    int32_t m_Bitrate = 0;  // the rate the ruler's playing times are worked out for
    double m_PanelRatio[3] = {};
    double m_ColumnRatio[4] = {};
    int32_t m_TickCount = 0;
    std::array<std::unique_ptr<forms::TLabel>, 30> m_Ticks;
    std::array<std::unique_ptr<forms::TLabel>, 10> m_SizeLabels;
    std::array<std::unique_ptr<forms::TLabel>, 10> m_HourLabels;
};

}  // namespace ui
