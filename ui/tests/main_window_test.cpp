// The main window built in the test's own process, in a copy of the install
// tree, with the real settings and translation components.
#include "fake_converter.h"
#include "test_rows.h"
#include "ui_session.h"
#include "forms/tests/dialog_watcher.h"
#include "forms/tests/window_finder.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugCreate.h"
#include "framework/PlugLoader.h"
#include "interfaces/I_QUORIX.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "settings/Settings.h"
#include "ui/AppPaths.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/Translation.h"
#include "ui/Unit1_ScanDVD.h"
#include "win/Handle.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

using ui::TMainMUI_Form1;
namespace keys = settings::keys;

using uitest::Session;

void SetAppSetting(const settings::Key& key, const std::wstring& value) {
    settings::AppSettings s;
    s.SetText(key, value);
    s.Save();
}

std::wstring AppSetting(const settings::Key& key) { return settings::AppSettings().Text(key); }

void SetBitrate(int32_t kbps) {
    settings::SystemSettings s;
    s.SetBitrate(kbps);
    s.Save();
}

void SetLanguageChoice(int32_t value) {
    settings::SystemSettings s;
    s.SetLanguageChoice(value);
    s.Save();
}

TEST(MainWindow, FirstRunWritesExactlyTheFourFirstRunValuesAndTheNextStartNone) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const struct {
        const settings::Key& key;
        const wchar_t* value;
    } kept[] = {{keys::AutoShutdown, L"0"}, {keys::Disk_Title, L"MY DISC"}, {keys::NTSC_PAL, L"2"},
                {keys::DVD_Device, L"Some Recorder"}, {keys::speed, L"8"}};
    for (const auto& k : kept) SetAppSetting(k.key, k.value);
    SetAppSetting(keys::BackGroundvalue, L"0");
    SetAppSetting(keys::DVDBackGround, L"D:\\elsewhere.bmp");
    SetAppSetting(keys::Out_pth_HD, L"E:\\Music");
    SetAppSetting(keys::BurnToHD, L"1");
    SetAppSetting(keys::CheckNext, L"1");
    {
        TMainMUI_Form1 form;
    }
    EXPECT_EQ(L"1", AppSetting(keys::BackGroundvalue));
    EXPECT_EQ(ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\DefBMP\\background.bmp", AppSetting(keys::DVDBackGround));
    EXPECT_EQ(ModuleFolder(), AppSetting(keys::Out_pth_HD));
    EXPECT_EQ(L"0", AppSetting(keys::BurnToHD));
    EXPECT_EQ(L"0", AppSetting(keys::CheckNext)) << "written at every start";
    for (const auto& k : kept) EXPECT_EQ(k.value, AppSetting(k.key)) << testing::Narrow(k.key.name);

    // The next start finds the marker set and leaves the values alone.
    SetAppSetting(keys::DVDBackGround, L"D:\\mine.bmp");
    SetAppSetting(keys::BurnToHD, L"1");
    SetAppSetting(keys::CheckNext, L"1");
    {
        TMainMUI_Form1 form;
    }
    EXPECT_EQ(L"D:\\mine.bmp", AppSetting(keys::DVDBackGround));
    EXPECT_EQ(L"1", AppSetting(keys::BurnToHD));
    EXPECT_EQ(L"0", AppSetting(keys::CheckNext));
}

TEST(MainWindow, ADamagedSettingsFileStartsAsAFirstRunAndIsWrittenAnew) {
    RUN_IN_INSTALL_COPY();
    Session session;
    // Cut off in the middle of the first-run marker.
    const std::string marker = testing::Narrow(keys::BackGroundvalue.name);
    ASSERT_TRUE(testing::WriteFileBytes(settings::SettingsFilePath(settings::SettingsFile::Application),
                                        "<Settings><" + marker + ">1</" + marker.substr(0, 4)));
    {
        TMainMUI_Form1 form;
        EXPECT_FALSE(form.Autoshutdown1.Checked());
    }
    EXPECT_EQ(L"1", AppSetting(keys::BackGroundvalue));
    EXPECT_EQ(ModuleFolder(), AppSetting(keys::Out_pth_HD));
}

TEST(MainWindow, LeftoverCleanUpDeletesOnlyConvertedAudioAndRemovesOnlyAnEmptiedFolder) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const struct {
        std::vector<const wchar_t*> files;
        std::vector<const wchar_t*> left;
        bool folderStays;
    } cases[] = {
        {{L"0.MP2", L"1.wav", L"notes.txt"}, {L"notes.txt"}, true},
        {{L"0.MP2", L"1.wav"}, {}, false},
        {{L"2.mp2", L"3.Wav", L"list.mp3"}, {L"list.mp3"}, true},
    };
    for (const auto& c : cases) {
        const std::wstring folder = testing::MakeTempFolder(L"leftover") + L"temp";
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
        for (const wchar_t* f : c.files) ASSERT_TRUE(testing::WriteFileBytes(folder + L"\\" + f, "data"));
        SetAppSetting(keys::Out_pth, folder);
        {
            TMainMUI_Form1 form;
        }
        EXPECT_EQ(c.folderStays, ::GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES);
        for (const wchar_t* f : c.files) {
            bool shouldStay = false;
            for (const wchar_t* l : c.left) shouldStay = shouldStay || std::wstring(l) == f;
            EXPECT_EQ(shouldStay, testing::FileExists(folder + L"\\" + f)) << testing::Narrow(f);
        }
        testing::DeleteFolderTree(folder.substr(0, folder.size() - 4));
    }
}

TEST(MainWindow, ALeftoverThatCannotBeDeletedIsReportedAndTheFolderStays) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring folder = testing::MakeTempFolder(L"leftover") + L"temp";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(testing::WriteFileBytes(folder + L"\\0.mp2", "data"));
    ASSERT_TRUE(testing::WriteFileBytes(folder + L"\\1.mp2", "data"));
    // An open file without delete sharing cannot be deleted.
    win::Handle held(::CreateFileW((folder + L"\\0.mp2").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.IsValid());
    SetAppSetting(keys::Out_pth, folder);
    ui::Translation texts;
    {
        formstest::DialogWatcher watcher;
        TMainMUI_Form1 form;
        ASSERT_EQ(1u, watcher.Seen().size());
        EXPECT_EQ(texts.Text(L"DeleteTemp"), watcher.Seen()[0].text);
        EXPECT_EQ(texts.Text(L"Information"), watcher.Seen()[0].caption);
    }
    EXPECT_TRUE(testing::FileExists(folder + L"\\0.mp2"));
    EXPECT_FALSE(testing::FileExists(folder + L"\\1.mp2")) << "the clean-up goes on after a failure";
    held.Reset();
    testing::DeleteFolderTree(folder.substr(0, folder.size() - 4));
}

// The ruler's playing times follow the rate the converter encodes at: a
// stored rate it cannot use (or none) is replaced by 192 kbit/s for both.
TEST(MainWindow, RulerShowsSizesAndThePlayingTimesOfTheRateTheConverterUses) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::vector<std::wstring> at192 = {L"0.0h", L"12.4h", L"24.9h", L"37.3h", L"49.7h", L"62.1h"};
    const struct {
        int32_t stored;
        std::vector<std::wstring> hours;
    } cases[] = {
        {192, at192},
        {128, {L"0.0h", L"18.6h", L"37.3h", L"55.9h", L"74.6h", L"93.2h"}},
        {0, at192},
        {100, at192},
    };
    for (const auto& c : cases) {
        SetBitrate(c.stored);
        TMainMUI_Form1 form;
        for (int k = 0; k < 6; ++k) {
            const forms::TLabel& size = form.RulerSizeLabel(k);
            const forms::TLabel& hours = form.RulerHoursLabel(k);
            EXPECT_EQ(std::to_wstring(k) + L"G", size.Caption());
            EXPECT_EQ(c.hours[k], hours.Caption()) << c.stored << " kbit/s stored, " << k << "G";
            EXPECT_EQ(size.Left(), hours.Left());
            EXPECT_GT(hours.Top(), size.Top());
        }
        for (int i = 0; i < 30; ++i) EXPECT_EQ(L"|", form.RulerTick(i).Caption());
        EXPECT_GT(form.RulerTick(0).Height(), form.RulerTick(1).Height()) << "every fifth tick is larger";
    }
}

TEST(MainWindow, WindowRefusesWidth610OrHeight380AndRaisesSmallerSizes) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    form.Show();
    const struct {
        int width, height, expectWidth, expectHeight;
    } cases[] = {
        {700, 500, 700, 500}, {610, 450, 700, 500}, {650, 380, 700, 500},
        {600, 450, 610, 450}, {650, 300, 650, 380}, {100, 100, 610, 380},
    };
    for (const auto& c : cases) {
        ::SetWindowPos(form.Handle(), nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE);
        ::SetWindowPos(form.Handle(), nullptr, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOMOVE);
        RECT r;
        ::GetWindowRect(form.Handle(), &r);
        EXPECT_EQ(c.expectWidth, r.right - r.left) << c.width << " x " << c.height;
        EXPECT_EQ(c.expectHeight, r.bottom - r.top) << c.width << " x " << c.height;
    }
}

TEST(MainWindow, ResizeKeepsColumnAndPanelProportionsAndTheRulerUnderTheGauge) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    const int designedClient = form.ClientWidth();
    const int designedBar = form.TntStatusBar1.Width();
    form.Show();
    form.SetClientSize(1000, 600);
    ASSERT_EQ(1000, form.ClientWidth());
    const int widths[] = {56, 200, 200, 80, 220};
    EXPECT_EQ(56, form.TntListView1.ColumnWidth(0)) << "the number column keeps its width";
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(static_cast<int>(1000 * (double(widths[c]) / designedClient)), form.TntListView1.ColumnWidth(c))
            << "column " << c;
    const int bar = form.TntStatusBar1.Width();
    EXPECT_EQ(1002, bar);
    const int panels[] = {100, 360, 200};
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(static_cast<int>(bar * (double(panels[p]) / designedBar)), form.TntStatusBar1.PanelWidth(p));

    EXPECT_EQ(1002, form.TntListView1.Width());
    EXPECT_EQ(form.Height() - 218, form.TntListView1.Height());
    EXPECT_EQ(form.TntListView1.Height() - 20, form.CGauge2.Top());
    EXPECT_EQ(0, (form.CGauge2.Width() - 13) % 30) << "a multiple of the tick count, plus 13";
    EXPECT_EQ((1002 - 223) / 30 * 30 + 13, form.CGauge2.Width());
    const int gaugeBottom = form.CGauge2.Top() + form.CGauge2.Height();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(gaugeBottom, form.RulerTick(i).Top() + form.RulerTick(i).Height()) << i;
    EXPECT_EQ(form.CGauge2.Left() - 1, form.RulerTick(0).Left());
    EXPECT_GT(form.RulerTick(29).Left(), form.CGauge2.Left() + form.CGauge2.Width() * 9 / 10)
        << "the ticks spread over the gauge";
}

// Every caption of the main window, with whether it keeps UTF-16 or goes through the code page.
struct CaptionCheck {
    const char* what;
    std::function<std::wstring(TMainMUI_Form1&)> get;
    const wchar_t* key;
    bool codePage;
};

std::vector<CaptionCheck> MainCaptions() {
    std::vector<CaptionCheck> checks;
    const struct {
        const char* what;
        forms::TMenuItem TMainMUI_Form1::*member;
        const wchar_t* key;
        bool codePage;
    } items[] = {
        {"File1", &TMainMUI_Form1::File1, L"bfile", true},
        {"Setting1", &TMainMUI_Form1::Setting1, L"Setting", true},
        {"Help2", &TMainMUI_Form1::Help2, L"gp_help", true},
        {"PopAddFile", &TMainMUI_Form1::PopAddFile, L"badd", true},
        {"PopAddFolder", &TMainMUI_Form1::PopAddFolder, L"AddFolder", true},
        {"PopAdd", &TMainMUI_Form1::PopAdd, L"add", true},
        {"popdel", &TMainMUI_Form1::popdel, L"bdel", true},
        {"PopDown", &TMainMUI_Form1::PopDown, L"Down", true},
        {"PopUp", &TMainMUI_Form1::PopUp, L"Up", true},
        {"popClear", &TMainMUI_Form1::popClear, L"bcle", true},
        {"Option1", &TMainMUI_Form1::Option1, L"bopt", true},
        {"Autoshutdown1", &TMainMUI_Form1::Autoshutdown1, L"AutoShoutDown", true},
        {"Language1", &TMainMUI_Form1::Language1, L"Lang_select", true},
        {"Chinese1", &TMainMUI_Form1::Chinese1, L"Chinese", true},
        {"English1", &TMainMUI_Form1::English1, L"English", true},
        {"ConvetBurner1", &TMainMUI_Form1::ConvetBurner1, L"Burn", true},
        {"Burner1", &TMainMUI_Form1::Burner1, L"bsta", true},
        {"Pause1", &TMainMUI_Form1::Pause1, L"pause", true},
        {"Contuine1", &TMainMUI_Form1::Contuine1, L"Continue", true},
        {"Stop1", &TMainMUI_Form1::Stop1, L"stop", true},
        {"About2", &TMainMUI_Form1::About2, L"babo", true},
    };
    for (const auto& i : items) {
        auto member = i.member;
        checks.push_back({i.what, [member](TMainMUI_Form1& f) { return (f.*member).Caption(); }, i.key, i.codePage});
    }
    const struct {
        const char* what;
        forms::TTntMenuItem TMainMUI_Form1::*member;
        const wchar_t* key;
    } tntItems[] = {
        {"Help3", &TMainMUI_Form1::Help3, L"gp_help"},
        {"AddFile2", &TMainMUI_Form1::AddFile2, L"badd"},
        {"AddFolder2", &TMainMUI_Form1::AddFolder2, L"AddFolder"},
        {"Delete2", &TMainMUI_Form1::Delete2, L"bdel"},
        {"Clear2", &TMainMUI_Form1::Clear2, L"bcle"},
        {"ConvertBurn2", &TMainMUI_Form1::ConvertBurn2, L"Convert_Burn"},
        {"Saveconvertlist1", &TMainMUI_Form1::Saveconvertlist1, L"bsav"},
        {"Openconvertlist2", &TMainMUI_Form1::Openconvertlist2, L"bope"},
        {"Exit2", &TMainMUI_Form1::Exit2, L"bexi"},
        {"Visittheweb1", &TMainMUI_Form1::Visittheweb1, L"bweb"},
    };
    for (const auto& i : tntItems) {
        auto member = i.member;
        checks.push_back({i.what, [member](TMainMUI_Form1& f) { return (f.*member).Caption(); }, i.key, false});
    }
    checks.push_back({"status panel 0", [](TMainMUI_Form1& f) { return f.TntStatusBar1.PanelText(0); }, L"status", false});
    checks.push_back({"TntStaticText1", [](TMainMUI_Form1& f) { return f.TntStaticText1.Caption(); }, L"DVD_capacity", false});
    const wchar_t* columns[] = {L"chapter", L"filename", L"Title", L"size2", L"status"};
    for (int c = 0; c < 5; ++c)
        checks.push_back({"column", [c](TMainMUI_Form1& f) { return f.TntListView1.ColumnCaption(c); }, columns[c], false});
    return checks;
}

void ExpectCaptionsOf(TMainMUI_Form1& form, const char* language) {
    ui::Translation texts;
    for (const CaptionCheck& c : MainCaptions()) {
        const std::wstring text = texts.Text(c.key);
        ASSERT_FALSE(text.empty()) << language << ": no text for " << testing::Narrow(c.key);
        EXPECT_EQ(c.codePage ? forms::ThroughCodePage(text) : text, c.get(form)) << language << ": " << c.what;
    }
    EXPECT_EQ(forms::ThroughCodePage(AppSetting(keys::SoftwareName)), form.Caption());
    EXPECT_EQ(AppSetting(keys::Status), form.TntStatusBar1.PanelText(1));
}

TEST(MainWindow, EveryCaptionComesFromTheLanguageFileAndSwitchingFilesRecaptionsThem) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    ExpectCaptionsOf(form, "english");
    EXPECT_EQ(L"Recorder:", form.TntStatusBar1.PanelText(2));

    ASSERT_TRUE(::CopyFileW(ui::LanguageFile(L"chinese.xml").c_str(), ui::LanguageFile().c_str(), FALSE));
    form.ApplyMainTexts();
    ExpectCaptionsOf(form, "chinese");
    // Under the Western code page the code-page captions lose the Chinese characters.
    EXPECT_NE(std::wstring::npos, form.File1.Caption().find(L'?'));
    EXPECT_EQ(std::wstring::npos, form.Exit2.Caption().find(L'?'));
}

TEST(MainWindow, LanguageMarksFollowTheLanguageSetting) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const struct {
        int32_t value;
        bool chinese, english;
    } cases[] = {{0, false, true}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        SetLanguageChoice(c.value);
        TMainMUI_Form1 form;
        EXPECT_EQ(c.chinese, form.Chinese1.Checked()) << c.value;
        EXPECT_EQ(c.english, form.English1.Checked()) << c.value;
    }
}

TEST(MainWindow, StartsWithTheScanWaitWindowTheCommandsOffAndTheScanTimerOn) {
    RUN_IN_INSTALL_COPY();
    Session session;
    SetAppSetting(keys::AutoShutdown, L"1");
    TMainMUI_Form1 form;
    ASSERT_TRUE(form.ScanForm());
    EXPECT_TRUE(::IsWindowVisible(form.ScanForm()->Handle()));
    EXPECT_EQ(form.Handle(), ::GetWindow(form.ScanForm()->Handle(), GW_OWNER));
    ui::Translation texts;
    EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"ScanDevice")), form.ScanForm()->Caption());
    EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"ScanDevice2")), form.ScanForm()->StaticText1.Caption());
    for (forms::TToolButton* b : {&form.ToolButton1, &form.ToolButton2, &form.ToolButton4, &form.ToolButton5,
                                  &form.ToolButton12, &form.ToolButton9, &form.ToolButton16, &form.ToolButton18})
        EXPECT_FALSE(b->Enabled());
    for (forms::TMenuItem* m : {&form.File1, &form.popdel, &form.popClear, &form.PopDown, &form.PopUp, &form.PopAdd})
        EXPECT_FALSE(m->Enabled()) << testing::Narrow(m->Caption());
    EXPECT_TRUE(form.Setting1.Enabled());
    EXPECT_TRUE(form.SearchEquipTimer.Enabled());
    EXPECT_EQ(100u, form.SearchEquipTimer.Interval());
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_TRUE(form.Autoshutdown1.Checked());
    EXPECT_FALSE(form.Pause1.Enabled());
    EXPECT_FALSE(form.Contuine1.Enabled());
    EXPECT_FALSE(form.Stop1.Enabled());
    EXPECT_EQ(6, form.ToolButton16.ImageIndex());
    EXPECT_EQ(10, form.ImageList1.Count()) << "tool-bar pictures 0 to 9";
    EXPECT_EQ(form.TntListView1.Handle(), form.CGauge1.Parent()->Handle()) << "the row gauge lives in the list";
    EXPECT_FALSE(form.CGauge1.Visible());
    EXPECT_TRUE(::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

using uitest::AddRows;

TEST(MainWindow, RowGaugeCoversTheStatusCellOfTheConvertedRowOnlyWhileConverting) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    AddRows(form.Rows(), 3);
    ui::ConversionJob& job = form.Job();
    job.Begin(3);
    job.RowFinished();
    form.PlaceRowGauge();
    EXPECT_FALSE(form.CGauge1.Visible()) << "no conversion runs yet";

    job.OnFileStart(0, L"", 0, 0, 0, 0);
    ASSERT_TRUE(job.Converting());
    form.PlaceRowGauge();
    ASSERT_TRUE(form.CGauge1.Visible());
    RECT row = form.TntListView1.ItemRect(1);
    int left = row.left;
    for (int c = 0; c < 4; ++c) left += form.TntListView1.ColumnWidth(c);
    EXPECT_EQ(left, form.CGauge1.Left());
    EXPECT_EQ(form.TntListView1.ColumnWidth(4), form.CGauge1.Width());
    EXPECT_EQ(row.top + 1, form.CGauge1.Top());
    EXPECT_EQ(row.bottom - row.top - 2, form.CGauge1.Height());

    form.Rows().Clear();
    form.PlaceRowGauge();
    EXPECT_FALSE(form.CGauge1.Visible()) << "an empty list shows no gauge, even while converting";
    form.Timer1.SetEnabled(false);
}

TEST(MainWindow, TheListShowsTheModelsRowsAndFollowsItsChanges) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    AddRows(form.Rows(), 5);
    ASSERT_EQ(5, form.TntListView1.Count());
    EXPECT_EQ(L"3", form.TntListView1.ItemCaption(3));
    const wchar_t* row4[] = {L"song4.mp3", L"--------", L"00:01:00", L"Ready"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(row4[c], form.TntListView1.SubItem(4, c)) << c;
    form.Rows().SetStatus(2, u"done");
    EXPECT_EQ(L"done", form.TntListView1.SubItem(2, 3));
    form.Rows().Remove({1, 3});
    ASSERT_EQ(3, form.TntListView1.Count());
    const wchar_t* names[] = {L"song0.mp3", L"song2.mp3", L"song4.mp3"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(std::to_wstring(r), form.TntListView1.ItemCaption(r)) << "numbered again";
        EXPECT_EQ(names[r], form.TntListView1.SubItem(r, 0));
    }
    form.Rows().Clear();
    EXPECT_EQ(0, form.TntListView1.Count());
}

TEST(MainWindow, MessagesFrom1025UpGoToTheConversionProxyWhileThereIsOne) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    uitest::RecordingProxy proxy;
    EXPECT_EQ(0, ::SendMessageW(form.Handle(), 1025, 0, 0)) << "no proxy: the window's own answer";
    form.Job().AttachConverter(&proxy);
    EXPECT_EQ(1, ::SendMessageW(form.Handle(), 1025, 0, 0)) << "the heartbeat gets the proxy's 1";
    EXPECT_EQ(0, ::SendMessageW(form.Handle(), 1034, 0, 0));
    ::SendMessageW(form.Handle(), 1024, 0, 0);
    ::SendMessageW(form.Handle(), WM_NULL, 0, 0);
    form.Job().ReleaseConverter();
    ::SendMessageW(form.Handle(), 1025, 0, 0);
    EXPECT_EQ((std::vector<uint32_t>{1025, 1034}), proxy.messages);
    EXPECT_EQ(1, proxy.releases);
}

TEST(MainWindow, ConversionEventsShowInTheListTheStatusBarAndTheJobButton) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1 form;
    AddRows(form.Rows(), 6);
    ui::ConversionJob& job = form.Job();
    job.Begin(6);
    EXPECT_EQ(8, form.ToolButton16.ImageIndex()) << "running";
    for (int i = 0; i < 4; ++i) job.RowFinished();
    I_TransmuteEvent& sink = job;
    sink.OnGettingInfo(0);
    EXPECT_EQ(L"Getting Info ... ", form.TntListView1.SubItem(4, 3));
    EXPECT_EQ(L"Waiting", form.TntListView1.SubItem(3, 3));
    EXPECT_TRUE(sink.OnFileInfo(0, 0x2B, 1));
    EXPECT_EQ(L"4 song4.mp3", form.TntStatusBar1.PanelText(1)) << "the file name stands in for a missing title";
    EXPECT_EQ(L"done", form.TntListView1.SubItem(3, 3));
    sink.OnFileStart(0, L"", 0, 0, 0, 0);
    EXPECT_TRUE(form.Timer1.Enabled()) << "the progress poll runs";
    EXPECT_TRUE(form.CGauge1.Visible());
    form.Timer1.SetEnabled(false);
    sink.OnFailed(0, 3);
    EXPECT_EQ(L"Failed", form.TntListView1.SubItem(4, 3));
    EXPECT_EQ(6, form.ToolButton16.ImageIndex()) << "idle again";
}

TEST(MainWindow, ExitClosesTheMainWindowAndEndsTheMessageLoop) {
    RUN_IN_INSTALL_COPY();
    Session session;
    TMainMUI_Form1* form = session.app.CreateForm<TMainMUI_Form1>();
    ASSERT_EQ(form, session.app.MainForm());
    form->Exit2.Click();
    EXPECT_FALSE(session.app.Terminated()) << "the File menu is off while the recorders are scanned";
    form->SetCommandControls(true);  // as the end of the scan does
    form->Exit2.Click();
    EXPECT_TRUE(session.app.Terminated());
    session.app.DestroyMainForm();
}

// ---------------------------------------------------------------- Run

// Runs the component "QUORIX" of the install copy's library on this thread.
bool RunQuorix() {
    win::Library library((ModuleFolder() + L"QUORIX_dll.dll").c_str());
    if (!library) return false;
    I_Plug* component = CreateModule("QUORIX");
    if (!component) return false;
    auto* quorix = static_cast<I_QUORIX*>(component);
    const bool result = quorix->Run(nullptr);
    quorix->Release();
    return result;
}

HWND FindMainWindowOfThisProcess() { return formstest::FindVisibleWindow(::GetCurrentProcessId(), L"TMainMUI_Form1"); }

TEST(Run, ShowsTheExceptionOfTheMainWindowsConstructionAndReturnsTrue) {
    RUN_IN_INSTALL_COPY();
    {
        Session session;  // only to write the setting
        SetAppSetting(keys::BackGroundvalue, L"abc");
    }
    formstest::DialogWatcher watcher;
    EXPECT_TRUE(RunQuorix());
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"Sonorvane", watcher.Seen()[0].caption);
    EXPECT_EQ(L"'abc' is not a valid integer value", watcher.Seen()[0].text);
    EXPECT_EQ(nullptr, FindMainWindowOfThisProcess());
    EXPECT_EQ(nullptr, ::GetModuleHandleW(L"SaveOptionXml.dll")) << "the plug-ins are freed";
}

TEST(Run, ClosingTheMainWindowEndsRunAndFreesThePlugIns) {
    RUN_IN_INSTALL_COPY();
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        for (int i = 0; i < 500 && !closed; ++i) {
            if (HWND main = FindMainWindowOfThisProcess()) {
                ::PostMessageW(main, WM_CLOSE, 0, 0);
                closed = true;
            }
            ::Sleep(20);
        }
    });
    const bool result = RunQuorix();
    closer.join();
    EXPECT_TRUE(closed) << "the main window never appeared";
    EXPECT_TRUE(result);
    EXPECT_EQ(nullptr, FindMainWindowOfThisProcess());
    EXPECT_EQ(nullptr, ::GetModuleHandleW(L"MultiLang.dll"));
    EXPECT_EQ(nullptr, ::GetModuleHandleW(L"SaveOptionXml.dll"));
}

}  // namespace

namespace {

std::wstring ToolsFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\"; }

TEST(MainWindow, TheStartupScanEndsWithTheRecorderInTheStatusBarAndTheCommandsOn) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ASSERT_TRUE(testing::WriteFileBytes(ToolsFolder() + L"cdrecord.scenario",
                                        "[device 1,0,0]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\n"
                                        "cd-speed = 40\ndvd-speed = 8\nprofiles = DVD+R, DVD-ROM, CD-R, CD-ROM\n"
                                        "current = DVD+R\ndisk-status = empty\n"));
    TMainMUI_Form1 form;
    form.Show();
    EXPECT_FALSE(form.Burner1.Enabled()) << "no job starts during the scan";
    ASSERT_TRUE(uitest::PumpUntil([&] { return form.Recorders().StartupScanDone() && !form.ScanForm(); }));
    EXPECT_FALSE(form.SearchEquipTimer.Enabled());
    EXPECT_EQ(L"Recorder: PLEXTOR DVDR   PX-760A  ", form.TntStatusBar1.PanelText(2));
    for (forms::TToolButton* b : {&form.ToolButton1, &form.ToolButton2, &form.ToolButton16, &form.ToolButton18})
        EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(form.File1.Enabled() && form.PopAdd.Enabled() && form.Burner1.Enabled());
    EXPECT_EQ(L"PLEXTOR DVDR   PX-760A  ", AppSetting(keys::DVD_Device));
}

TEST(MainWindow, WithoutARecorderTheScanAsksAndOffersTheHardDiskDialog) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ::DeleteFileW((ToolsFolder() + L"cdrecord.scenario").c_str());
    TMainMUI_Form1 form;
    form.Show();
    formstest::DialogWatcher watcher(IDYES);
    ASSERT_TRUE(uitest::PumpUntil([&] { return form.Recorders().StartupScanDone() && !form.ScanForm(); }));
    ASSERT_TRUE(watcher.WaitFor(1, 5000));
    EXPECT_EQ(ui::Translation().Text(L"NoScanDevice"), watcher.Seen()[0].text);
    EXPECT_EQ(L"Recorder: NoFoundDevice", form.TntStatusBar1.PanelText(2));
    EXPECT_TRUE(form.ToolButton1.Enabled());
    HWND dialog = formstest::FindVisibleWindow(::GetCurrentProcessId(), L"TForm1_Output_HD");
    ASSERT_NE(nullptr, dialog) << "the hard-disk dialog is shown modeless";
    EXPECT_EQ(form.Handle(), ::GetWindow(dialog, GW_OWNER));
}

}  // namespace
