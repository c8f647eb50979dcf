// Whole jobs through the main window's controls, built in the test's own
// process in a copy of the install tree, with the real conversion proxy,
// host and converter, the authoring component with the authoring tool's
// stand-in, and the burning component with the recorder stand-ins. Sources
// are made by ffmpeg, so that every format the list takes is converted.
#include "forms/tests/dialog_input.h"
#include "forms/tests/dialog_watcher.h"
#include "forms/tests/window_finder.h"
#include "framework/ModuleFolder.h"
#include "outside/player/PlayerIds.h"
#include "settings/Settings.h"
#include "test_audio_files.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "testing/linux_tool.h"
#include "ui/AudioListFile.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/Translation.h"
#include "ui/Unit1_BurnComplete.h"
#include "ui/Unit1_Output_HD.h"
#include "modal_answerer.h"
#include "ui_session.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using ui::JobState;
using ui::TMainMUI_Form1;
namespace keys = settings::keys;

constexpr wchar_t kWorkRoot[] = L"C:\\DO3Zurarer";

// A setting as a user leaves it: over the values of the first run, which
// would otherwise replace it when the window starts.
void SetAppSetting(const settings::Key& key, const std::wstring& value) {
    settings::AppSettings s;
    if (s.FirstRunPending()) s.WriteFirstRunValues();
    s.SetText(key, value);
    s.Save();
}

std::wstring ToolsFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\"; }

std::string Writer(const char* address, const char* current, const char* status) {
    const std::string copy = testing::Narrow(ModuleFolder());
    return std::string("[device ") + address + "]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\n"
           "cd-speed = 40\ndvd-speed = 8\nprofiles = DVD+R, DVD-ROM, CD-R, CD-ROM\ncurrent = " + current +
           "\ndisk-status = " + status + "\nsave-image = " + copy + "burned.iso\n";
}
std::string Reader(const char* address) {
    return std::string("[device ") + address + "]\nvendor = HL-DT-ST\nproduct = DVD-ROM GDR8164B\nrevision = 0L06\n"
           "cd-speed = 0\ndvd-speed = 0\nprofiles = DVD-ROM, CD-ROM\ncurrent = none\n";
}
const std::string kNoDrive;

int HostProcesses() {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, L"TransmuteExe.exe") == 0) ++count;
    ::CloseHandle(snapshot);
    return count;
}

// A visible window of another program.
HWND OtherProgramsWindow(const wchar_t* windowClass) {
    HWND found = ::FindWindowW(windowClass, nullptr);
    return found && ::IsWindowVisible(found) ? found : nullptr;
}

// The job's work root is the same for every test of the prefix: each test
// starts without one.
struct FreshWorkRoot {
    FreshWorkRoot() { testing::DeleteFolderTree(std::wstring(kWorkRoot) + L"\\"); }
};

// The scenario is written before the window starts its scan.
struct Scenario {
    explicit Scenario(const std::string& drives) {
        const std::string text = "[general]\nlog = " + testing::Narrow(ModuleFolder()) + "cdrecord.log\n" + drives;
        EXPECT_TRUE(testing::WriteFileBytes(ToolsFolder() + L"cdrecord.scenario", text));
    }
};

// The main window after its start-up scan: without a drive the scan's
// question is answered No.
struct JobWindow : FreshWorkRoot, Scenario {
    explicit JobWindow(const std::string& drives) : Scenario(drives) {
        formstest::DialogWatcher noHardDisk(IDNO);
        form.Show();
        EXPECT_TRUE(uitest::PumpUntil([this] { return form.Recorders().StartupScanDone(); }, 90000)) << "the scan ends";
    }
    TMainMUI_Form1 form;
};

// Which of the job's windows showed, in the order they first did, and the
// most conversion hosts that ran at once.
class Sightings {
public:
    Sightings() : timer_(15, true) {
        timer_.OnTimer = [this] { Look(); };
    }
    // Notes what shows now; the answerers call it before they close a window.
    void Look() {
            for (const wchar_t* cls : {L"TForm1_Output_HD", L"TfmOutpthHDisk", L"TForm1_MuxDVD", L"TForm1_BurnDVD",
                                       L"TfmBurnComplete"}) {
                if (!formstest::FindVisibleWindow(::GetCurrentProcessId(), cls)) continue;
                if (std::find(order.begin(), order.end(), cls) == order.end()) order.push_back(cls);
            }
            mostHosts = std::max(mostHosts, HostProcesses());
            const bool countdown = OtherProgramsWindow(L"SonorvaneShutdown") != nullptr;
            if (countdown && !countdownShown_) ++countdowns;
            countdownShown_ = countdown;
    }
    std::vector<std::wstring> order;
    int mostHosts = 0;
    int countdowns = 0;  // how often the shutdown countdown appeared

private:
    bool countdownShown_ = false;
    forms::TTimer timer_;
};

// Source files of every kind the list takes, two seconds each, made by ffmpeg.
class Sources {
public:
    Sources() : folder_(testing::MakeTempFolder(L"sources")) {}
    ~Sources() { testing::DeleteFolderTree(folder_); }
    // One file `name` made by ffmpeg with `codec` (and `title` as its tag when given).
    std::wstring Make(const std::wstring& name, const std::string& codec, const std::string& title = {}) {
        const std::wstring path = folder_ + name;
        std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                         "sine=frequency=440:duration=2", "-ac", "2", "-c:a", codec};
        if (!title.empty()) {
            argv.insert(argv.end(), {"-metadata", "title=" + title, "-write_id3v1", "1"});
        }
        argv.push_back(testing::UnixPath(path));
        std::string output;
        EXPECT_EQ(0, testing::RunLinuxCommand(argv, 60000, &output)) << output;
        return path;
    }
    std::wstring Wav(const std::wstring& name) {
        EXPECT_TRUE(uitest::WriteWav(folder_ + name, 2000));
        return folder_ + name;
    }
    const std::wstring& folder() const { return folder_; }

private:
    std::wstring folder_;
};

// Dropped on the window, as a user adds them from the file manager.
void AddFiles(TMainMUI_Form1& form, const std::vector<std::wstring>& files) {
    ::SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(formstest::MakeDrop(files)), 0);
    ASSERT_EQ(static_cast<int>(files.size()), form.Rows().Count());
    ASSERT_TRUE(form.ToolButton16.Enabled());
}

std::vector<std::wstring> Statuses(TMainMUI_Form1& form) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < form.TntListView1.Count(); ++row) texts.push_back(form.TntListView1.SubItem(row, 3));
    return texts;
}

std::wstring TextOf(const wchar_t* key) { return ui::Translation().Text(key); }

// A job to the hard disk: the settings name a fresh output folder (ending in
// a backslash, as the first run's does), removed again at the end.
struct HardDiskOutput {
    HardDiskOutput() {
        SetAppSetting(keys::BurnToHD, L"1");
        SetAppSetting(keys::Out_pth_HD, out);
    }
    ~HardDiskOutput() { testing::DeleteFolderTree(out); }
    const std::wstring out = testing::MakeTempFolder(L"out");
};

// Accepts the job's hard-disk folder dialog as it shows it.
uitest::ModalAnswerer AcceptOutputFolder() {
    return uitest::ModalAnswerer(L"TForm1_Output_HD",
                                 [](forms::TForm& f) { dynamic_cast<ui::TForm1_Output_HD&>(f).TntButton1.Click(); });
}

// The idle set that every end of a job leaves.
void ExpectIdle(TMainMUI_Form1& form, const char* what) {
    EXPECT_FALSE(form.Job().Active()) << what;
    EXPECT_EQ(6, form.ToolButton16.ImageIndex()) << what;
    for (forms::TToolButton* b : {&form.ToolButton1, &form.ToolButton2, &form.ToolButton4, &form.ToolButton5,
                                  &form.ToolButton9, &form.ToolButton12, &form.ToolButton16})
        EXPECT_TRUE(b->Enabled()) << what;
    for (forms::TMenuItem* m : std::initializer_list<forms::TMenuItem*>{
             &form.File1, &form.AddFile2, &form.ConvertBurn2, &form.Openconvertlist2, &form.Burner1, &form.popdel,
             &form.PopAdd, &form.ConvetBurner1})
        EXPECT_TRUE(m->Enabled()) << what;
    EXPECT_FALSE(form.ToolButton18.Enabled()) << what;
    for (forms::TMenuItem* m : {&form.Pause1, &form.Contuine1, &form.Stop1}) EXPECT_FALSE(m->Enabled()) << what;
    EXPECT_FALSE(form.Timer1.Enabled()) << what;
    EXPECT_FALSE(form.CGauge1.Visible()) << what;
}

TEST(Job, AHardDiskJobOfFourFormatsEndsInATimeStampedFolderAndTheCompletionWindow) {
    RUN_IN_INSTALL_COPY();
    if (!testing::HaveLinuxTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    uitest::Session session;
    Sources sources;
    const std::vector<std::wstring> files = {sources.Make(L"first.mp3", "libmp3lame", "Sine Title"),
                                             sources.Make(L"second.mp2", "mp2"), sources.Wav(L"third.wav"),
                                             sources.Make(L"fourth.wma", "wmav2")};
    HardDiskOutput output;
    const std::wstring& out = output.out;
    JobWindow w(kNoDrive);
    AddFiles(w.form, files);

    Sightings seen;
    std::vector<std::wstring> converted;
    uitest::ModalAnswerer outputFolder(L"TForm1_Output_HD", [&](forms::TForm& f) {
        seen.Look();
        dynamic_cast<ui::TForm1_Output_HD&>(f).TntButton1.Click();
    });
    uitest::ModalAnswerer authoring(L"TForm1_MuxDVD", [&](forms::TForm&) {
        if (converted.empty()) converted = testing::NamesIn(std::wstring(kWorkRoot) + L"\\temp");
    });
    struct {
        std::wstring items, size, time, date, memo, player, playerStatus;
        std::vector<std::wstring> statusesWhileShown;
    } report;
    const std::wstring listFile = sources.folder() + L"job.AudioList";
    formstest::DialogWatcher saveDialog(IDOK, ::GetCurrentProcessId(), 180000, formstest::TypeFileName(listFile));
    uitest::ModalAnswerer completion(L"TfmBurnComplete", [&](forms::TForm& f) {
        seen.Look();
        auto& c = dynamic_cast<ui::TfmBurnComplete&>(f);
        report.items = c.lblTotalIt.Caption();
        report.size = c.lblTotalSize.Caption();
        report.time = c.lblTotalTime.Caption();
        report.date = c.lblTime.Caption();
        report.memo = c.TntMemo1.Text();
        report.statusesWhileShown = Statuses(w.form);
        c.btnPlay.Click();
        HWND player = nullptr;
        for (int i = 0; i < 500 && !player; ++i, ::Sleep(20))
            player = OtherProgramsWindow(player::kWindowClass);
        if (player) {
            wchar_t text[600] = {};
            ::GetDlgItemTextW(player, player::kPathEditId, text, 599);
            report.player = text;
            ::GetDlgItemTextW(player, player::kStatusId, text, 599);
            report.playerStatus = text;
            ::PostMessageW(player, WM_CLOSE, 0, 0);
        }
        c.btnSaveList.Click();
        c.btnClose.Click();
    });

    w.form.ToolButton16.Click();
    ASSERT_TRUE(uitest::PumpUntil([&] { return !w.form.Job().Active(); }, 240000)) << "the job ends";

    EXPECT_EQ((std::vector<std::wstring>{L"TForm1_Output_HD", L"TForm1_MuxDVD", L"TfmBurnComplete"}), seen.order);
    EXPECT_EQ(1, seen.mostHosts) << "one conversion host at a time";
    EXPECT_EQ((std::vector<std::wstring>{L"0.mp2", L"1.mp2", L"2.mp2", L"3.mp2"}), converted);

    // The result under the output folder, with the tracks in list order and their real lengths.
    std::vector<std::wstring> results = testing::NamesIn(out.substr(0, out.size() - 1));
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(0u, results[0].rfind(L"VIDEO_TS_", 0)) << testing::Narrow(results[0]);
    const std::wstring videoTs = out + results[0] + L"\\VIDEO_TS";
    ASSERT_TRUE(testing::FolderExists(videoTs));
    std::string account;
    for (const std::wstring& name : testing::NamesIn(videoTs)) account += testing::ReadFileBytes(videoTs + L"\\" + name);
    size_t at = 0;
    for (int track = 0; track < 4; ++track) {
        const std::string file = std::to_string(track) + ".mp2";
        at = account.find("scene time 00:00:02:00", at);
        ASSERT_NE(std::string::npos, at) << "track " << track << " plays its two seconds:\n" << account;
        const size_t fileAt = account.find(file, at);
        ASSERT_NE(std::string::npos, fileAt) << account;
        EXPECT_LT(fileAt - at, 80u) << "track " << track << " is " << file << ":\n" << account;
        at = fileAt;
    }

    EXPECT_EQ(L"Items: 4", report.items);
    EXPECT_NE(std::wstring::npos, report.time.find(L"00:00:08")) << testing::Narrow(report.time);
    EXPECT_NE(std::wstring::npos, report.size.find(L"200MB")) << testing::Narrow(report.size);
    EXPECT_EQ(out, report.memo);
    EXPECT_EQ(videoTs + L"\\VIDEO_TS.IFO", report.player) << "the player gets the moved folder's VIDEO_TS.IFO";
    EXPECT_EQ((std::vector<std::wstring>(4, L"done")), report.statusesWhileShown);

    const auto saved = ui::ReadAudioListFile(listFile);
    ASSERT_TRUE(saved.has_value()) << "Save List wrote the job's list";
    ASSERT_EQ(4u, saved->size());
    for (size_t i = 0; i < saved->size(); ++i) {
        EXPECT_EQ(files[i], std::wstring((*saved)[i].path.begin(), (*saved)[i].path.end()));
        EXPECT_EQ(u"done", (*saved)[i].status);
    }

    EXPECT_EQ(0, w.form.Rows().Count()) << "the list is emptied after the report";
    EXPECT_EQ(0, w.form.CGauge2.Progress());
    ExpectIdle(w.form, "after the completion");
    EXPECT_FALSE(testing::FolderExists(kWorkRoot)) << "the work root is gone";
}

// A job to the disc in the second of two drives: the burn window, then the
// report, and the shutdown asked for once its figures are there.
TEST(Job, ABurnJobWritesTheDiscInTheWriterAndAsksForTheShutdownAfterTheReport) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    Sources sources;
    const std::wstring record = sources.folder() + L"shutdown.txt";
    ::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_RECORD", record.c_str());
    ::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_SECONDS", L"1");
    SetAppSetting(keys::AutoShutdown, L"1");
    JobWindow w(Reader("0,0,0") + Writer("1,0,0", "DVD+R", "empty"));
    AddFiles(w.form, {sources.Wav(L"one.wav"), sources.Wav(L"two.wav")});

    Sightings seen;
    struct {
        std::wstring items, memo;
        bool countdownShown = false, playerStarted = false;
    } report;
    uitest::ModalAnswerer completion(L"TfmBurnComplete", [&](forms::TForm& f) {
        seen.Look();
        auto& c = dynamic_cast<ui::TfmBurnComplete&>(f);
        report.items = c.lblTotalIt.Caption();
        report.memo = c.TntMemo1.Text();
        for (int i = 0; i < 250 && !report.countdownShown; ++i, ::Sleep(20)) {
            seen.Look();
            report.countdownShown = OtherProgramsWindow(L"SonorvaneShutdown") != nullptr;
        }
        c.btnPlay.Click();
        ::Sleep(500);
        report.playerStarted = OtherProgramsWindow(player::kWindowClass) != nullptr;
        c.btnClose.Click();
    });
    w.form.ToolButton16.Click();
    ASSERT_TRUE(uitest::PumpUntil([&] { return !w.form.Job().Active(); }, 240000)) << "the job ends";

    EXPECT_EQ((std::vector<std::wstring>{L"TForm1_MuxDVD", L"TForm1_BurnDVD", L"TfmBurnComplete"}), seen.order);
    EXPECT_TRUE(testing::FileExists(ModuleFolder() + L"burned.iso")) << "the writer got the disc";
    EXPECT_EQ(L"Items: 2", report.items) << "the figures are filled before the shutdown is asked for";
    EXPECT_TRUE(report.countdownShown);
    EXPECT_EQ(std::wstring(kWorkRoot) + L"\\temp", report.memo) << "the disc's memo names the work folder";
    EXPECT_FALSE(report.playerStarted) << "a disc job has no folder to play";
    ASSERT_TRUE(uitest::PumpUntil([&] { return testing::FileExists(record); }, 10000));
    EXPECT_EQ("shutdown\r\n", testing::ReadFileBytes(record));
    EXPECT_EQ(1, seen.countdowns) << "asked once";
    EXPECT_FALSE(testing::FolderExists(kWorkRoot));
    ExpectIdle(w.form, "after a burn");
    ::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_RECORD", nullptr);
}

// A stop ends the conversion at once, with one box, running or paused.
TEST(Job, StopWhileConvertingOrPausedShowsOneBoxAndLeavesTheIdleSet) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    HardDiskOutput output;
    Sources sources;
    const std::wstring longFile = sources.folder() + L"long.wav";
    ASSERT_TRUE(uitest::WriteLongWav(longFile, 40 * 60));
    for (bool paused : {false, true}) {
        const char* what = paused ? "paused" : "running";
        JobWindow w(kNoDrive);
        AddFiles(w.form, {longFile, longFile});
        uitest::ModalAnswerer outputFolder = AcceptOutputFolder();
        w.form.ToolButton16.Click();
        ASSERT_TRUE(uitest::PumpUntil([&] { return w.form.CGauge1.Progress() > 0; }, 60000)) << what << ": it converts";
        if (paused) {
            w.form.ToolButton16.Click();
            EXPECT_EQ(9, w.form.ToolButton16.ImageIndex());
            EXPECT_FALSE(w.form.Pause1.Enabled());
            EXPECT_TRUE(w.form.Contuine1.Enabled() && w.form.Stop1.Enabled());
            w.form.Contuine1.Click();
            EXPECT_EQ(8, w.form.ToolButton16.ImageIndex());
            EXPECT_TRUE(w.form.Pause1.Enabled() && w.form.Stop1.Enabled());
            EXPECT_FALSE(w.form.Contuine1.Enabled());
            w.form.Pause1.Click();
            EXPECT_EQ(9, w.form.ToolButton16.ImageIndex());
        }
        formstest::DialogWatcher boxes(IDOK);
        (paused ? static_cast<forms::TMenuItem&>(w.form.Stop1).Click() : w.form.ToolButton18.Click());
        ASSERT_TRUE(boxes.WaitFor(1, 10000));
        ::Sleep(300);
        ASSERT_EQ(1u, boxes.Seen().size()) << what;
        EXPECT_EQ(TextOf(L"BurnFailed"), boxes.Seen()[0].text) << what;
        ExpectIdle(w.form, what);
        EXPECT_EQ(nullptr, w.form.Job().Converter());
        EXPECT_TRUE(uitest::PumpUntil([] { return HostProcesses() == 0; }, 10000)) << what << ": the host has ended";
        EXPECT_EQ(2, w.form.Rows().Count()) << "the list stays";
    }
}

// A row that cannot be converted (its file gone or damaged after it was
// added) fails alone: the other rows are converted, nothing is authored, the
// user is told which row failed, and no click starts a second job meanwhile.
TEST(Job, ARowThatFailsIsReportedAndNothingIsAuthored) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    HardDiskOutput output;
    const std::wstring& out = output.out;
    for (const char* how : {"deleted", "damaged"}) {
        Sources sources;
        JobWindow w(kNoDrive);
        const std::vector<std::wstring> files = {sources.Wav(L"a.wav"), sources.Wav(L"b.wav"), sources.Wav(L"c.wav")};
        AddFiles(w.form, files);
        if (std::string(how) == "deleted")
            ASSERT_TRUE(::DeleteFileW(files[1].c_str()));
        else
            ASSERT_TRUE(testing::WriteFileBytes(files[1], std::string(5000, 'x')));

        Sightings seen;
        uitest::ModalAnswerer outputFolder = AcceptOutputFolder();
        formstest::DialogWatcher boxes(IDOK, ::GetCurrentProcessId(), 120000);
        const DWORD start = ::GetTickCount();
        bool clicked = false;
        w.form.ToolButton16.Click();
        ASSERT_TRUE(uitest::PumpUntil(
            [&] {
                if (!clicked && w.form.TntListView1.SubItem(1, 3) == L"Failed") {
                    clicked = true;
                    w.form.ToolButton16.Click();  // the start picture shows, but the job runs
                }
                return !w.form.Job().Active();
            },
            120000))
            << how;
        EXPECT_LT(::GetTickCount() - start, 60000u) << how << ": well within the bounds";
        EXPECT_TRUE(clicked) << how;
        EXPECT_EQ((std::vector<std::wstring>{L"done", L"Failed", L"done"}), Statuses(w.form)) << how;
        EXPECT_EQ((std::vector<std::wstring>{L"TForm1_Output_HD"}), seen.order) << how << ": no authoring";
        EXPECT_EQ(1, seen.mostHosts) << how << ": no second job";
        ASSERT_TRUE(boxes.WaitFor(1, 5000)) << how;
        ASSERT_EQ(1u, boxes.Seen().size()) << how;
        EXPECT_EQ(0u, boxes.Seen()[0].text.find(TextOf(L"ConvertFailed"))) << how;
        EXPECT_NE(std::wstring::npos, boxes.Seen()[0].text.find(L"b.wav")) << how << ": the failed row is named";
        EXPECT_EQ(3, w.form.Rows().Count()) << how << ": the list stays";
        ExpectIdle(w.form, how);
        EXPECT_TRUE(testing::NamesIn(out.substr(0, out.size() - 1)).empty()) << how;
    }
}

// A host that goes in the middle of a row answers no poll again: the job
// ends at its bound with the row failed and one message.
TEST(Job, AHostKilledInMidRowEndsTheJobAtItsBound) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    ::SetEnvironmentVariableW(L"SONORVANE_JOB_STALL_MS", L"3000");
    HardDiskOutput output;
    Sources sources;
    const std::wstring longFile = sources.folder() + L"long.wav";
    ASSERT_TRUE(uitest::WriteLongWav(longFile, 40 * 60));
    JobWindow w(kNoDrive);
    AddFiles(w.form, {longFile, longFile});
    Sightings seen;
    uitest::ModalAnswerer outputFolder = AcceptOutputFolder();
    formstest::DialogWatcher boxes(IDOK, ::GetCurrentProcessId(), 120000);
    w.form.ToolButton16.Click();
    ASSERT_TRUE(uitest::PumpUntil([&] { return w.form.CGauge1.Progress() > 0; }, 60000)) << "it converts";
    std::string killed;
    testing::RunLinuxCommand({"pkill", "-f", "TransmuteExe.exe"}, 10000, &killed);
    ASSERT_TRUE(uitest::PumpUntil([&] { return !w.form.Job().Active(); }, 60000)) << "the job ends";
    EXPECT_EQ(L"Failed", w.form.TntListView1.SubItem(0, 3));
    ASSERT_TRUE(boxes.WaitFor(1, 5000));
    EXPECT_EQ(TextOf(L"ConvertStalled"), boxes.Seen()[0].text);
    EXPECT_EQ((std::vector<std::wstring>{L"TForm1_Output_HD"}), seen.order);
    ExpectIdle(w.form, "after the bound");
    ::SetEnvironmentVariableW(L"SONORVANE_JOB_STALL_MS", nullptr);
}

}  // namespace
