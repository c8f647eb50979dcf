/*
 * Builds the settings window from fixed design places, fills it from the stored settings and
 * writes the choices back at OK. Construction creates the controls, binds the handlers, applies
 * the translated texts and reads the values, in that order. The recorder and speed lists wait for
 * FormShow, because the opener fills m_Devices after construction. OK stores the bit rate,
 * language and processor flags first and the disc choices last; a refused output folder keeps the
 * window open. The main window is reached through OptionDialogHost, so the window can also be
 * built for another host.
 */
#include "ui/MainMUI_Option_Unit1.h"

#include "framework/ModuleFolder.h"
#include "settings/Settings.h"
#include "ui/LanguageFiles.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/OptionSettings.h"
#include "ui/OutputFolderCheck.h"
#include "ui/ShellLinks.h"
#include "ui/Translation.h"

namespace ui {

namespace {

using Box = forms::DesignBox;

forms::FormDesign OptionDesign() {
    forms::FormDesign d;
    d.className = L"TMainMUI_Option";
    d.caption = L"Option";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu | forms::biHelp;
    d.clientWidth = 394;
    d.clientHeight = 309;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

// The design's places, each in its parent's client coordinates; a zero size is an auto-sized label.
const struct {
    // The initialiser below is positional: a place added here needs its box at the same position
    // there, or the later controls shift to wrong places.
    Box pages, help, ok, cancel;
    // DVD Disk
    Box volumeLabel, volume, recorderGroup, recorders, speedLabel, speeds, burnToHardDisk, folder, browseFolder;
    Box standardGroup, ntsc, pal;
    // codec
    Box codecGroup, codec, codecLabel, otherGroup;
    Box rateLabel, rate, rateUnit, bitrateLabel, bitrate, bitrateUnit, channelLabel, channels;
    // system
    Box cpuGroup, cpu[4], languageGroup, language, languageNote;
    // background
    Box background, browsePicture, previewGroup, preview;
} kLayout = {
    {8, 7, 377, 266}, {7, 280, 71, 23}, {224, 280, 73, 23}, {311, 280, 73, 23},
    {24, 10, 65, 15}, {95, 6, 125, 21}, {23, 28, 320, 128}, {72, 19, 225, 21}, {74, 50, 0, 0}, {145, 47, 152, 21},
    {72, 73, 225, 17}, {72, 94, 155, 21}, {235, 93, 64, 23},
    {23, 160, 321, 68}, {20, 18, 120, 17}, {20, 41, 120, 17},
    {26, 16, 317, 59}, {50, 21, 95, 21}, {150, 24, 0, 0}, {26, 81, 317, 141},
    {40, 33, 0, 0}, {130, 30, 95, 21}, {232, 33, 0, 0}, {40, 66, 0, 0}, {130, 63, 95, 21}, {232, 66, 0, 0},
    {40, 99, 0, 0}, {130, 96, 95, 21},
    {24, 16, 320, 131}, {{85, 22, 220, 17}, {85, 46, 220, 17}, {85, 71, 220, 17}, {85, 96, 220, 17}},
    {24, 152, 320, 68}, {12, 27, 88, 21}, {106, 24, 207, 39},
    {48, 28, 177, 21}, {240, 26, 73, 25}, {10, 64, 348, 164}, {64, 21, 201, 130},
};

// Works for a control that takes its full bounds at creation. The auto-sized labels, whose boxes
// have a zero size, call Create with left and top alone instead.
template <class C>
void CreateAt(C& control, forms::TWinControl* parent, const Box& b) {
    control.Create(parent, b.left, b.top, b.width, b.height);
}

// A list of fixed entries.
void Fill(forms::TCustomComboBox& list, std::initializer_list<const char16_t*> entries) {
    for (const char16_t* e : entries) list.AddItem(forms::ToWide(e));
}

std::wstring Wide(const std::u16string& text) { return forms::ToWide(text); }

// The settings window's view of the main window.
class MainWindowHost final : public OptionDialogHost {
public:
    // Holds a reference, so the main window has to outlive this adapter.
    explicit MainWindowHost(TMainMUI_Form1& main) : main_(main) {}
    int64_t EstimateOutputSize() override { return main_.EstimateOutputSize(); }
    // The two marks are set together so that exactly one is on: index 1 checks Chinese, any other
    // value checks English.
    void SetLanguageMarks(int32_t index) override {
        main_.Chinese1.SetChecked(index == 1);
        main_.English1.SetChecked(index != 1);
    }
    void MainFormShow() override { main_.FormShow(); }

private:
    TMainMUI_Form1& main_;
};

}  // namespace

// The main window serves as owner and, through a new adapter, as host. It is dereferenced here, so
// it must not be null.
TMainMUI_Option::TMainMUI_Option(TMainMUI_Form1* main)
    : TMainMUI_Option(main, std::make_shared<MainWindowHost>(*main), nullptr) {}

// The empty shared pointer says that the host belongs to the caller; only its address is passed
// on.
TMainMUI_Option::TMainMUI_Option(forms::TForm* owner, OptionDialogHost& host)
    : TMainMUI_Option(owner, std::shared_ptr<OptionDialogHost>(), &host) {}

// Exactly one of own and host is set by the two public constructors. ownHost_ is declared before
// host_ and therefore initialised first, which is what lets host_ refer to the object it holds.
TMainMUI_Option::TMainMUI_Option(forms::TForm* owner, std::shared_ptr<OptionDialogHost> own, OptionDialogHost* host)
    : forms::TForm(owner, OptionDesign()), ownHost_(std::move(own)), host_(host ? *host : *ownHost_) {
    // The controls must exist before captions and values are put into them, and ReadSettings needs
    // the filled lists to select entries by index.
    BuildControls();
    BindHandlers();
    TntPageControl1.SetActivePageIndex(0);
    ApplyOptionTexts();
    ReadSettings();
}

TMainMUI_Option::~TMainMUI_Option() = default;

// Each parent is created before the controls placed on it, since its children's boxes are relative
// to it.
void TMainMUI_Option::BuildControls() {
    const auto& L = kLayout;
    CreateAt(TntPageControl1, this, L.pages);
    // This page's caption is fixed: the table in ApplyOptionTexts has no row for it, while the
    // other three pages start empty and get theirs there.
    TntTabSheet1.Create(&TntPageControl1, L"DVD Disk");
    TntTabSheet2.Create(&TntPageControl1, L"");
    TntTabSheet3.Create(&TntPageControl1, L"");
    TntTabSheet4.Create(&TntPageControl1, L"");
    CreateAt(Button1, this, L.help);
    CreateAt(TntButton3, this, L.ok);
    CreateAt(TntButton4, this, L.cancel);
    // Enter is OK, Escape Cancel.
    SetDefaultButton(&TntButton3);
    SetCancelButton(&TntButton4);

    // DVD Disk
    Label1.SetAutoSize(false);
    CreateAt(Label1, &TntTabSheet1, L.volumeLabel);
    CreateAt(TntEdit1, &TntTabSheet1, L.volume);
    ::SendMessageW(TntEdit1.Handle(), EM_LIMITTEXT, kVolumeLabelChars, 0);
    CreateAt(GroupBox3, &TntTabSheet1, L.recorderGroup);
    CreateAt(TntComboBox1, &GroupBox3, L.recorders);
    Label3.SetCaption(L"Write Speed:");
    Label3.Create(&GroupBox3, L.speedLabel.left, L.speedLabel.top);
    CreateAt(ComboBox3, &GroupBox3, L.speeds);
    // The position in this list is what SpeedEntryIndex and SpeedOfEntry translate to and from a
    // speed, so the entries go in unsorted and complete.
    for (const char16_t* e : kSpeedEntries) ComboBox3.AddItem(Wide(e));
    CreateAt(chkBurnHD, &GroupBox3, L.burnToHardDisk);
    chkBurnHD.SetCaption(L"Burn to hard disk directly");
    CreateAt(edPath, &GroupBox3, L.folder);
    CreateAt(btnSelPath, &GroupBox3, L.browseFolder);
    btnSelPath.SetCaption(L"SelectPath");
    CreateAt(TntGroupBox1, &TntTabSheet1, L.standardGroup);
    CreateAt(TntRadioButton1, &TntGroupBox1, L.ntsc);
    CreateAt(TntRadioButton2, &TntGroupBox1, L.pal);
    // One group: checking one unchecks the other.
    TntRadioButton1.SetGroupIndex(1);
    TntRadioButton2.SetGroupIndex(1);

    // codec: the format is fixed; only the bit rate is a choice.
    CreateAt(GroupBox4, &TntTabSheet2, L.codecGroup);
    CreateAt(cboAudCodeType, &GroupBox4, L.codec);
    Fill(cboAudCodeType, {u"MP2"});
    Label6.Create(&GroupBox4, L.codecLabel.left, L.codecLabel.top);
    CreateAt(GroupBox5, &TntTabSheet2, L.otherGroup);
    Label9.Create(&GroupBox5, L.rateLabel.left, L.rateLabel.top);
    CreateAt(cboSplRate, &GroupBox5, L.rate);
    Fill(cboSplRate, {u"48000"});
    Label10.SetCaption(L"Hz");
    Label10.Create(&GroupBox5, L.rateUnit.left, L.rateUnit.top);
    Label8.Create(&GroupBox5, L.bitrateLabel.left, L.bitrateLabel.top);
    CreateAt(cbobitrate, &GroupBox5, L.bitrate);
    // As with the speeds, BitrateEntryIndex and BitrateOfEntry work on the position in this list.
    for (const char16_t* e : kBitrateEntries) cbobitrate.AddItem(Wide(e));
    Label4.SetCaption(L"kbps");
    Label4.Create(&GroupBox5, L.bitrateUnit.left, L.bitrateUnit.top);
    Label7.Create(&GroupBox5, L.channelLabel.left, L.channelLabel.top);
    CreateAt(cboChnel, &GroupBox5, L.channels);
    Fill(cboChnel, {u"2"});
    // The shown-only lists show their one entry.
    for (forms::TComboBox* list : {&cboAudCodeType, &cboSplRate, &cboChnel}) {
        list->SetItemIndex(0);
        list->SetEnabled(false);
    }

    // system
    CreateAt(GroupBox1, &TntTabSheet3, L.cpuGroup);
    GroupBox1.SetCaption(L"CPU");
    // The order of the boxes is the order of the flags in ReadSettings and in the OK handler; all
    // three places have to agree.
    forms::TCheckBox* boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4};
    const wchar_t* cpuTexts[] = {L"Double core CPU or MultiCPU enabled.", L"MMX  enabled.", L"SSE enabled.",
                                 L"SSE2  enabled."};
    for (int i = 0; i < 4; ++i) {
        CreateAt(*boxes[i], &GroupBox1, L.cpu[i]);
        boxes[i]->SetCaption(cpuTexts[i]);
    }
    CreateAt(GroupBox2, &TntTabSheet3, L.languageGroup);
    CreateAt(ComboBox1, &GroupBox2, L.language);
    // The position is the stored language number: 0 is English and 1 Chinese, as SetLanguageMarks
    // reads it.
    for (const char16_t* e : kLanguageEntries) ComboBox1.AddItem(Wide(e));
    Label5.SetAutoSize(false);
    Label5.SetWordWrap(true);
    CreateAt(Label5, &GroupBox2, L.languageNote);

    // background
    cboBackPath.Create(&TntTabSheet4, L.background.left, L.background.top, L.background.width, L.background.height,
                       false);
    CreateAt(btnSelectPath, &TntTabSheet4, L.browsePicture);
    CreateAt(TntGroupBox2, &TntTabSheet4, L.previewGroup);
    CreateAt(TntImage1, &TntGroupBox2, L.preview);
    // The preview area stays 201 by 130 pixels; the picture is fitted to it rather than the area
    // to the picture.
    TntImage1.SetCenter(true);
    TntImage1.SetStretch(true);
}

void TMainMUI_Option::BindHandlers() {
    // The show handler completes the filling: by then the opener has set m_Devices.
    OnShow = [this] { FormShow(); };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    TntButton3.OnClick = [this] { TntButton3Click(); };
    TntButton4.OnClick = [this] { TntButton4Click(); };
    Button1.OnClick = [this] { Button1Click(); };
    chkBurnHD.OnClick = [this] { chkBurnHDClick(); };
    btnSelPath.OnClick = [this] { btnSelPathClick(); };
    btnSelectPath.OnClick = [this] { btnSelectPathClick(); };
}

// Runs at construction and again after a language switch. The Translation is made anew on each
// call, after the language file has been switched.
void TMainMUI_Option::ApplyOptionTexts() {
    Translation texts;
    // Controls without a row here, such as the processor boxes and the hard-disk controls, keep
    // the caption given in BuildControls.
    const struct {
        forms::TControl* control;
        const wchar_t* key;
    } captions[] = {
        {this, L"winopt_set"},         {&Button1, L"gp_help"},          {&TntButton3, L"gp_ok"},
        {&TntButton4, L"gp_can"},      {&Label1, L"DVD_volume"},        {&GroupBox3, L"preferenceDVD"},
        {&TntGroupBox1, L"DVD_sytem"}, {&TntRadioButton1, L"NTSC"},     {&TntRadioButton2, L"PAL"},
        {&TntTabSheet2, L"codec_set"}, {&GroupBox4, L"gp_a2"},          {&Label6, L"CodecTypeLabel"},
        {&GroupBox5, L"OtherSet"},     {&Label9, L"gp_sam2"},           {&Label8, L"gp_bit2"},
        {&Label7, L"gp_chan2"},        {&TntTabSheet3, L"system"},      {&GroupBox2, L"SelectLang"},
        {&Label5, L"LanguageIntrod"},  {&TntTabSheet4, L"BackGround"},  {&btnSelectPath, L"SelectOutPathHD"},
        {&TntGroupBox2, L"preview"},
    };
    // Each control keeps the text as its kind does: the code-page ones through the code page.
    for (const auto& c : captions) c.control->SetCaption(texts.Text(c.key));
}

// Fills whatever does not depend on the recorders. It takes one snapshot of the values, and
// FormShow takes its own later for the device and the speed.
void TMainMUI_Option::ReadSettings() {
    const OptionValues v = ReadOptionValues();
    ComboBox1.SetItemIndex(LanguageEntryIndex(v.language));
    cbobitrate.SetItemIndex(BitrateEntryIndex(forms::ToU16(v.bitrate)));
    forms::TCheckBox* boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4};
    for (int i = 0; i < 4; ++i) boxes[i]->SetChecked(v.processors[i]);

    TntEdit1.SetText(v.discTitle);
    // Any stored standard other than NTSC shows as PAL, so one of the two buttons is always
    // checked.
    const bool ntsc = v.tvStandard == settings::kNtsc;
    TntRadioButton1.SetChecked(ntsc);
    TntRadioButton2.SetChecked(!ntsc);

    edPath.SetText(v.outputFolder);
    chkBurnHD.SetChecked(v.burnToHardDisk);
    // The folder controls follow the stored value here; later they follow the box through its
    // click handler.
    EnableFolderControls(v.burnToHardDisk);

    // The list is kept at one entry, the stored picture path. LoadPreview and the OK handler read
    // that entry by index 0.
    cboBackPath.ClearItems();
    cboBackPath.AddItem(v.background);
    cboBackPath.SetItemIndex(0);
    if (IsExistingFile(v.background))
        LoadPreview();
    else
        MarkMissingBackground();
}

// Rebuilds the recorder list from m_Devices on each showing. Clearing it first keeps a second
// showing from doubling the entries.
void TMainMUI_Option::FormShow() {
    const OptionValues v = ReadOptionValues();
    // recorders_ stays parallel to the list box: row 2 of the box is recorders_[2], which is how
    // OK gets from the chosen row back to the device name.
    recorders_ = RecorderEntries(m_Devices);
    TntComboBox1.ClearItems();
    for (const RecorderEntry& e : recorders_) TntComboBox1.AddItem(Wide(e.text));
    TntComboBox1.SetItemIndex(RecorderEntryIndex(recorders_, forms::ToU16(v.device)));
    ComboBox3.SetItemIndex(SpeedEntryIndex(v.speed));
}

void TMainMUI_Option::ComboBox1Change() { SwitchLanguageOnChange(); }

// Returns true only when a switch took place. With 0 stored and entry 1 chosen, the change handler
// switches the file and stores 1; the call at OK then finds 1 equal to 1 and does nothing.
bool TMainMUI_Option::SwitchLanguageOnChange() {
    const int index = ComboBox1.ItemIndex();
    if (index < 0) return false;  // no language chosen: nothing to switch to
    settings::SystemSettings system;
    if (system.LanguageChoice() == index) return false;
    // The file is switched before the texts are applied, so that the controls get the new
    // language; the stored choice is saved in between.
    SwitchLanguageFile(this, index);
    system.SetLanguageChoice(index);
    system.Save();
    ApplyOptionTexts();
    return true;
}

// The stores run one after another, not as one unit: when the folder is refused below, the bit
// rate, language and processor flags are already stored.
void TMainMUI_Option::TntButton3Click() {
    int32_t kbps = 0;
    // With no entry selected, nullopt is passed on instead of the 0 that kbps starts with.
    StoreBitrate(BitrateOfEntry(cbobitrate.ItemIndex(), kbps) ? std::optional<int32_t>(kbps) : std::nullopt);

    SwitchLanguageOnChange();
    const int language = ComboBox1.ItemIndex();
    // An index of -1, no selection, leaves the main window's marks alone.
    if (language == 0 || language == 1) host_.SetLanguageMarks(language);

    StoreProcessorFlags({CheckBox1.Checked(), CheckBox2.Checked(), CheckBox3.Checked(), CheckBox4.Checked()});

    DiscChoices c;
    c.discTitle = TntEdit1.Text();
    c.ntsc = TntRadioButton1.Checked();
    const int recorder = TntComboBox1.ItemIndex();
    // The row is checked against recorders_ before use, so an empty list or no selection leaves
    // c.device as DiscChoices sets it up.
    if (recorder >= 0 && recorder < static_cast<int>(recorders_.size())) c.device = Wide(recorders_[recorder].name);
    int32_t speed = 0;
    if (SpeedOfEntry(ComboBox3.ItemIndex(), speed)) c.speed = speed;
    // The entry, not what may have been typed into the edit field.
    c.backgroundEntry = cboBackPath.Count() > 0 ? cboBackPath.Item(0) : std::wstring();
    c.burnToHardDisk = chkBurnHD.Checked();
    c.outputFolder = edPath.Text();
    // Room is asked for only when the output goes to the hard disk: the estimated bytes plus a
    // fixed reserve. For a disc the need is 0.
    const int64_t need = c.burnToHardDisk ? host_.EstimateOutputSize() + kOutputReserveBytes : 0;
    switch (StoreDiscChoices(c, need)) {
    // Both refusals return before the main window is refreshed and before the close, so the user
    // can correct the folder.
    case FolderCheck::NotWritable:
        ShowRefusal(L"Path is not exist!");
        return;
    case FolderCheck::TooLittleRoom:
        ShowRefusal(L"No found sufficent diskette space for using!");
        return;
    case FolderCheck::Accepted:
        break;
    }
    // The main window applies its texts again here, which brings a language switched in this
    // window to its menus and columns.
    host_.MainFormShow();
    // A modal showing ends through its result, which ShowModal hands to the opener; a modeless one
    // has no such loop and is closed directly.
    if (Modal())
        SetModalResult(forms::mrOk);
    else
        Close();
}

// Drops the values still in the controls. A language picked from the list was stored at the change
// and stays.
void TMainMUI_Option::TntButton4Click() { Close(); }

void TMainMUI_Option::Button1Click() { OpenWebAddress(Handle(), settings::AppSettings().HelpAddress()); }

void TMainMUI_Option::chkBurnHDClick() { EnableFolderControls(chkBurnHD.Checked()); }

// The path goes in as the present folder and comes back as the chosen one; the edit is written
// only when the call returns true.
void TMainMUI_Option::btnSelPathClick() {
    std::wstring path = edPath.Text();
    if (TMainMUI_Form1::BrowseFolder(Handle(), L"Select Output Path", path)) edPath.SetText(path);
}

void TMainMUI_Option::btnSelectPathClick() {
    OpenBackGroud.initialDir = ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\DefBMP";
    OpenBackGroud.filter = L"(*.BMP)|*BMP";
    if (OpenBackGroud.Execute(Handle())) {
        cboBackPath.ClearItems();
        cboBackPath.AddItem(OpenBackGroud.FileName());
    }
    // Also runs after a cancelled dialog: entry 0 is then the old path, which is selected and
    // previewed again.
    cboBackPath.SetItemIndex(0);
    LoadPreview();
}

void TMainMUI_Option::LoadPreview() {
    const std::wstring entry = cboBackPath.Count() > 0 ? cboBackPath.Item(0) : std::wstring();
    // A folder, a missing file or one that is no bitmap leaves the preview empty.
    if (!IsExistingFile(entry) || !TntImage1.LoadFromFile(entry)) TntImage1.Clear();
}

void TMainMUI_Option::EnableFolderControls(bool enabled) {
    edPath.SetEnabled(enabled);
    btnSelPath.SetEnabled(enabled);
}

void TMainMUI_Option::ShowRefusal(const wchar_t* text) {
    // No owner, as designed: task-modal, so that no window of the program
    // (this one's OK included) can be used beneath it.
    forms::ShowMessageBox(nullptr, text, L"Information", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

}  // namespace ui
