// The application's main window: the file list with its tool bar, menus and
// status bar, the row progress gauge, the disc capacity gauge with its
// ruler, and the fields through which the job steps hand their state on.
#pragma once

#include "forms/Forms.h"
#include "interfaces/DiscRecords.h"
#include "interfaces/I_Discwright.h"
#include "interfaces/I_TransmuteCmd.h"
#include "interfaces/I_TransmuteEvent.h"
#include "interfaces/I_Vobsmith.h"

#include <shellapi.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class TForm1_ScanDVD;

class TMainMUI_Form1 : public forms::TForm, public I_TransmuteEvent {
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

    forms::TImageList ImageList1{64, 64};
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
    forms::TTimer Timer1{100, false};
    forms::TTimer SearchEquipTimer{100, false};

    // ---- the job's state, handed from step to step
    I_TransmuteCmd* m_TransmuteCmd = nullptr;
    I_Vobsmith* m_Vobsmith = nullptr;
    I_Discwright* m_Discwright = nullptr;
    std::unique_ptr<TForm1_ScanDVD> m_ScanForm;
    int32_t m_JobCount = 0;
    int32_t m_JobIndex = 0;
    int32_t m_CurrentRow = 0;
    std::wstring m_TempFolder;
    std::wstring m_RecorderName;
    int32_t m_Bitrate = 0;
    std::vector<DeviceInfo> m_Devices;
    wchar_t m_RecorderAddress[10] = {};
    bool m_ToHardDisk = false;
    bool m_EjectRequest = false;
    bool m_ScanFailed = false;
    bool m_BurnFailed = false;
    bool m_Converting = false;
    std::wstring m_OutputFolder;
    double m_PanelRatio[3] = {};
    double m_ColumnRatio[4] = {};
    int32_t m_TickCount = 0;
    std::array<std::unique_ptr<forms::TLabel>, 30> m_Ticks;
    std::array<std::unique_ptr<forms::TLabel>, 10> m_SizeLabels;
    std::array<std::unique_ptr<forms::TLabel>, 10> m_HourLabels;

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

    // ---- conversion events (the proxy calls them through the I_TransmuteEvent part)
    bool __stdcall OnGettingInfo(int32_t taskIndex) override;
    bool __stdcall OnSetPosFailed(int32_t taskIndex) override;
    bool __stdcall OnInitialization(int32_t taskIndex) override;
    bool __stdcall OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2, int32_t value3,
                               int32_t value4) override;
    bool __stdcall OnFailed(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnNotify(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) override;

protected:
    // Every message from the first host protocol number up also goes to the proxy.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_DROPFILES goes to OnDropFiles.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildMenus();
    void BuildControls();
    void BindHandlers();
    void CleanUpLeftoverWorkFolder(const std::wstring& folder);
    void BuildCapacityRuler();
    void SetRowStatus(int row, const wchar_t* text);
    void SetRowState(int row, int32_t state);
    void ShowRowInStatusBar(int row);
};

}  // namespace ui
