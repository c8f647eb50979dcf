// The settings window and the language switch, built in the test's own
// process in a copy of the install tree, with the real settings and
// translation components: alone for a stand-in of the main window, and
// opened from the main window itself.
#include "forms/tests/dialog_watcher.h"
#include "forms/tests/window_finder.h"
#include "framework/ModuleFolder.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/AppPaths.h"
#include "ui/LanguageFiles.h"
#include "ui/MainMUI_Option_Unit1.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/OutputFolderRules.h"
#include "ui/Translation.h"
#include "modal_answerer.h"
#include "ui_session.h"

#include "box_recorder.h"
#include "device_fixture.h"
#include "dialog_test_support.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using uitest::ExpectPlace;
using uitest::UseLanguageFile;
using uitest::BoxLook;
using uitest::BoxRecorder;
using uitest::Click;
using uitest::TempFolder;
using uitest::Type;
using uitest::WindowText;

using ui::TMainMUI_Option;
using uitest::Session;
namespace keys = settings::keys;

// The main window as the settings window sees it.
struct FakeMain : ui::OptionDialogHost {
    // The answer to EstimateOutputSize. The test of refused folders raises it above the free space
    // of the drive to get the box about missing room.
    int64_t estimate = 0;
    // Each index handed to SetLanguageMarks, in order. An empty list shows that the settings
    // window has not touched the marks.
    std::vector<int32_t> marks;
    int shows = 0;
    int64_t EstimateOutputSize() override { return estimate; }
    void SetLanguageMarks(int32_t index) override { marks.push_back(index); }
    void MainFormShow() override { ++shows; }
};

using uitest::Device;

std::wstring SystemFile() { return ModuleFolder() + L"sys\\option.xml"; }
std::wstring AppFile() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\optionmp3.xml"; }
std::wstring DefaultPicture() { return settings::DefaultBackgroundPicture(); }

// Each setter loads the settings anew, changes one value and saves, so the other values stay and
// the new one is in the file before a window reads it.
void SetSystem(const settings::Key& key, int32_t value) {
    settings::SystemSettings s;
    s.SetInt(key, value);
    s.Save();
}
void SetApp(const settings::Key& key, const std::wstring& value) {
    settings::AppSettings s;
    s.SetText(key, value);
    s.Save();
}
void SetApp(const settings::Key& key, int32_t value) {
    settings::AppSettings s;
    s.SetInt(key, value);
    s.Save();
}
// The getters build a fresh settings object for each call, so they see what the window has saved
// and not a value held from before.
std::wstring App(const settings::Key& key) { return settings::AppSettings().Text(key); }
int32_t AppInt(const settings::Key& key) { return settings::AppSettings().Int(key); }
int32_t SystemInt(const settings::Key& key) { return settings::SystemSettings().Int(key); }

// Picks an entry as the user does: the list tells its parent of the change.
void Choose(forms::TCustomComboBox& list, int index) {
    // Setting the selection by program sends no CBN_SELCHANGE on Windows, so a handler of the list
    // would not run. The notice is therefore sent by hand, and since it is sent and not posted,
    // the handler has finished when this function returns.
    list.SetItemIndex(index);
    HWND h = list.Handle();
    ::SendMessageW(::GetParent(h), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(h), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(h));
}

// The text a list shows for its selected entry.
std::wstring Shown(forms::TCustomComboBox& list) { return WindowText(list.Handle()); }

// Every translated text of the window, with its control.
struct TextCheck {
    const char* what;
    // Points into the form handed to OptionTexts, so a check must not outlive that form.
    forms::TControl* control;
    const wchar_t* key;
};
std::vector<TextCheck> OptionTexts(TMainMUI_Option& f) {
    return {
        {"caption", &f, L"winopt_set"},           {"Button1", &f.Button1, L"gp_help"},
        {"TntButton3", &f.TntButton3, L"gp_ok"},  {"TntButton4", &f.TntButton4, L"gp_can"},
        {"Label1", &f.Label1, L"DVD_volume"},     {"GroupBox3", &f.GroupBox3, L"preferenceDVD"},
        {"TntGroupBox1", &f.TntGroupBox1, L"DVD_sytem"}, {"NTSC", &f.TntRadioButton1, L"NTSC"},
        {"PAL", &f.TntRadioButton2, L"PAL"},      {"TntTabSheet2", &f.TntTabSheet2, L"codec_set"},
        {"GroupBox4", &f.GroupBox4, L"gp_a2"},    {"Label6", &f.Label6, L"CodecTypeLabel"},
        {"GroupBox5", &f.GroupBox5, L"OtherSet"}, {"Label9", &f.Label9, L"gp_sam2"},
        {"Label8", &f.Label8, L"gp_bit2"},        {"Label7", &f.Label7, L"gp_chan2"},
        {"TntTabSheet3", &f.TntTabSheet3, L"system"}, {"GroupBox2", &f.GroupBox2, L"SelectLang"},
        {"Label5", &f.Label5, L"LanguageIntrod"}, {"TntTabSheet4", &f.TntTabSheet4, L"BackGround"},
        {"btnSelectPath", &f.btnSelectPath, L"SelectOutPathHD"}, {"TntGroupBox2", &f.TntGroupBox2, L"preview"},
    };
}

void ExpectOptionTexts(TMainMUI_Option& form, const char* language) {
    // Built at the time of the call, so the expected texts come from the language file that is
    // active now. A test can call this before and after a switch and get the right texts both
    // times.
    ui::Translation texts;
    for (const TextCheck& c : OptionTexts(form)) {
        const std::wstring text = texts.Text(c.key);
        // Without this check a key missing from the file could pass unnoticed, with an empty text
        // compared to an empty caption.
        ASSERT_FALSE(text.empty()) << language << ": no text for " << testing::Narrow(c.key);
        // AsKind turns the text into what a control of this kind can hold. Some controls pass
        // their caption through the code page, where a Chinese character becomes a question mark,
        // while others keep it whole.
        EXPECT_EQ(forms::AsKind(c.control->Kind(), text), c.control->Caption()) << language << ": " << c.what;
    }
}


// ---------------------------------------------------------------- the window alone

TEST(OptionDialog, FrameTextsPlacesAndTheFixedLists) {
    RUN_IN_INSTALL_COPY();
    Session session;
    session.app.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    FakeMain main;
    uitest::ExpectFrame({"settings window", [&](forms::TForm* o) { return std::make_unique<TMainMUI_Option>(o, main); },
                         394, 309, false},
                        owner, session.app.Icon());
    // The language file is put in place before the window is built, because the texts are checked
    // without showing it. English comes first and Chinese last, and the checks after the loop need
    // Chinese to be the active language.
    for (const wchar_t* language : {L"english.xml", L"chinese.xml"}) {
        UseLanguageFile(language);
        TMainMUI_Option form(&owner, main);
        ExpectOptionTexts(form, testing::Narrow(language).c_str());
        EXPECT_EQ(form.Caption(), WindowText(form.Handle()));
        EXPECT_EQ(0, form.TntPageControl1.ActivePageIndex());
        EXPECT_EQ(L"DVD Disk", form.TntTabSheet1.Caption());
    }
    TMainMUI_Option form(&owner, main);
    // Chinese is still active here. The question mark shows that the caption lost characters on
    // its way through the code page, and the next line shows that the OK button did not.
    EXPECT_NE(std::wstring::npos, form.Caption().find(L'?')) << "the caption goes through the code page";
    EXPECT_EQ(std::wstring::npos, form.TntButton3.Caption().find(L'?'));
    EXPECT_TRUE(::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) << "the help button";
    ExpectPlace({8, 7, 377, 266}, form.TntPageControl1, "TntPageControl1");
    ExpectPlace({7, 280, 71, 23}, form.Button1, "Button1");
    ExpectPlace({224, 280, 73, 23}, form.TntButton3, "TntButton3");
    ExpectPlace({311, 280, 73, 23}, form.TntButton4, "TntButton4");
    ExpectPlace({95, 6, 125, 21}, form.TntEdit1, "TntEdit1");
    ExpectPlace({72, 19, 225, 21}, form.TntComboBox1, "TntComboBox1");
    ExpectPlace({145, 47, 152, 21}, form.ComboBox3, "ComboBox3");
    ExpectPlace({72, 94, 155, 21}, form.edPath, "edPath");
    ExpectPlace({48, 28, 177, 21}, form.cboBackPath, "cboBackPath");
    ExpectPlace({64, 21, 201, 130}, form.TntImage1, "TntImage1");
    EXPECT_EQ(&form.GroupBox3, form.TntComboBox1.Parent());
    EXPECT_EQ(&form.TntGroupBox2, form.TntImage1.Parent());

    // The fixed lists and the shown-only format.
    ASSERT_EQ(18, form.ComboBox3.Count());
    // The first and the last of the 18 entries, 0 and 17. They are the same places that the
    // choices for the stored speeds 0 and 52 have.
    EXPECT_EQ(L"default", form.ComboBox3.Item(0));
    EXPECT_EQ(L"52", form.ComboBox3.Item(17));
    ASSERT_EQ(3, form.cbobitrate.Count());
    EXPECT_EQ(L"224", form.cbobitrate.Item(2));
    ASSERT_EQ(2, form.ComboBox1.Count());
    EXPECT_EQ(L"Chinese", form.ComboBox1.Item(1));
    const struct {
        forms::TComboBox* list;
        const wchar_t* entry;
    } shownOnly[] = {{&form.cboAudCodeType, L"MP2"}, {&form.cboSplRate, L"48000"}, {&form.cboChnel, L"2"}};
    for (const auto& s : shownOnly) {
        EXPECT_FALSE(s.list->Enabled());
        EXPECT_EQ(1, s.list->Count());
        EXPECT_EQ(s.entry, Shown(*s.list)) << "the disabled list shows its one entry";
    }
    // The field takes no more than the 32 characters that a volume label keeps, so a user cannot
    // type a title that would be cut when it is stored.
    EXPECT_EQ(LRESULT(32), ::SendMessageW(form.TntEdit1.Handle(), EM_GETLIMITTEXT, 0, 0));
}

TEST(OptionDialog, ShowsTheStoredValuesAndSelectsTheStoredRecorderAndSpeed) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    FakeMain main;
    SetSystem(keys::languages_set, 1);
    SetSystem(keys::MP2_bitrate, 192);
    SetSystem(keys::enabled_mul_cpu, 0);
    SetSystem(keys::enabled_cpu_mmx, 1);
    SetSystem(keys::enabled_cpu_sse, 0);
    SetSystem(keys::enabled_cpu_sse2, 7);
    SetApp(keys::Disk_Title, L"Disc \u6B4C");
    SetApp(keys::NTSC_PAL, 1);
    SetApp(keys::BurnToHD, 1);
    SetApp(keys::Out_pth_HD, L"D:\\M\u00FAsica");
    SetApp(keys::DVD_Device, L"NEC \u6B4C");
    SetApp(keys::speed, 8);
    TMainMUI_Option form(&owner, main);
    // The devices are handed over between construction and Show(), and the list of recorders is
    // filled when the window is shown. Devices set after Show() would appear at the next showing.
    form.m_Devices = {Device(L"PLEXTOR DVDR   PX-760A  ", L'E'), Device(L"NEC \u6B4C", L'F')};
    form.Show();
    EXPECT_EQ(1, form.ComboBox1.ItemIndex());
    EXPECT_EQ(L"192", Shown(form.cbobitrate));
    EXPECT_FALSE(form.CheckBox1.Checked());
    EXPECT_TRUE(form.CheckBox2.Checked());
    EXPECT_FALSE(form.CheckBox3.Checked());
    EXPECT_TRUE(form.CheckBox4.Checked()) << "any nonzero flag ticks its box";
    EXPECT_EQ(L"Disc \u6B4C", form.TntEdit1.Text());
    EXPECT_TRUE(form.TntRadioButton1.Checked());
    EXPECT_FALSE(form.TntRadioButton2.Checked());
    EXPECT_TRUE(form.chkBurnHD.Checked());
    EXPECT_TRUE(form.edPath.Enabled() && form.btnSelPath.Enabled());
    EXPECT_EQ(L"D:\\M\u00FAsica", form.edPath.Text());
    ASSERT_EQ(2, form.TntComboBox1.Count());
    EXPECT_EQ(L"PLEXTOR DVDR   PX-760A   ( E: )", form.TntComboBox1.Item(0));
    // The stored name carries no drive letter, while the entry shown for it does. The match
    // therefore has to use the bare name; compared with the shown text it would miss and fall back
    // to entry 0.
    EXPECT_EQ(1, form.TntComboBox1.ItemIndex()) << "the stored name, matched against the record's UTF-16 name";
    EXPECT_EQ(L"8", Shown(form.ComboBox3));
    // Shown again: the list is filled anew, not added to.
    form.Hide();
    form.Show();
    EXPECT_EQ(2, form.TntComboBox1.Count());

    // Other values: PAL for anything but 1, nothing ticked, "default" for 0, nothing for a speed off the list.
    SetApp(keys::NTSC_PAL, 0);
    SetApp(keys::BurnToHD, 0);
    SetSystem(keys::languages_set, 2);
    SetSystem(keys::MP2_bitrate, 256);
    // Speed 0 is the entry "default" at index 0. Speed 3 is not on the list and leaves nothing
    // selected, so that it does not look like the default.
    for (int32_t speed : {0, 3}) {
        SetApp(keys::speed, speed);
        TMainMUI_Option other(&owner, main);
        other.Show();
        EXPECT_TRUE(other.TntRadioButton2.Checked());
        EXPECT_FALSE(other.TntRadioButton1.Checked());
        EXPECT_FALSE(other.chkBurnHD.Checked());
        EXPECT_FALSE(other.edPath.Enabled() || other.btnSelPath.Enabled());
        EXPECT_EQ(-1, other.ComboBox1.ItemIndex());
        EXPECT_EQ(-1, other.cbobitrate.ItemIndex());
        EXPECT_EQ(speed == 0 ? 0 : -1, other.ComboBox3.ItemIndex()) << speed;
        // This window was given no devices, so its list holds the placeholder alone, although a
        // recorder's name is still stored.
        ASSERT_EQ(1, other.TntComboBox1.Count());
        EXPECT_EQ(L"no useable device", Shown(other.TntComboBox1));
    }
}

TEST(OptionDialog, OkStoresEveryPagesValuesInBothFiles) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    TempFolder folder;
    // The name holds a character outside the code page, so the picture can be found again only if
    // its path stays Unicode from the list through the settings file to the loading.
    const std::wstring picture = folder.Slashed() + L"back \u6B4C.bmp";
    ASSERT_TRUE(::CopyFileW(DefaultPicture().c_str(), picture.c_str(), FALSE));
    SetApp(keys::Out_pth_HD, L"C:\\before");
    for (const settings::Key& k :
         {keys::enabled_mul_cpu, keys::enabled_cpu_mmx, keys::enabled_cpu_sse, keys::enabled_cpu_sse2})
        SetSystem(k, 0);
    FakeMain main;
    {
        // The window lives in a block of its own, so it is gone before the stored values are read,
        // and nothing that it kept in memory can stand in for a value it failed to save.
        TMainMUI_Option form(&owner, main);
        form.m_Devices = {Device(L"PLEXTOR DVDR   PX-760A  ", L'E'), Device(L"NEC \u6B4C", 0)};
        form.Show();
        Choose(form.cbobitrate, 2);
        // All four flags were set to 0, so a click ticks a box. Boxes 1 and 3 are clicked and 2
        // and 4 are not, which shows that each box is stored under its own key: the flags read 1,
        // 0, 1, 0 afterwards.
        Click(form.CheckBox1);
        Click(form.CheckBox3);
        Type(form.TntEdit1, L"My disc \u6B4C");
        Click(form.TntRadioButton2);
        Choose(form.TntComboBox1, 0);
        // Entry 5 of the speed list stands for the speed 8. The setting receives the speed and not
        // the index, as the check for 8 below shows.
        Choose(form.ComboBox3, 5);
        // The box has to be ticked for the folder to count: with it unticked, OK leaves the stored
        // folder as it was, which the second half of this test shows.
        Click(form.chkBurnHD);
        Type(form.edPath, folder.Path());
        // The picture is placed in the list directly, in the place of the entry that was there, so
        // no file dialog has to be answered here.
        form.cboBackPath.ClearItems();
        form.cboBackPath.AddItem(picture);
        Click(form.TntButton3);
        EXPECT_FALSE(form.Visible()) << "OK closes the window";
    }
    EXPECT_EQ(224, SystemInt(keys::MP2_bitrate));
    EXPECT_EQ(1, SystemInt(keys::enabled_mul_cpu));
    EXPECT_EQ(0, SystemInt(keys::enabled_cpu_mmx));
    EXPECT_EQ(1, SystemInt(keys::enabled_cpu_sse));
    EXPECT_EQ(0, SystemInt(keys::enabled_cpu_sse2));
    EXPECT_EQ(L"My disc \u6B4C", App(keys::Disk_Title));
    EXPECT_EQ(2, AppInt(keys::NTSC_PAL));
    // The stored name keeps its two trailing blanks and has no drive letter. The next opening
    // matches exactly this text, so a trimmed name would no longer be found.
    EXPECT_EQ(L"PLEXTOR DVDR   PX-760A  ", App(keys::DVD_Device)) << "the bare name";
    EXPECT_EQ(8, AppInt(keys::speed));
    EXPECT_EQ(1, AppInt(keys::BurnToHD));
    EXPECT_EQ(folder.Path(), App(keys::Out_pth_HD));
    EXPECT_EQ(picture, App(keys::DVDBackGround));
    EXPECT_EQ(1, main.shows) << "the main window's texts again";
    // OK tries the output folder by writing to it. The picture was there before and must be all
    // that is left.
    EXPECT_TRUE(testing::NamesIn(folder.Path()) == std::vector<std::wstring>{L"back \u6B4C.bmp"}) << "the write test left nothing";

    // The next opening shows what was stored; the other way round this time.
    {
        TMainMUI_Option form(&owner, main);
        form.m_Devices = {Device(L"PLEXTOR DVDR   PX-760A  ", L'E'), Device(L"NEC \u6B4C", 0)};
        form.Show();
        EXPECT_EQ(0, form.TntComboBox1.ItemIndex());
        EXPECT_EQ(L"8", Shown(form.ComboBox3));
        EXPECT_EQ(2, form.cbobitrate.ItemIndex());
        EXPECT_EQ(picture, form.cboBackPath.Item(0));
        EXPECT_FALSE(form.TntImage1.Empty()) << "the picture is previewed";
        Choose(form.TntComboBox1, 1);
        Choose(form.ComboBox3, 0);
        Click(form.TntRadioButton1);
        // The box was stored as ticked by the first opening, so this click unticks it. The text
        // typed into the folder field after that must not reach the settings.
        Click(form.chkBurnHD);
        Type(form.edPath, L"C:\\edited but unticked");
        // The text is set by program and not typed, so more than 32 characters can be handed to
        // the field. Forty go in and 32 are stored.
        Type(form.TntEdit1, std::wstring(40, L'x'));
        Click(form.TntButton3);
    }
    EXPECT_EQ(L"NEC \u6B4C", App(keys::DVD_Device));
    EXPECT_EQ(0, AppInt(keys::speed));
    EXPECT_EQ(1, AppInt(keys::NTSC_PAL));
    EXPECT_EQ(0, AppInt(keys::BurnToHD));
    EXPECT_EQ(folder.Path(), App(keys::Out_pth_HD)) << "unticked: the folder is not touched";
    EXPECT_EQ(std::wstring(32, L'x'), App(keys::Disk_Title)) << "a volume label holds 32 characters";
}

TEST(OptionDialog, OkWithoutRecordersStoresThePlaceholderAndLeavesUnlistedValuesAlone) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    FakeMain main;
    // Neither 256 nor the speed 3 is on its list, so both lists open with nothing selected. OK
    // must then leave the stored values alone and not replace them with a first entry.
    SetSystem(keys::MP2_bitrate, 256);
    SetApp(keys::speed, 3);
    SetApp(keys::DVD_Device, L"PLEXTOR");
    const std::wstring background = App(keys::DVDBackGround);
    {
        TMainMUI_Option form(&owner, main);
        form.Show();
        form.cboBackPath.ClearItems();  // an empty list: the picture stays
        Click(form.TntButton3);
    }
    EXPECT_EQ(256, SystemInt(keys::MP2_bitrate)) << "no rate chosen: unchanged";
    EXPECT_EQ(3, AppInt(keys::speed)) << "no speed chosen: unchanged";
    // The recorder differs from the rate and the speed here: its placeholder is a real entry and
    // is selected, so OK stores its text over the earlier name.
    EXPECT_EQ(L"no useable device", App(keys::DVD_Device));
    EXPECT_EQ(background, App(keys::DVDBackGround));
    // OK hands the language index to the main window even when the list was not touched.
    EXPECT_EQ(std::vector<int32_t>{0}, main.marks);
}

TEST(OptionDialog, CancelAndEscapeStoreNothingAndEnterIsOk) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    FakeMain main;
    // The files are compared as whole bytes, so a save that wrote back the same values in another
    // form would be noticed too.
    const std::string system = testing::ReadFileBytes(SystemFile());
    const std::string app = testing::ReadFileBytes(AppFile());
    // Changes values of both files: the rate and the check box belong to the system file, the
    // title, the standard and the speed to the other one. The language list is left out, because a
    // choice there is stored at once and Cancel does not take it back.
    const auto changeAll = [](TMainMUI_Option& form) {
        Choose(form.cbobitrate, 0);
        Click(form.CheckBox2);
        Type(form.TntEdit1, L"changed");
        Click(form.TntRadioButton1);
        Choose(form.ComboBox3, 3);
    };
    // 0 is the Cancel button, 1 is Escape and 2 is Enter. Enter has to come last, as it stores the
    // changes, and the two others compare the files with the bytes read before the loop.
    for (int how = 0; how < 3; ++how) {
        TMainMUI_Option form(&owner, main);
        int result = -1;
        // ShowModal() returns only when the window is closed, so the changes and the closing have
        // to come from a timer whose messages run inside the modal loop.
        forms::TTimer act(50, true);
        act.OnTimer = [&] {
            // Switched off first. A second tick would make the changes again and click the check
            // box back to where it was.
            act.SetEnabled(false);
            changeAll(form);
            if (how == 0) Click(form.TntButton4);
            else ::PostMessageW(form.TntEdit1.Handle(), WM_KEYDOWN, how == 1 ? VK_ESCAPE : VK_RETURN, 0);
        };
        forms::TTimer guard(8000, true);
        // If the key or the button does not close the window, this ends the modal loop. The result
        // 99 is neither mrCancel nor mrOk, so the test fails instead of hanging.
        guard.OnTimer = [&] { form.SetModalResult(99); };
        result = form.ShowModal();
        if (how < 2) {
            EXPECT_EQ(forms::mrCancel, result) << how;
            EXPECT_EQ(system, testing::ReadFileBytes(SystemFile())) << how;
            EXPECT_EQ(app, testing::ReadFileBytes(AppFile())) << how;
            EXPECT_EQ(0, main.shows);
        } else {
            EXPECT_EQ(forms::mrOk, result) << "Enter is OK";
            EXPECT_EQ(L"changed", App(keys::Disk_Title));
            // Entry 3 was chosen, and the speed it stands for is 4.
            EXPECT_EQ(4, AppInt(keys::speed));
        }
    }
}

// ---------------------------------------------------------------- the folder test

TEST(OptionDialog, ARefusedFolderKeepsTheWindowOpenWithTheBoxAndSavesOnlyTheSystemValues) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    TempFolder folder;
    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"plain.txt", "x"));
    // The relative name "Music" now leads to a folder that exists, so it is refused for being
    // relative and not for being missing. The directory is set back at the end, since Windows does
    // not remove a folder that is a process's current one.
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.Path().c_str()));
    ASSERT_TRUE(::CreateDirectoryW((folder.Slashed() + L"Music").c_str(), nullptr));
    // One tebibyte more than is free now, so the estimate stays too large even if other programs
    // free some space while the test runs.
    const int64_t overFull = int64_t(uitest::FreeBytes(folder.Path())) + (int64_t(1) << 40);
    const wchar_t* notExist = L"Path is not exist!";
    const wchar_t* noRoom = L"No found sufficent diskette space for using!";
    const struct {
        const char* what;
        std::wstring path;
        int64_t estimate;
        const wchar_t* box;
    } cases[] = {
        {"empty", L"", 0, notExist},
        {"relative", L"Music", 0, notExist},
        {"a share", L"\\\\server\\share\\x", 0, notExist},
        {"the work root", L"C:\\DO3Zurarer", 0, notExist},
        {"inside the work root", L"c:\\do3zurarer\\temp", 0, notExist},
        {"a missing folder", folder.Slashed() + L"missing", 0, notExist},
        {"below a file", folder.Slashed() + L"plain.txt\\x", 0, notExist},
        {"a full drive", folder.Path(), overFull, noRoom},
    };
    for (const auto& c : cases) {
        // The values are set again for each case, because OK saves the system values even when it
        // refuses the folder. Without this, the second case would start at the 192 left by the
        // first, and the check for 192 would prove nothing.
        SetSystem(keys::MP2_bitrate, 128);
        SetSystem(keys::languages_set, 0);
        SetSystem(keys::enabled_cpu_sse, 0);
        SetApp(keys::Disk_Title, L"before");
        SetApp(keys::BurnToHD, 0);
        SetApp(keys::Out_pth_HD, L"C:\\before");
        // Read after the values above are set and before the window exists, so a later difference
        // can only come from the window.
        const std::string app = testing::ReadFileBytes(AppFile());
        FakeMain main;
        main.estimate = c.estimate;
        TMainMUI_Option form(&owner, main);
        form.Show();
        Choose(form.cbobitrate, 1);
        Click(form.CheckBox3);
        Type(form.TntEdit1, L"after");
        Click(form.chkBurnHD);
        Type(form.edPath, c.path);
        BoxRecorder recorder({form.Handle(), owner.Handle()});
        std::vector<BoxLook> looks;
        {
            // The click does not return while the box is open, so the watcher must be there before
            // it. The looks are taken from the recorder after the click, when the box has been
            // answered.
            formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, recorder.Prepare());
            Click(form.TntButton3);
            looks = recorder.Looks();
        }
        ASSERT_EQ(1u, looks.size()) << c.what;
        EXPECT_EQ(c.box, looks[0].text) << c.what;
        EXPECT_EQ(nullptr, looks[0].owner) << c.what << ": the box has no owner";
        EXPECT_FALSE(looks[0].WasEnabled(form.Handle())) << c.what << ": task-modal, OK cannot be pressed beneath it";
        EXPECT_FALSE(looks[0].WasEnabled(owner.Handle())) << c.what;
        EXPECT_TRUE(form.Visible()) << c.what << ": the window stays open";
        EXPECT_EQ(0, main.shows) << c.what;
        // These checks fix the order of the work behind OK: the system values are saved first,
        // then the folder is tested, and the disc pages are stored only if it passes. The rate
        // chosen above was entry 1, which is 192.
        EXPECT_EQ(192, SystemInt(keys::MP2_bitrate)) << c.what << ": saved before the folder test";
        EXPECT_EQ(1, SystemInt(keys::enabled_cpu_sse)) << c.what;
        EXPECT_EQ(app, testing::ReadFileBytes(AppFile())) << c.what << ": nothing of the disc pages";
        // Testing a missing folder must not create it.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder.Slashed() + L"missing").c_str()));
    }
    // Only what the test itself made is left, so neither the refusals nor the case of the full
    // drive, where the folder does exist, leave a file behind.
    EXPECT_EQ((std::vector<std::wstring>{L"Music", L"plain.txt"}), testing::NamesIn(folder.Path()));
    ::SetCurrentDirectoryW(testing::AppDir().c_str());
}

TEST(OptionDialog, TheFolderTestKeepsAUsersTestFileAndLeavesNothingOfItsOwn) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    TempFolder folder;
    // The length is given because the text contains a NUL, at which a plain C string would end.
    // The 24 visible characters, the NUL and the last byte make 26.
    const std::string bytes("the user's own test file\0\xFF", 26);
    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"test", bytes));
    // A folder marked read-only still takes files on Windows: the write itself decides.
    TempFolder readOnly;
    ASSERT_TRUE(::SetFileAttributesW(readOnly.Path().c_str(), FILE_ATTRIBUTE_READONLY));
    // The first two paths are the same folder without and with a closing backslash. Both are
    // accepted, and each is stored just as it was typed.
    for (const std::wstring& path : {folder.Path(), folder.Slashed(), readOnly.Path()}) {
        SetApp(keys::BurnToHD, 0);
        FakeMain main;
        TMainMUI_Option form(&owner, main);
        form.Show();
        Click(form.chkBurnHD);
        Type(form.edPath, path);
        // No box is expected. The watcher is there so that one that does come is answered and
        // noted, and the test fails with a message instead of waiting for a user.
        formstest::DialogWatcher watcher(IDOK);
        Click(form.TntButton3);
        EXPECT_TRUE(watcher.Seen().empty()) << testing::Narrow(path);
        EXPECT_EQ(path, App(keys::Out_pth_HD));
        EXPECT_EQ(1, AppInt(keys::BurnToHD));
    }
    EXPECT_EQ(std::vector<std::wstring>{L"test"}, testing::NamesIn(folder.Path()));
    EXPECT_EQ(bytes, testing::ReadFileBytes(folder.Slashed() + L"test"));
    EXPECT_TRUE(testing::NamesIn(readOnly.Path()).empty());
    ::SetFileAttributesW(readOnly.Path().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// ---------------------------------------------------------------- the picture

TEST(OptionDialog, APictureThatCannotBeLoadedGivesAnEmptyPreviewAndAMissingOneTheFirstRunMarker) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    TempFolder folder;
    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"damaged.bmp", "BM this is no bitmap"));
    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"text.bmp", "hello"));
    ASSERT_TRUE(::CreateDirectoryW((folder.Slashed() + L"folder.bmp").c_str(), nullptr));
    const struct {
        const char* what;
        std::wstring path;
        bool preview;
        int32_t marker;  // BackGroundvalue after the construction
    } cases[] = {
        {"the default picture", DefaultPicture(), true, 1},
        {"a damaged bitmap", folder.Slashed() + L"damaged.bmp", false, 1},
        {"not a bitmap", folder.Slashed() + L"text.bmp", false, 1},
        {"a folder of that name", folder.Slashed() + L"folder.bmp", false, 0},
        {"missing", folder.Slashed() + L"missing.bmp", false, 0},
    };
    for (const auto& c : cases) {
        // The marker is set to 1 for each case, so a 0 found after the construction was written by
        // the window. That happens for the folder and the missing file; a file that exists but
        // cannot be loaded leaves the marker at 1.
        SetApp(keys::BackGroundvalue, 1);
        SetApp(keys::DVDBackGround, c.path);
        FakeMain main;
        TMainMUI_Option form(&owner, main);
        form.Show();
        EXPECT_EQ(c.path, form.cboBackPath.Item(0)) << c.what;
        EXPECT_EQ(1, form.cboBackPath.Count()) << c.what;
        EXPECT_EQ(c.path, WindowText(form.cboBackPath.Handle())) << c.what << ": the entry is selected";
        EXPECT_EQ(!c.preview, form.TntImage1.Empty()) << c.what;
        // This has to be read before OK is clicked, since OK brings the marker to 1 in every one
        // of these cases.
        EXPECT_EQ(c.marker, AppInt(keys::BackGroundvalue)) << c.what;
        // The language still switches.
        Choose(form.ComboBox1, 1);
        EXPECT_EQ(1, SystemInt(keys::languages_set)) << c.what;
        // A choice in this list is stored at once and would outlast the window, so the language is
        // put back for the next case.
        Choose(form.ComboBox1, 0);
        // OK: a file is stored as it is; anything else gives the default picture and the marker 1.
        Click(form.TntButton3);
        // True for the default picture and the two files that are no proper bitmaps, false for the
        // folder and the missing path. OK asks whether there is a file and not whether it can be
        // shown, so damaged.bmp is stored although its preview stayed empty.
        const bool isFile = c.preview || c.path.find(L"damaged") != std::wstring::npos ||
                            c.path.find(L"text.bmp") != std::wstring::npos;
        EXPECT_EQ(isFile ? c.path : DefaultPicture(), App(keys::DVDBackGround)) << c.what;
        EXPECT_EQ(1, AppInt(keys::BackGroundvalue)) << c.what;
    }
}

TEST(OptionDialog, ThePictureButtonOpensAUnicodeDialogAndCancelKeepsTheEntry) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    SetApp(keys::DVDBackGround, DefaultPicture());
    FakeMain main;
    TMainMUI_Option form(&owner, main);
    form.Show();
    // Checked when the test is compiled: a dialog of another type could lose the characters of a
    // path that lie outside the code page.
    static_assert(std::is_same_v<decltype(form.OpenBackGroud), forms::TTntOpenDialog>, "a Unicode dialog");
    const std::wstring before = form.cboBackPath.Item(0);
    {
        // The click returns only after the file dialog is closed, so the watcher that cancels it
        // has to exist first.
        formstest::DialogWatcher watcher(IDCANCEL);
        Click(form.btnSelectPath);
        EXPECT_EQ(1u, watcher.Seen().size()) << "the open dialog was shown";
    }
    // Cancel leaves the list as it was, with its one entry still selected and the preview still
    // loaded.
    EXPECT_EQ(1, form.cboBackPath.Count());
    EXPECT_EQ(before, form.cboBackPath.Item(0));
    EXPECT_EQ(0, form.cboBackPath.ItemIndex());
    EXPECT_FALSE(form.TntImage1.Empty());
    EXPECT_EQ(ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\DefBMP", form.OpenBackGroud.initialDir);
    EXPECT_EQ(L"(*.BMP)|*BMP", form.OpenBackGroud.filter);
}

// The help address comes from a file the user can write: the shell gets it only as a web address.
TEST(OptionDialog, HelpHandsTheShellNothingButAWebAddress) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    // A plain ASCII folder: the script's text is read in the code page.
    const std::wstring folder = testing::MakeTempFolder(L"help");
    const std::wstring script = folder + L"help.bat";
    // The script creates this file when it runs, so the file's presence is the sign that the shell
    // was given the script.
    const std::wstring marker = folder + L"ran.txt";
    ASSERT_TRUE(testing::WriteFileBytes(script, "@echo ran> \"" + testing::Narrow(marker) + "\"\r\n"));
    const auto ran = [&] { return ::GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; };
    // Handles messages in short steps until the marker appears or the time is up, then looks once
    // more. It returns early on success, so the full limit is spent only when nothing runs.
    const auto waitForRun = [&](DWORD limitMs) {
        const DWORD start = ::GetTickCount();
        while (!ran() && ::GetTickCount() - start < limitMs) session.app.ProcessMessagesFor(20);
        return ran();
    };
    // The shell runs it when it gets it: how long that takes bounds the waits below.
    const DWORD start = ::GetTickCount();
    ::ShellExecuteW(owner.Handle(), L"open", script.c_str(), nullptr, nullptr, SW_HIDE);
    // This run shows that the script works and that its marker is noticed. Without it, a missing
    // marker in the loop below would prove nothing.
    ASSERT_TRUE(waitForRun(10000)) << "the script runs when the shell gets it";
    const DWORD took = ::GetTickCount() - start;
    // Removed before the real cases, as the marker of this first run would otherwise be taken for
    // theirs.
    ASSERT_TRUE(::DeleteFileW(marker.c_str()));
    // The three forms are the bare path of the script, the same path as a file address, and a text
    // that begins like a web address and has the path after a blank. A check of the beginning
    // alone would let the last one through.
    for (const std::wstring& address : {script, L"file:///" + script, L"https://x.example/ " + script}) {
        SetApp(keys::WebHelp, address);
        FakeMain main;
        TMainMUI_Option form(&owner, main);
        form.Show();
        Click(form.Button1);
        // The wait is twice the time of the first run, but at least one second: a first run of 300
        // ms gives 1000 ms, one of 900 ms gives 1800 ms.
        EXPECT_FALSE(waitForRun(std::max<DWORD>(2 * took, 1000)))
            << testing::Narrow(address) << ": handed to the shell";
    }
    testing::DeleteFolderTree(folder);
}

// ---------------------------------------------------------------- the language

TEST(OptionDialog, TheLanguageListSwitchesAtOnceAndCancelKeepsTheSwitch) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    FakeMain main;
    // A switch copies the chosen language's file over the active one, so comparing bytes with the
    // source shows whether the copy took place and was complete.
    const std::string chinese = testing::ReadFileBytes(ui::LanguageFile(L"chinese.xml"));
    {
        TMainMUI_Option form(&owner, main);
        form.Show();
        ExpectOptionTexts(form, "english");
        Choose(form.ComboBox1, 1);
        EXPECT_EQ(chinese, testing::ReadFileBytes(ui::LanguageFile()));
        // Both this value and the active file have changed although neither OK nor Cancel was
        // clicked yet.
        EXPECT_EQ(1, SystemInt(keys::languages_set));
        ExpectOptionTexts(form, "chinese");
        EXPECT_NE(std::wstring::npos, form.Caption().find(L'?'));
        Click(form.TntButton4);
    }
    EXPECT_EQ(chinese, testing::ReadFileBytes(ui::LanguageFile())) << "Cancel undoes nothing";
    EXPECT_EQ(1, SystemInt(keys::languages_set));
    EXPECT_TRUE(main.marks.empty()) << "the main window's marks follow later";
    // The copy is made under this second name first, and a finished switch must not leave it
    // behind.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(ui::LanguageFile(L"default.xml.new").c_str()));

    // OK moves the marks, and with no change of the list copies nothing.
    {
        TMainMUI_Option form(&owner, main);
        form.Show();
        Click(form.TntButton3);
    }
    EXPECT_EQ(std::vector<int32_t>{1}, main.marks);
    EXPECT_EQ(1, main.shows);
}

TEST(OptionDialog, ADamagedLanguageFileLeavesTheActiveOneAndTellsSo) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    const std::string english = testing::ReadFileBytes(ui::LanguageFile());
    // Read before the sources are damaged. The box has to speak the language that stays active,
    // which is English here.
    const std::string noSetLang = testing::Narrow(ui::Translation().Text(L"noSetLang"));
    ASSERT_FALSE(noSetLang.empty());
    const struct {
        const char* what;
        std::string content;  // empty: the file is removed
    } sources[] = {
        {"damaged", "<?xml version=\"1.0\"?><Language><text key=\"Information\">x</te"},
        {"well formed without texts", "<?xml version=\"1.0\"?><Language/>"},
        {"missing", ""},
    };
    for (const auto& s : sources) {
        // Empty content stands for the missing file. The case well formed without texts shows that
        // it is not enough for the file to parse: without any text it is refused as well.
        if (s.content.empty()) ASSERT_TRUE(::DeleteFileW(ui::LanguageFile(L"chinese.xml").c_str()));
        else ASSERT_TRUE(testing::WriteFileBytes(ui::LanguageFile(L"chinese.xml"), s.content));
        // The case before left the stored choice at 1, so it is set back; otherwise the last check
        // of the loop would hold without the window doing anything.
        SetSystem(keys::languages_set, 0);
        FakeMain main;
        TMainMUI_Option form(&owner, main);
        form.Show();
        BoxRecorder recorder;
        std::vector<BoxLook> looks;
        {
            formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, recorder.Prepare());
            // The list runs its handler inside this call, and the handler waits for the box to be
            // answered, so the looks are complete on the next line.
            Choose(form.ComboBox1, 1);
            looks = recorder.Looks();
        }
        ASSERT_EQ(1u, looks.size()) << s.what;
        EXPECT_EQ(noSetLang, testing::Narrow(looks[0].text)) << s.what;
        EXPECT_EQ(form.Handle(), looks[0].owner) << s.what << ": Chinese: owned by the window";
        EXPECT_EQ(english, testing::ReadFileBytes(ui::LanguageFile())) << s.what;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(ui::LanguageFile(L"default.xml.new").c_str()))
            << s.what << ": the copy is removed";
        ExpectOptionTexts(form, s.what);
        // The stored index and the active file can differ after a failed switch: the index says
        // Chinese while the texts are still English.
        EXPECT_EQ(1, SystemInt(keys::languages_set)) << s.what << ": the choice is still stored";
    }
}

TEST(OptionDialog, AFailedSwitchToEnglishShowsATaskModalBoxWithoutOwner) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    owner.Show();
    // Chinese is made active first, so that the switch to index 0 is a real change and an unwanted
    // copy would show in the bytes of the active file.
    UseLanguageFile(L"chinese.xml");
    const std::string active = testing::ReadFileBytes(ui::LanguageFile());
    ASSERT_TRUE(testing::WriteFileBytes(ui::LanguageFile(L"english.xml"), "not xml"));
    BoxRecorder recorder({owner.Handle()});
    std::vector<BoxLook> looks;
    {
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, recorder.Prepare());
        // The function is called directly, without a settings window. It reports the failure by
        // its return value as well as by the box.
        EXPECT_FALSE(ui::SwitchLanguageFile(&owner, 0));
        looks = recorder.Looks();
    }
    ASSERT_EQ(1u, looks.size());
    EXPECT_EQ(ui::Translation().Text(L"noSetLang"), looks[0].text) << "in the active language";
    // A failed switch to English gives a box without an owner, in contrast to the one to Chinese,
    // which belongs to the window. It must disable the owner form all the same, and the next check
    // tests that.
    EXPECT_EQ(nullptr, looks[0].owner);
    EXPECT_FALSE(looks[0].WasEnabled(owner.Handle())) << "task-modal";
    EXPECT_EQ(active, testing::ReadFileBytes(ui::LanguageFile()));
}

// ---------------------------------------------------------------- from the main window

std::wstring ToolsFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\"; }

void WriteOneRecorderScenario() {
    // Describes a single recorder with an empty disc. It has to be written before the main window
    // is built, because the startup scan reads it. The tests expect the name with the vendor's 7
    // letters filled up to 8 and the product's 14 characters up to 16, which gives the blanks
    // inside and at the end.
    ASSERT_TRUE(testing::WriteFileBytes(ToolsFolder() + L"cdrecord.scenario",
                                        "[device 1,0,0]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\n"
                                        "cd-speed = 40\ndvd-speed = 8\nprofiles = DVD+R, DVD-ROM, CD-R, CD-ROM\n"
                                        "current = DVD+R\ndisk-status = empty\n"));
}

void ExpectMainTexts(ui::TMainMUI_Form1& form, const char* language) {
    ui::Translation texts;
    for (const auto& k : {std::pair<forms::TMenuItem*, const wchar_t*>{&form.Option1, L"bopt"},
                          {&form.Chinese1, L"Chinese"}, {&form.File1, L"bfile"}, {&form.Language1, L"Lang_select"}})
        EXPECT_EQ(forms::ThroughCodePage(texts.Text(k.second)), k.first->Caption()) << language;
    EXPECT_EQ(texts.Text(L"bexi"), form.Exit2.Caption()) << language;
    EXPECT_EQ(texts.Text(L"chapter"), form.TntListView1.ColumnCaption(0)) << language;
    EXPECT_EQ(texts.Text(L"status"), form.TntStatusBar1.PanelText(0)) << language;
}

TEST(OptionDialogFromMain, NothingOpensWhileTheStartupScanRunsAndTheScansRecordersAfterwards) {
    RUN_IN_INSTALL_COPY();
    Session session;
    WriteOneRecorderScenario();
    ui::TMainMUI_Form1 form;
    form.Show();
    std::vector<std::wstring> entries;
    // Clicking Option1 does not return while the settings window is open, so this answer runs from
    // a timer inside the modal loop. It notes the entries first and then cancels, which lets the
    // click return.
    uitest::ModalAnswerer answerer(L"TMainMUI_Option", [&](forms::TForm& f) {
        auto& option = dynamic_cast<TMainMUI_Option&>(f);
        entries.clear();
        for (int i = 0; i < option.TntComboBox1.Count(); ++i) entries.push_back(option.TntComboBox1.Item(i));
        option.TntButton4.Click();
    });
    // The check is needed because the test means something only while the scan still runs; a scan
    // already finished would let the window open.
    ASSERT_FALSE(form.Recorders().StartupScanDone());
    form.Option1.Click();
    const int width = form.TntStatusBar1.Width();
    ::SendMessageW(form.TntStatusBar1.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(width - 5, 5));
    // Both ways are tried, the menu and the right end of the status bar. A window that opened
    // would have held up its call until it was answered, so the count is already final here.
    EXPECT_EQ(0, answerer.Answered()) << "the scan is choosing the recorder";
    EXPECT_EQ(nullptr, formstest::FindVisibleWindow(::GetCurrentProcessId(), L"TMainMUI_Option"));

    // The scan must be done and its own window gone before the menu opens the settings.
    ASSERT_TRUE(uitest::PumpUntil([&] { return form.Recorders().StartupScanDone() && !form.ScanForm(); }));
    form.Option1.Click();
    EXPECT_EQ(1, answerer.Answered());
    std::vector<std::wstring> expected;
    // The expected texts are built from the devices the main window found, with the same function
    // that serves the list, so the drive letter need not be written into the test.
    for (const ui::RecorderEntry& e : ui::RecorderEntries(form.Recorders().Devices()))
        expected.push_back(forms::ToWide(e.text));
    ASSERT_EQ(1u, expected.size());
    EXPECT_EQ(expected, entries) << "the scan's recorders";
    // The shown text begins with the name of the recorder that the main window has chosen; only
    // the drive letter may follow.
    EXPECT_EQ(0u, expected[0].find(form.Recorders().RecorderName()));
}

TEST(OptionDialogFromMain, OnlyTheRightEndOfTheStatusBarOpensTheWindow) {
    RUN_IN_INSTALL_COPY();
    Session session;
    WriteOneRecorderScenario();
    ui::TMainMUI_Form1 form;
    form.Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return form.Recorders().StartupScanDone() && !form.ScanForm(); }));
    uitest::ModalAnswerer answerer(L"TMainMUI_Option", [](forms::TForm& f) {
        dynamic_cast<TMainMUI_Option&>(f).TntButton4.Click();
    });
    const int width = form.TntStatusBar1.Width();
    // The last column that does not open the window. With a bar 600 wide and a panel 2 of 200 it
    // is 600 - 200 - 120 = 280, so a press at 280 does nothing and one at 281 opens the settings.
    const int edge = width - form.TntStatusBar1.PanelWidth(2) - 120;
    // The cases lie directly on both sides of the edge and near the ends of the bar, and they use
    // all three mouse buttons, since the place decides and not the button.
    const struct {
        int x;
        UINT message;
        bool opens;
    } cases[] = {
        {edge, WM_LBUTTONDOWN, false},    {edge + 1, WM_LBUTTONDOWN, true}, {width - 1, WM_LBUTTONDOWN, true},
        {edge + 1, WM_RBUTTONDOWN, true}, {width - 2, WM_MBUTTONDOWN, true}, {5, WM_LBUTTONDOWN, false},
        {edge - 50, WM_RBUTTONDOWN, false},
    };
    for (const auto& c : cases) {
        // The answerer keeps counting over all the cases, so each one is judged by the difference:
        // 1 if the window opened, 0 if not.
        const int before = answerer.Answered();
        ::SendMessageW(form.TntStatusBar1.Handle(), c.message, 0, MAKELPARAM(c.x, 5));
        if (c.message == WM_LBUTTONDOWN)
            ::SendMessageW(form.TntStatusBar1.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, 5));
        EXPECT_EQ(c.opens ? 1 : 0, answerer.Answered() - before) << c.x << " " << c.message;
    }
}

TEST(OptionDialogFromMain, TheLanguageMenuRecaptionsTheMainWindowAndMovesTheMarks) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ui::TMainMUI_Form1 form;
    form.Show();
    ExpectMainTexts(form, "english");
    const std::string chinese = testing::ReadFileBytes(ui::LanguageFile(L"chinese.xml"));
    const std::string english = testing::ReadFileBytes(ui::LanguageFile(L"english.xml"));
    // The menu switches without opening the settings window for the user, so no answerer is needed
    // here.
    form.Chinese1.Click();
    EXPECT_EQ(chinese, testing::ReadFileBytes(ui::LanguageFile()));
    EXPECT_EQ(1, SystemInt(keys::languages_set));
    EXPECT_TRUE(form.Chinese1.Checked());
    EXPECT_FALSE(form.English1.Checked());
    ExpectMainTexts(form, "chinese");
    // The main window is disabled during the switch, and if it stayed so the user could no longer
    // reach it.
    EXPECT_TRUE(::IsWindowEnabled(form.Handle())) << "enabled again";
    // Chosen again: copied again, nothing else changes.
    form.English1.Click();
    form.English1.Click();
    EXPECT_EQ(english, testing::ReadFileBytes(ui::LanguageFile()));
    EXPECT_EQ(0, SystemInt(keys::languages_set));
    EXPECT_FALSE(form.Chinese1.Checked());
    EXPECT_TRUE(form.English1.Checked());
    ExpectMainTexts(form, "english");
    // Three switches have run by now, and none may leave its intermediate copy.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(ui::LanguageFile(L"default.xml.new").c_str()));
}

TEST(OptionDialogFromMain, ADamagedChineseFileKeepsTheEnglishTextsWithTheBoxOverTheDisabledWindow) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ASSERT_TRUE(testing::WriteFileBytes(ui::LanguageFile(L"chinese.xml"), "\xFF\xFE<La"));
    const std::string english = testing::ReadFileBytes(ui::LanguageFile());
    ui::TMainMUI_Form1 form;
    form.Show();
    BoxRecorder recorder({form.Handle()});
    std::vector<BoxLook> looks;
    {
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, recorder.Prepare());
        // The click waits for the box, so the watcher is set up first, as in the tests of the
        // settings window.
        form.Chinese1.Click();
        looks = recorder.Looks();
    }
    ASSERT_EQ(1u, looks.size());
    EXPECT_EQ(ui::Translation().Text(L"noSetLang"), looks[0].text);
    EXPECT_NE(nullptr, looks[0].owner);
    // The owner is neither missing nor the main window: the menu makes the switch through a
    // settings window that is not shown.
    EXPECT_NE(form.Handle(), looks[0].owner) << "owned by the hidden settings window";
    EXPECT_FALSE(looks[0].WasEnabled(form.Handle())) << "the main window is off meanwhile";
    EXPECT_EQ(english, testing::ReadFileBytes(ui::LanguageFile()));
    ExpectMainTexts(form, "english");
    EXPECT_EQ(1, SystemInt(keys::languages_set)) << "stored all the same";
    // The mark follows the stored choice and not the texts. After the failure the menu marks
    // Chinese while the captions are still English.
    EXPECT_TRUE(form.Chinese1.Checked());
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
}

TEST(OptionDialogFromMain, TheWindowsLanguageAndOkRecaptionTheMainWindow) {
    RUN_IN_INSTALL_COPY();
    Session session;
    WriteOneRecorderScenario();
    ui::TMainMUI_Form1 form;
    form.Show();
    ASSERT_TRUE(uitest::PumpUntil([&] { return form.Recorders().StartupScanDone() && !form.ScanForm(); }));
    bool chineseInWindow = false;
    // Switches the language in the open window, notes whether its OK button already has the new
    // text, and then confirms. The comparison is made before the click, while the window is still
    // open.
    uitest::ModalAnswerer answerer(L"TMainMUI_Option", [&](forms::TForm& f) {
        auto& option = dynamic_cast<TMainMUI_Option&>(f);
        Choose(option.ComboBox1, 1);
        chineseInWindow = option.TntButton3.Caption() == ui::Translation().Text(L"gp_ok");
        option.TntButton3.Click();
    });
    form.Option1.Click();
    // The menu click returned after the settings window had closed, so the answer has run in full
    // and the main window has had its new texts and marks set.
    ASSERT_EQ(1, answerer.Answered());
    ASSERT_EQ(testing::ReadFileBytes(ui::LanguageFile(L"chinese.xml")), testing::ReadFileBytes(ui::LanguageFile()));
    EXPECT_TRUE(chineseInWindow);
    EXPECT_TRUE(form.Chinese1.Checked());
    EXPECT_FALSE(form.English1.Checked());
    ExpectMainTexts(form, "chinese");
    // The scan's recorder was the entry selected in the window, and OK stored its bare name with
    // the blanks but without the drive letter.
    EXPECT_EQ(L"PLEXTOR DVDR   PX-760A  ", App(keys::DVD_Device)) << "the scan's recorder, chosen in the window";
}

}  // namespace
