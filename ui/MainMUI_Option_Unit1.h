// The settings window: on four pages the disc settings, the fixed output
// format with its bit rate, the processor flags and the language, and the
// menu background picture with a preview. It reads every value when it is
// built and shown and writes them all back at OK (OptionSettings.h holds
// that work); a change of the language list takes effect at once.
#pragma once

#include "forms/Forms.h"
#include "interfaces/DiscRecords.h"
#include "ui/OptionChoices.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

class TMainMUI_Form1;

// What the window needs of the main window it edits the settings for.
class OptionDialogHost {
public:
    // The bytes the main window's list takes as output.
    virtual int64_t EstimateOutputSize() = 0;
    // The main window's language check marks: 1 Chinese, 0 English.
    virtual void SetLanguageMarks(int32_t index) = 0;
    // The main window's show handler: its texts again.
    virtual void MainFormShow() = 0;

protected:
    ~OptionDialogHost() = default;
};

class TMainMUI_Option : public forms::TForm {
public:
    // Owned by the main window, for it.
    explicit TMainMUI_Option(TMainMUI_Form1* main);
    // Owned by `owner`, for `host` (which outlives the window).
    TMainMUI_Option(forms::TForm* owner, OptionDialogHost& host);
    ~TMainMUI_Option() override;

    // A copy of the main window's recorders, filled by the opener before it shows the window.
    std::vector<DeviceInfo> m_Devices;

    forms::TPageControl TntPageControl1;
    forms::TTabSheet TntTabSheet1, TntTabSheet2, TntTabSheet3, TntTabSheet4;
    forms::TButton Button1;
    forms::TTntButton TntButton3, TntButton4;
    forms::TTntOpenDialog OpenBackGroud;

    // DVD Disk
    forms::TLabel Label1;
    forms::TTntEdit TntEdit1;
    forms::TGroupBox GroupBox3;
    forms::TComboBox TntComboBox1;
    forms::TLabel Label3;
    forms::TComboBox ComboBox3;
    forms::TCheckBox chkBurnHD;
    forms::TTntEdit edPath;
    forms::TTntButton btnSelPath;
    forms::TTntGroupBox TntGroupBox1;
    forms::TTntRadioButton TntRadioButton1, TntRadioButton2;

    // codec
    forms::TGroupBox GroupBox4;
    forms::TComboBox cboAudCodeType;
    forms::TLabel Label6;
    forms::TGroupBox GroupBox5;
    forms::TLabel Label9;
    forms::TComboBox cboSplRate;
    forms::TLabel Label10;
    forms::TLabel Label8;
    forms::TComboBox cbobitrate;
    forms::TLabel Label4;
    forms::TLabel Label7;
    forms::TComboBox cboChnel;

    // system
    forms::TGroupBox GroupBox1;
    forms::TCheckBox CheckBox1, CheckBox2, CheckBox3, CheckBox4;
    forms::TGroupBox GroupBox2;
    forms::TComboBox ComboBox1;
    forms::TLabel Label5;

    // background
    forms::TTntComboBox cboBackPath;
    forms::TTntButton btnSelectPath;
    forms::TTntGroupBox TntGroupBox2;
    forms::TTntImage TntImage1;

    void ApplyOptionTexts();
    void FormShow();
    void ComboBox1Change();
    void TntButton3Click();
    void TntButton4Click();
    void Button1Click();
    void chkBurnHDClick();
    void btnSelPathClick();
    void btnSelectPathClick();

    // The recorder entries the list shows, in list order.
    const std::vector<RecorderEntry>& RecorderList() const { return recorders_; }

private:
    TMainMUI_Option(forms::TForm* owner, std::shared_ptr<OptionDialogHost> own, OptionDialogHost* host);
    void BuildControls();
    void BindHandlers();
    void ReadSettings();
    // Entry 0 of the background list into the preview; empty when it cannot be loaded.
    void LoadPreview();
    void EnableFolderControls(bool enabled);
    void ShowRefusal(const wchar_t* text);
    // The language list's choice made active when it differs from the stored one.
    bool SwitchLanguageOnChange();

    std::shared_ptr<OptionDialogHost> ownHost_;  // the adapter of the main window, when built for it
    OptionDialogHost& host_;
    std::vector<RecorderEntry> recorders_;
};

}  // namespace ui
