// The burn or store step and the burn progress window, built in the test's
// own process in a copy of the install tree, with the real settings,
// translation and burning components and the burner tool stand-ins playing
// one DVD writer with a blank DVD+R.
#include "forms/tests/dialog_watcher.h"
#include "framework/ModuleFolder.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "testing/linux_tool.h"
#include "ui/OutputStep.h"
#include "ui/Translation.h"
#include "ui/Unit1_BurnDVD.h"
#include "ui/WorkFolder.h"
#include "ui/WorkFolderNames.h"
#include "modal_answerer.h"
#include "ui_session.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ui::OutputOutcome;
using ui::OutputRequest;
using ui::TForm1_BurnDVD;

// This must match the "[device 1,0,0]" section that WriteScenario writes. A test that wants no
// recorder at the address passes another one, such as 5,0,0.
const wchar_t kAddress[] = L"1,0,0";

// The concatenation relies on ModuleFolder() ending in a backslash, and this result ends in one
// too, so file names can be appended directly.
std::wstring ToolsFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\"; }

// The one DVD writer; `extra` adds or overrides its keys.
void WriteScenario(const std::string& extra) {
    // The log and the burned image go to the top of the install copy, where the tests read them
    // back as cdrecord.log and burned.iso. Because `extra` is appended last, its keys fall into
    // the device section.
    const std::string copy = testing::Narrow(ModuleFolder());
    const std::string text = "[general]\nlog = " + copy + "cdrecord.log\n"
                             "[device 1,0,0]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\n"
                             "cd-speed = 40\ndvd-speed = 8\nprofiles = DVD+R, DVD-ROM, CD-R, CD-ROM\n"
                             "current = DVD+R\ndisk-status = empty\nsave-image = " + copy + "burned.iso\n" + extra + "\n";
    // ASSERT_TRUE needs a function that returns void, which is why this helper reports nothing
    // back. A failure leaves the helper and is recorded against the running test.
    ASSERT_TRUE(testing::WriteFileBytes(ToolsFolder() + L"cdrecord.scenario", text));
}

// A temporary folder, gone with the test.
struct TempFolder {
    explicit TempFolder(const wchar_t* prefix) : path(testing::MakeTempFolder(prefix)) {}
    ~TempFolder() { testing::DeleteFolderTree(path); }
    std::wstring path;  // with a trailing backslash
};

// Missing leaves out the VIDEO_TS folder altogether, while Empty creates it without files. The
// step has to treat both as nothing to deliver.
enum class Authored { Whole, Missing, Empty };

// A job's work root as authoring leaves it: "...\DO3Zurarer" with the
// conversion folder "temp" and the authored VIDEO_TS.
struct WorkRoot {
    // The conversion folder is made for all three kinds, so a failing step can also be checked for
    // having removed it. The early returns then stop before VIDEO_TS, or before its files.
    explicit WorkRoot(Authored authored = Authored::Whole, size_t vobBytes = 200 * 1024) : parent(L"job") {
        root = parent.path + L"DO3Zurarer";
        ::CreateDirectoryW(root.c_str(), nullptr);
        ::CreateDirectoryW((root + L"\\temp").c_str(), nullptr);
        testing::WriteFileBytes(root + L"\\temp\\0.mp2", std::string(4096, 'm'));
        testing::WriteFileBytes(root + L"\\temp\\1.mp2", std::string(4096, 'n'));
        if (authored == Authored::Missing) return;
        ::CreateDirectoryW(videoTs().c_str(), nullptr);
        if (authored == Authored::Empty) return;
        testing::WriteFileBytes(videoTs() + L"\\VIDEO_TS.IFO", std::string(12288, 'I'));
        testing::WriteFileBytes(videoTs() + L"\\VIDEO_TS.BUP", std::string(12288, 'B'));
        std::string vob(vobBytes, '\0');
        // A fixed multiplicative pattern gives varied but repeatable content without a random
        // source. Bits 13 to 20 of the product become the byte: index 0 gives 0, and index 1 gives
        // 2654435761 >> 13 = 324027, whose low byte is 0xBB.
        for (size_t i = 0; i < vob.size(); ++i) vob[i] = static_cast<char>((i * 2654435761u) >> 13);
        testing::WriteFileBytes(videoTs() + L"\\VTS_01_1.VOB", vob);
    }
    // This form, with the trailing backslash, is what the request carries. conversion() names the
    // same folder without it, for the existence checks.
    std::wstring tempFolder() const { return root + L"\\temp\\"; }
    std::wstring conversion() const { return root + L"\\temp"; }
    std::wstring videoTs() const { return root + L"\\VIDEO_TS"; }

    // The parent folder owns the whole tree. Its destructor cleans up whether the step kept the
    // work root or had already deleted it.
    TempFolder parent;
    std::wstring root;
};

// The authoring component as the job holds it at this step; it only counts.
struct FakeAuthoring : I_Vobsmith {
    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override { return 2; }
    // The object lives on RunStep's stack, so a release is counted and nothing is freed. AddRef
    // does not count, and RunStep works from the number of releases alone.
    void __stdcall Release() override { ++releases; }
    bool __stdcall SelfTest() override { return true; }
    int32_t __stdcall SetProject(const wchar_t*, const wchar_t*, bool, const wchar_t*) override { return 1; }
    bool __stdcall AddTrack(int64_t, const wchar_t*) override { return true; }
    bool __stdcall StartMux() override { return true; }
    bool __stdcall PollProgress(int32_t* progress) override { return true; }
    int64_t __stdcall GetStatus() override { return 1; }
    int releases = 0;
};

using uitest::OwnerDesign;

std::wstring ClassOf(HWND hwnd) {
    // The buffer starts zeroed, so a window that is null or already gone yields an empty name
    // instead of garbage. The limit of 63 includes the terminator.
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 63);
    return name;
}

// Message boxes answered with OK, each with the window that owns it and its
// class (noted at once: the owner may be gone by the time the test looks).
class Boxes {
public:
    // Answering with IDOK keeps a modal box from blocking the test for good. Owner and class are
    // pushed under one lock, so the two lists stay in step and index 0 in both belongs to the same
    // box.
    Boxes()
        : watcher_(IDOK, ::GetCurrentProcessId(), 60000, [this](HWND dialog) {
              const HWND owner = ::GetWindow(dialog, GW_OWNER);
              std::lock_guard<std::mutex> lock(mutex_);
              owners_.push_back(owner);
              ownerClasses_.push_back(ClassOf(owner));
          }) {}
    std::vector<std::wstring> OwnerClasses() {
        // The lists are returned as copies made under the lock, so a caller can index them while
        // the watcher may still be adding entries.
        std::lock_guard<std::mutex> lock(mutex_);
        return ownerClasses_;
    }
    std::vector<formstest::SeenDialog> Seen() { return watcher_.Seen(); }
    std::vector<HWND> Owners() {
        std::lock_guard<std::mutex> lock(mutex_);
        return owners_;
    }

private:
    std::mutex mutex_;
    std::vector<HWND> owners_;
    std::vector<std::wstring> ownerClasses_;
    // Declared last on purpose: the watcher starts after the mutex and the lists exist and is
    // destroyed before them, so its callback does not meet members that are not there. Keep it
    // below them.
    formstest::DialogWatcher watcher_;
};

// The settings pass through the saved store, not through a parameter, so this has to run before
// the step or the burn window that is to show the title or use the speed.
void StoreDiscSettings(const std::wstring& title, int32_t speed) {
    settings::AppSettings s;
    s.SetDiscTitle(title);
    s.SetWriteSpeed(speed);
    s.Save();
}

// The numbers are joined without zero padding, so the name does not have a fixed length: 2008-9-6
// 9:05:13 gives VIDEO_TS_2008969513.
std::wstring StampedName(const SYSTEMTIME& t) {
    return forms::ToWide(ui::TimeStampedFolderName(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond));
}

// Milliseconds are left out because the folder name has none. Two times that agree here produce
// the same StampedName.
bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// This uses the user's locale and its default time format, which the window's date line is
// compared with. Callers read it before and after the event, since the clock may tick in between.
std::wstring TimeText() {
    wchar_t text[128] = {};
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 128);
    return text;
}

// ---------------------------------------------------------------- names

// A drive letter of the test's own whose root is a scratch folder, made as
// Wine makes drives (a link in the prefix's dosdevices folder): refusing a
// drive root can then be seen in what stays, with nothing else at stake.
class ScratchDrive {
public:
    // The constructor finds the prefix's dosdevices folder from the Unix path of C:, then links
    // the first free letter to the folder. If no step succeeds, letter_ stays 0 and Drive() is
    // empty, which the test checks before it goes on.
    explicit ScratchDrive(const std::wstring& folder) {
        std::string c = testing::UnixPath(L"C:\\");
        while (!c.empty() && c.back() == '/') c.pop_back();
        const size_t cut = c.rfind('/');
        if (cut == std::string::npos) return;
        // "<prefix>/dosdevices/c:" or "<prefix>/drive_c"
        const std::string above = c.substr(0, cut);
        // When C: resolves through the link, the parent already is dosdevices. When it resolves to
        // the real drive_c folder, dosdevices is its sibling and has to be appended.
        const std::string devices = EndsWithText(above, "/dosdevices") ? above : above + "/dosdevices";
        const std::string target = testing::UnixPath(folder);
        // The search covers r to y. It leaves out z, which Wine normally maps to the Unix root,
        // and the low letters that real drives tend to use.
        for (wchar_t l = L'r'; l <= L'y' && !letter_; ++l) {
            const std::wstring root = std::wstring(1, l) + L":\\";
            // A letter whose root answers is in use, so it must not be linked over. This also
            // keeps ln from following an existing folder link and creating the new link inside its
            // target.
            if (::GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            const std::string link = devices + "/" + static_cast<char>(l) + ":";
            if (testing::RunLinuxCommand({"ln", "-s", target, link}, 5000) != 0) continue;
            // The link is remembered only after ln succeeded, so the destructor cannot remove a
            // drive link that this object did not make.
            link_ = link;
            letter_ = l;
        }
    }
    ~ScratchDrive() {
        // This removes the link itself, not the folder it points to. That folder belongs to the
        // TempFolder in the test.
        if (!link_.empty()) testing::RunLinuxCommand({"rm", "-f", link_}, 5000);
    }
    // "R:" and the like; empty when no drive could be made.
    std::wstring Drive() const { return letter_ ? std::wstring(1, letter_) + L":" : L""; }

private:
    static bool EndsWithText(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    wchar_t letter_ = 0;
    std::string link_;
};

TEST(OutputStep, DeleteFolderSilentlyRefusesRootsRelativePathsWildcardsAndOverlongPaths) {
    TempFolder scratch(L"del");
    const std::wstring victim = scratch.path + L"victim";
    ASSERT_TRUE(::CreateDirectoryW(victim.c_str(), nullptr));
    ASSERT_TRUE(testing::WriteFileBytes(victim + L"\\keep.txt", "x"));
    // Declared after the scratch folder, so it is destroyed first: the drive link goes before the
    // folder behind it is deleted.
    const ScratchDrive drive(scratch.path);
    const std::wstring d = drive.Drive();
    ASSERT_FALSE(d.empty()) << "no drive letter could be made for the scratch folder";
    // This proves that the new letter really reaches the victim. Without it, the refusals of the
    // drive root below would pass even if the letter led nowhere.
    ASSERT_TRUE(testing::FileExists(d + L"\\victim\\keep.txt"));
    // Relative names resolve into the scratch folder, so a wrong delete would take the victim.
    ASSERT_TRUE(::SetCurrentDirectoryW(scratch.path.c_str()));
    // Long enough to be refused, and still naming the victim.
    std::wstring overlong = victim;
    while (overlong.size() < 260) overlong += L"\\.";
    // The list holds the empty path, relative and drive-relative names ("R:victim" depends on the
    // current folder of that drive), wildcards, a path of at least 260 characters and the drive
    // root in five spellings. The spellings matter because a check for "R:\" alone would let
    // "R:\." through.
    const std::wstring refused[] = {
        L"",
        L"victim",
        L"victim\\",
        L".\\victim",
        d + L"victim",
        scratch.path + L"vict*",
        scratch.path + L"victi?",
        scratch.path + L"*",
        d + L"\\*",
        overlong,
        d + L"\\",
        d,
        d + L"\\\\",
        d + L"\\.",
        d + L"\\.\\",
    };
    for (const std::wstring& path : refused) {
        // The marker file is looked at after each path, so a wrong delete is reported with the
        // spelling that caused it. A return of 0 alone would not show that the folder was left
        // alone.
        EXPECT_EQ(0, ui::DeleteFolderSilently(path)) << testing::Narrow(path);
        EXPECT_TRUE(testing::FileExists(victim + L"\\keep.txt")) << testing::Narrow(path);
    }
    ::SetCurrentDirectoryW(testing::TestBinDir().c_str());

    // A folder below a root goes whole; once gone, there is nothing to delete.
    ASSERT_TRUE(::CreateDirectoryW((victim + L"\\deeper").c_str(), nullptr));
    ASSERT_TRUE(testing::WriteFileBytes(victim + L"\\deeper\\a.vob", std::string(70000, 'v')));
    // The delete goes through the drive letter and the check through the real path. That shows a
    // folder directly below a root is accepted, although the root itself is refused.
    EXPECT_EQ(1, ui::DeleteFolderSilently(d + L"\\victim"));
    EXPECT_FALSE(testing::FileExists(victim));
    // A folder that is not there gives 0, the same value as a refusal, so a caller cannot tell the
    // two apart from the result.
    EXPECT_EQ(0, ui::DeleteFolderSilently(victim));
}

TEST(OutputStep, FreeResultFolderPassesOverChoicesThatHoldAVideoTsFolder) {
    TempFolder hd(L"hd");
    SYSTEMTIME early{};
    early.wYear = 2008, early.wMonth = 9, early.wDay = 6, early.wHour = 9, early.wMinute = 5, early.wSecond = 13;
    SYSTEMTIME late = early;
    late.wMinute = 51, late.wSecond = 3;
    // The unpadded digits collide: 9:05:13 and 9:51:03 both end in 9513. Two stores 46 minutes
    // apart can therefore ask for the same name, which is why a numbered choice is needed beyond a
    // single second.
    const std::wstring base = hd.path + L"VIDEO_TS_2008969513";
    // The steps build on each other and must stay in this order. CreateDirectoryW makes one level
    // at a time, so the VIDEO_TS of a choice can be made only after the step that made the
    // choice's own folder.
    const struct {
        const char* what;
        const wchar_t* make;  // created before asking, relative to the hard-disk folder
        std::wstring answer;
    } steps[] = {
        {"nothing there", nullptr, base},
        {"the folder alone does not count", L"VIDEO_TS_2008969513", base},
        {"its VIDEO_TS does", L"VIDEO_TS_2008969513\\VIDEO_TS", base + L"_2"},
        {"an empty second choice", L"VIDEO_TS_2008969513_2", base + L"_2"},
        {"the second choice taken", L"VIDEO_TS_2008969513_2\\VIDEO_TS", base + L"_3"},
    };
    for (const auto& s : steps) {
        if (s.make) {
            ASSERT_TRUE(::CreateDirectoryW((hd.path + s.make).c_str(), nullptr)) << s.what;
        }
        // Three calls in a row expect the same answer, so asking must not take the folder. The
        // second call drops the trailing backslash to show that both spellings of the hard-disk
        // folder give the same path.
        EXPECT_EQ(s.answer, ui::FreeResultFolder(hd.path, early)) << s.what;
        EXPECT_EQ(s.answer, ui::FreeResultFolder(hd.path.substr(0, hd.path.size() - 1), early)) << s.what;
        EXPECT_EQ(s.answer, ui::FreeResultFolder(hd.path, late)) << s.what << ": 9:51:03 names the same folder";
    }
}

// ---------------------------------------------------------------- the hard disk

struct StepRun {
    OutputOutcome outcome;
    std::wstring outputFolder;
    // Counts the releases made by the step itself, without the one RunStep makes when it cleans
    // up.
    int authoringReleases;
    bool authoringHeld;
};

// Runs the step with a counting authoring component and gathers what the tests compare. The burner
// comes from the caller, so a test can see afterwards whether the step created one.
StepRun RunStep(forms::TForm& owner, HeldComponent<I_Discwright>& burner, const OutputRequest& request) {
    // Declared before the holder, so it outlives it: the holder may still release the component
    // while it is being destroyed.
    FakeAuthoring authoring;
    HeldComponent<I_Vobsmith> held;
    held.Reset(&authoring);
    // The text stands for a result of an earlier run. A step that fails, or that burns a disc,
    // must clear it, and an empty output folder in the tests proves that it did.
    std::wstring output = L"left from before";
    const OutputOutcome outcome = ui::BurnOrStore(owner, held, burner, request, output);
    const bool stillHeld = held.get() != nullptr;
    held.Reset();
    // If the step left the component held, the Reset above added a release that is not the step's,
    // so it is taken off. A step that released once gives 1 - 0 = 1, and one that forgot gives 1 -
    // 1 = 0.
    return {outcome, output, authoring.releases - (stillHeld ? 1 : 0), stillHeld};
}

// The recorder address stays unset because storing needs none. The test without an authored
// VIDEO_TS fills it in and turns toHardDisk off to reuse this request for the disc cases.
OutputRequest HardDiskRequest(const WorkRoot& work, const std::wstring& folder) {
    OutputRequest r;
    r.tempFolder = work.tempFolder();
    r.toHardDisk = true;
    r.hardDiskFolder = folder;
    return r;
}

TEST(OutputStep, StoredToTheHardDiskTheResultLandsInTheTimeStampedFolder) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    Boxes boxes;
    for (bool trailingBackslash : {true, false}) {
        const char* what = trailingBackslash ? "folder with a backslash" : "folder without";
        WorkRoot work;
        TempFolder hd(L"hd");
        const std::wstring folder = trailingBackslash ? hd.path : hd.path.substr(0, hd.path.size() - 1);
        HeldComponent<I_Discwright> burner;
        // The step reads the clock itself, so the exact stamp is unknown. The folder may carry the
        // second before the call or the one after it, and both names are accepted below.
        SYSTEMTIME before{}, after{};
        ::GetLocalTime(&before);
        const StepRun run = RunStep(owner, burner, HardDiskRequest(work, folder));
        ::GetLocalTime(&after);

        EXPECT_EQ(OutputOutcome::Delivered, run.outcome) << what;
        // The authoring component must be let go exactly once, and the step has to do it, not the
        // caller.
        EXPECT_EQ(1, run.authoringReleases) << what;
        EXPECT_FALSE(run.authoringHeld) << what;
        EXPECT_FALSE(burner) << what << ": no burning component for the hard disk";
        const std::wstring early = hd.path + StampedName(before) + L"\\VIDEO_TS\\";
        const std::wstring late = hd.path + StampedName(after) + L"\\VIDEO_TS\\";
        EXPECT_TRUE(run.outputFolder == early || run.outputFolder == late) << what << ": " << testing::Narrow(run.outputFolder);
        EXPECT_TRUE(EndsWith(run.outputFolder, L"\\VIDEO_TS\\")) << what;
        EXPECT_EQ(std::string(12288, 'I'), testing::ReadFileBytes(run.outputFolder + L"VIDEO_TS.IFO")) << what;
        EXPECT_TRUE(testing::FileExists(run.outputFolder + L"VTS_01_1.VOB")) << what;
        EXPECT_FALSE(testing::FileExists(work.videoTs())) << what << ": moved, not copied";
        EXPECT_FALSE(testing::FileExists(work.conversion())) << what << ": the conversion folder is gone";
        EXPECT_TRUE(testing::FolderExists(work.root)) << what << ": the completion deletes the work root";
    }
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST(OutputStep, ASecondStoreInTheSameSecondGetsTheNextNumberedFolder) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    Boxes boxes;
    // Three stores in one second; a run that straddles a second is tried again.
    bool sameSecond = false;
    for (int attempt = 0; attempt < 4 && !sameSecond; ++attempt) {
        // Each store moves its VIDEO_TS away, so three stores need three work roots. They are made
        // anew for each attempt, together with an empty target folder, so a discarded attempt
        // cannot shift the numbering.
        WorkRoot first, second, third;
        TempFolder hd(L"hd");
        HeldComponent<I_Discwright> burner;
        SYSTEMTIME before{}, after{};
        ::GetLocalTime(&before);
        const StepRun a = RunStep(owner, burner, HardDiskRequest(first, hd.path));
        const StepRun b = RunStep(owner, burner, HardDiskRequest(second, hd.path));
        const StepRun c = RunStep(owner, burner, HardDiskRequest(third, hd.path));
        ::GetLocalTime(&after);
        ASSERT_EQ(OutputOutcome::Delivered, a.outcome);
        ASSERT_EQ(OutputOutcome::Delivered, b.outcome);
        ASSERT_EQ(OutputOutcome::Delivered, c.outcome);
        // The stamps are known for certain only when both readings fall in one second. Otherwise
        // the second store could have got a new name instead of "_2", so the attempt is dropped
        // without judging it.
        if (!SameSecond(before, after)) continue;
        sameSecond = true;
        const std::wstring base = hd.path + StampedName(before);
        EXPECT_EQ(base + L"\\VIDEO_TS\\", a.outputFolder);
        EXPECT_EQ(base + L"_2\\VIDEO_TS\\", b.outputFolder);
        EXPECT_EQ(base + L"_3\\VIDEO_TS\\", c.outputFolder);
        for (const StepRun* r : {&a, &b, &c}) EXPECT_TRUE(testing::FileExists(r->outputFolder + L"VIDEO_TS.IFO"));
    }
    EXPECT_TRUE(sameSecond) << "no three stores fitted into one second";
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST(OutputStep, WithoutAnAuthoredVideoTsTheStepFailsWithTheBoxAndKeepsTheWorkRoot) {
    RUN_IN_INSTALL_COPY();
    // The recorder is set up to succeed, so a failure in the disc cases can come only from the
    // missing or empty VIDEO_TS.
    WriteScenario("write = ok");
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    ui::Translation texts;
    const struct {
        const char* what;
        Authored authored;
        bool toHardDisk;
    } cases[] = {
        {"no VIDEO_TS, hard disk", Authored::Missing, true},
        {"empty VIDEO_TS, hard disk", Authored::Empty, true},
        {"no VIDEO_TS, disc", Authored::Missing, false},
        {"empty VIDEO_TS, disc", Authored::Empty, false},
    };
    for (const auto& c : cases) {
        WorkRoot work(c.authored);
        TempFolder hd(L"hd");
        OutputRequest request = HardDiskRequest(work, hd.path);
        request.toHardDisk = c.toHardDisk;
        request.recorderAddress = kAddress;
        HeldComponent<I_Discwright> burner;
        // A new watcher for each case, so the count of one box below belongs to this case alone.
        Boxes boxes;
        const StepRun run = RunStep(owner, burner, request);
        EXPECT_EQ(OutputOutcome::Failed, run.outcome) << c.what;
        EXPECT_TRUE(run.outputFolder.empty()) << c.what;
        EXPECT_EQ(1, run.authoringReleases) << c.what;
        ASSERT_EQ(1u, boxes.Seen().size()) << c.what;
        EXPECT_EQ(texts.Text(L"burn_failed"), boxes.Seen()[0].text) << c.what;
        EXPECT_EQ(texts.Text(L"Information"), boxes.Seen()[0].caption) << c.what;
        EXPECT_EQ(owner.Handle(), boxes.Owners()[0]) << c.what;
        EXPECT_EQ(L"TTestOwner", boxes.OwnerClasses()[0]) << c.what;
        EXPECT_TRUE(testing::FolderExists(work.root)) << c.what;
        EXPECT_FALSE(testing::FileExists(work.conversion())) << c.what;
        EXPECT_FALSE(burner) << c.what << ": nothing to burn, no burning component";
        EXPECT_FALSE(testing::FileExists(ModuleFolder() + L"cdrecord.log")) << c.what << ": no tool ran";
        EXPECT_TRUE(formstest::VisibleWindows(::GetCurrentProcessId(), L"TForm1_BurnDVD").empty()) << c.what;
    }
}

TEST(OutputStep, AMoveThatCannotHappenFailsWithTheBoxAndKeepsTheWorkRoot) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    ui::Translation texts;
    WorkRoot work;
    TempFolder hd(L"hd");
    // The hard-disk folder does not exist: the result folder cannot be made in it.
    const OutputRequest request = HardDiskRequest(work, hd.path + L"gone\\deeper");
    HeldComponent<I_Discwright> burner;
    Boxes boxes;
    const StepRun run = RunStep(owner, burner, request);
    EXPECT_EQ(OutputOutcome::Failed, run.outcome);
    EXPECT_TRUE(run.outputFolder.empty());
    ASSERT_EQ(1u, boxes.Seen().size());
    EXPECT_EQ(texts.Text(L"burn_failed"), boxes.Seen()[0].text);
    EXPECT_EQ(owner.Handle(), boxes.Owners()[0]);
    EXPECT_EQ(L"TTestOwner", boxes.OwnerClasses()[0]);
    // A failed move must leave the authored files where they were, since they are the only copy of
    // the result.
    EXPECT_TRUE(testing::FileExists(work.videoTs() + L"\\VIDEO_TS.IFO"));
    EXPECT_FALSE(testing::FileExists(hd.path + L"gone"));
}

// ---------------------------------------------------------------- the disc

OutputRequest DiscRequest(const WorkRoot& work, const wchar_t* address = kAddress) {
    // hardDiskFolder stays unset, as a burn delivers no folder. The address can be changed by a
    // test that wants a burn to start and then find no recorder.
    OutputRequest r;
    r.tempFolder = work.tempFolder();
    r.toHardDisk = false;
    r.recorderAddress = address;
    return r;
}

// What a timer saw of the burn window while it was shown.
struct BurnWindowSightings {
    explicit BurnWindowSightings(std::function<void(TForm1_BurnDVD&)> also = nullptr)
        : answerer(L"TForm1_BurnDVD", [this, also](forms::TForm& form) {
              // The cast is to a reference, so a form of another type under this class name would
              // throw instead of being measured wrongly.
              auto& w = dynamic_cast<TForm1_BurnDVD&>(form);
              RECT r{};
              ::GetWindowRect(w.Handle(), &r);
              width = r.right - r.left;
              height = r.bottom - r.top;
              owner = ::GetWindow(w.Handle(), GW_OWNER);
              // The callback can come more than once during one burn, so tests ask for more than
              // zero sightings, or for none, and not for an exact number.
              ++seen;
              if (also) also(w);
          }) {}
    int seen = 0, width = 0, height = 0;
    HWND owner = nullptr;
    // Last for the same reason as the watcher in Boxes: the callback writes to the fields above,
    // so they must exist first and go last.
    uitest::ModalAnswerer answerer;
};

TEST(OutputStep, ABurnThatReachesTheEndIsDeliveredAndLeavesTheWorkRootToTheCompletion) {
    RUN_IN_INSTALL_COPY();
    WriteScenario("write = ok\nwrite-delay-ms = 20");
    uitest::Session session;
    StoreDiscSettings(L"Holiday 2008", 4);
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    WorkRoot work;
    HeldComponent<I_Discwright> burner;
    Boxes boxes;
    BurnWindowSightings window;
    const StepRun run = RunStep(owner, burner, DiscRequest(work));

    EXPECT_EQ(OutputOutcome::Delivered, run.outcome);
    // A disc has no result folder, so even a successful burn has to empty the text RunStep put in.
    EXPECT_TRUE(run.outputFolder.empty()) << testing::Narrow(run.outputFolder);
    EXPECT_EQ(1, run.authoringReleases);
    EXPECT_TRUE(boxes.Seen().empty());
    ASSERT_TRUE(burner) << "created by name, kept for the run";
    EXPECT_EQ(0, burner->IsBusy());
    EXPECT_GT(window.seen, 0) << "the burn window was shown";
    // This is the outer size. The client area of 491 by 189 gains 8 pixels in width and 34 in
    // height from the frame and the caption.
    EXPECT_EQ(499, window.width);
    EXPECT_EQ(223, window.height);
    EXPECT_EQ(owner.Handle(), window.owner);
    EXPECT_TRUE(testing::FileExists(work.videoTs() + L"\\VIDEO_TS.IFO")) << "the work root stays";
    EXPECT_FALSE(testing::FileExists(work.conversion()));

    // The recorder got the work root's files under the disc title, at the stored speed, ejecting at the end.
    const std::string image = testing::ReadFileBytes(ModuleFolder() + L"burned.iso");
    ASSERT_GT(image.size(), 16u * 2048);
    // An ISO 9660 image keeps its first volume descriptor in sector 16 of 2048 bytes, which is
    // byte 32768. The volume identifier starts 40 bytes into it and fills 32 bytes, padded with
    // spaces.
    std::string volumeId = image.substr(16 * 2048 + 40, 32);
    // Cuts the padding: in "Holiday 2008" the last non-space is at index 11, so the erase starts
    // at 12. For a field of spaces only, npos + 1 wraps to 0 and the result is empty.
    volumeId.erase(volumeId.find_last_not_of(' ') + 1);
    EXPECT_EQ("Holiday 2008", volumeId);
    EXPECT_NE(std::string::npos, image.find("VIDEO_TS"));
    const std::string log = testing::ReadFileBytes(ModuleFolder() + L"cdrecord.log");
    EXPECT_NE(std::string::npos, log.find("speed=4")) << log;
    EXPECT_NE(std::string::npos, log.find("-eject")) << log;
    EXPECT_NE(std::string::npos, log.find("dev=1,0,0")) << log;
}

TEST(OutputStep, AFailingBurnShowsOneBoxOverTheBurnWindowAndDeletesTheWorkRoot) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    ui::Translation texts;
    const struct {
        const char* what;
        const char* scenario;
        const wchar_t* address;
    } cases[] = {
        {"the recorder fails", "write = fail\nwrite-delay-ms = 10", kAddress},
        {"no recorder at the address", "write = ok", L"5,0,0"},
    };
    for (const auto& c : cases) {
        WriteScenario(c.scenario);
        WorkRoot work;
        HeldComponent<I_Discwright> burner;
        Boxes boxes;
        BurnWindowSightings window;
        const StepRun run = RunStep(owner, burner, DiscRequest(work, c.address));
        EXPECT_EQ(OutputOutcome::Failed, run.outcome) << c.what;
        EXPECT_TRUE(run.outputFolder.empty()) << c.what;
        EXPECT_GT(window.seen, 0) << c.what << ": the burn had started";
        const auto seen = boxes.Seen();
        // The window reports a failed burn itself, so the step must return Failed without showing
        // its own box.
        ASSERT_EQ(1u, seen.size()) << c.what << ": the window's box, not a second one";
        EXPECT_EQ(texts.Text(L"burn_failed"), seen[0].text) << c.what;
        EXPECT_EQ(texts.Text(L"Information"), seen[0].caption) << c.what;
        EXPECT_EQ(L"TForm1_BurnDVD", boxes.OwnerClasses()[0]) << c.what << ": owned by the window in front";
        // A burn that started and then failed is the one outcome among these tests where the step
        // deletes the work root. A refused burn and a missing VIDEO_TS keep it, and so does a
        // delivered one.
        EXPECT_FALSE(testing::FileExists(work.root)) << c.what << ": the work root is deleted";
        ASSERT_TRUE(burner) << c.what;
        EXPECT_EQ(0, burner->IsBusy()) << c.what;
    }
}

TEST(OutputStep, ARefusedBurnShowsTheBoxOverTheOwnerAndKeepsTheWorkRoot) {
    RUN_IN_INSTALL_COPY();
    WriteScenario("write = ok");
    const struct {
        const char* what;
        const wchar_t* removed;  // from the install copy, before the plug-ins load
    } cases[] = {
        {"the burner tool is missing", L"sys\\soft\\Sonorbay\\Discwright\\mkisofs.exe"},
        {"no burning component", L"Discwright.dll"},
    };
    for (const auto& c : cases) {
        const std::wstring removed = ModuleFolder() + c.removed;
        const std::wstring aside = removed + L".aside";
        ASSERT_TRUE(::MoveFileW(removed.c_str(), aside.c_str())) << c.what;
        {
            // The session lives inside this block so that it ends before the file is moved back
            // below. The second case then starts from a complete install copy with its own
            // session.
            uitest::Session session;
            ui::Translation texts;
            forms::TForm owner(nullptr, OwnerDesign());
            owner.Show();
            WorkRoot work;
            HeldComponent<I_Discwright> burner;
            Boxes boxes;
            BurnWindowSightings window;
            const StepRun run = RunStep(owner, burner, DiscRequest(work));
            EXPECT_EQ(OutputOutcome::Failed, run.outcome) << c.what;
            EXPECT_EQ(1, run.authoringReleases) << c.what;
            // A refusal is known before there is any progress to show. The box therefore belongs
            // to the owner form here, and not to a burn window as in the failing burn.
            EXPECT_EQ(0, window.seen) << c.what << ": no burn window";
            const auto seen = boxes.Seen();
            ASSERT_EQ(1u, seen.size()) << c.what;
            EXPECT_EQ(texts.Text(L"burn_failed"), seen[0].text) << c.what;
            EXPECT_EQ(texts.Text(L"Information"), seen[0].caption) << c.what;
            EXPECT_EQ(owner.Handle(), boxes.Owners()[0]) << c.what;
        EXPECT_EQ(L"TTestOwner", boxes.OwnerClasses()[0]) << c.what;
            EXPECT_TRUE(testing::FileExists(work.videoTs() + L"\\VIDEO_TS.IFO")) << c.what << ": the work root stays";
            EXPECT_FALSE(testing::FileExists(work.conversion())) << c.what;
        }
        ASSERT_TRUE(::MoveFileW(aside.c_str(), removed.c_str())) << c.what;
    }
}

// ---------------------------------------------------------------- the burn window

TEST(BurnWindow, HasItsDesignTheTranslatedTextsAndTheDiscsFacts) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    // U+6B4C lies outside code page 1252, the é inside it.
    StoreDiscSettings(L"Caf\u00E9 \u6B4C", 0);
    forms::TForm owner(nullptr, OwnerDesign());
    ui::Translation texts;
    // An empty translation would make the caption comparisons below pass on two empty texts, so
    // the keys are checked first.
    for (const wchar_t* key : {L"burn_position", L"Posisition", L"InitializeBurn"})
        ASSERT_FALSE(texts.Text(key).empty()) << testing::Narrow(key);
    const std::wstring before = TimeText();
    TForm1_BurnDVD w(&owner);
    const std::wstring after = TimeText();

    EXPECT_EQ(491, w.ClientWidth());
    EXPECT_EQ(189, w.ClientHeight());
    const LONG style = ::GetWindowLongW(w.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(owner.Handle(), ::GetWindow(w.Handle(), GW_OWNER));
    RECT o{}, r{};
    ::GetWindowRect(owner.Handle(), &o);
    ::GetWindowRect(w.Handle(), &r);
    // One pixel is allowed because halving an odd sum rounds down, which can differ between the
    // two windows.
    EXPECT_NEAR((o.left + o.right) / 2, (r.left + r.right) / 2, 1);
    EXPECT_NEAR((o.top + o.bottom) / 2, (r.top + r.bottom) / 2, 1);
    const UINT closeState = ::GetMenuState(::GetSystemMenu(w.Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    EXPECT_NE(0u, closeState & MF_GRAYED) << "the Close item is grey";

    // The captions are expected as they come back from a trip through the code page, not as
    // stored. A character outside the page is lost on the way, as the title line below shows.
    EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"burn_position")), w.Caption());
    EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"Posisition")), w.Label1.Caption());
    EXPECT_EQ(forms::TAlignment::Right, w.Label1.Alignment());
    EXPECT_EQ(L"%", w.Label2.Caption());
    EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"InitializeBurn")), w.Label3.Caption());
    EXPECT_EQ(forms::TAlignment::Center, w.Label3.Alignment());
    EXPECT_TRUE(w.Label3.Font().bold);
    EXPECT_TRUE(w.Label3.Visible());
    EXPECT_EQ(0, w.ProgressBar1.Min());
    EXPECT_EQ(100, w.ProgressBar1.Max());
    EXPECT_EQ(0, w.ProgressBar1.Position());
    EXPECT_TRUE(::GetWindowLongW(w.TntMemo1.Handle(), GWL_STYLE) & ES_READONLY);
    const std::vector<std::wstring> lines = w.TntMemo1.Lines();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(L"Volume: Caf\u00E9 ?", lines[0]) << "the title through the code page";
    EXPECT_EQ(L"Author: Sonorvane", lines[1]);
    EXPECT_TRUE(lines[2] == L"Date: " + before || lines[2] == L"Date: " + after) << testing::Narrow(lines[2]);

    // Every control inside the client area, none over another.
    const std::vector<const forms::TControl*> controls = {&w.Label1, &w.ProgressBar1, &w.Label2, &w.Label3, &w.TntMemo1};
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT a = controls[i]->BoundsRect();
        EXPECT_GE(a.left, 0);
        EXPECT_GE(a.top, 0);
        EXPECT_LE(a.right, 491);
        EXPECT_LE(a.bottom, 189);
        // Starts at i + 1, so each pair is compared once and no control with itself. Controls that
        // merely share an edge do not count as overlapping, as their intersection is empty.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            RECT b = controls[j]->BoundsRect(), overlap{};
            EXPECT_FALSE(::IntersectRect(&overlap, &a, &b)) << i << " over " << j;
        }
    }
    // A null burner is turned down, and a window that has polled nothing does not count as failed.
    EXPECT_FALSE(w.SetBurner(nullptr));
    EXPECT_FALSE(w.Failed());
}

// A burning component that plays a given run of percentages and then an end
// value, and notes what the window showed at each poll.
struct ScriptedBurner : I_Discwright {
    struct Shown {
        int position;
        std::wstring percent;
        bool statusVisible;
    };
    ScriptedBurner(std::vector<float> running, float end) : running(std::move(running)), end(end) {}
    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override { return 2; }
    void __stdcall Release() override {}
    bool __stdcall RunTestProgram() override { return true; }
    // Busy lasts until the end value has been handed out, not just until the run is used up. With
    // 2 percentages, next goes 0, 1, 2 while busy and reaches 3 when the end value is collected.
    int32_t __stdcall IsBusy() override { return next <= running.size() ? 1 : 0; }
    bool __stdcall Stop() override {
        ++stops;
        // Drops the percentages not yet played and makes the end negative, so the next poll
        // returns false with -1, as for a burn that was stopped.
        running.resize(next);
        end = -1.0f;
        return true;
    }
    int32_t __stdcall ScanBus() override { return 0; }
    bool __stdcall GetDevices(DeviceInfo*) override { return true; }
    bool __stdcall GetDiscInfo(const wchar_t*, CDROMInfo*) override { return true; }
    bool __stdcall Burn(const wchar_t*, const wchar_t*, const wchar_t*, int32_t, int32_t) override { return true; }
    // True means a percentage was given and more will follow. The first false carries the end
    // value, and later ones leave the caller's variable untouched.
    bool __stdcall GetProgress(float* percent) override {
        ++polls;
        // The window is recorded before the new value is handed over, so entry i shows what the
        // window made of value i - 1.
        if (window) shown.push_back({window->ProgressBar1.Position(), window->Label2.Caption(), window->Label3.Visible()});
        if (duringPoll) duringPoll();
        if (next < running.size()) {
            *percent = running[next++];
            return true;
        }
        if (next == running.size()) {
            ++next;
            *percent = end;
        }
        return false;
    }
    bool __stdcall Eject(const wchar_t*) override { return true; }

    std::vector<float> running;
    float end;
    size_t next = 0;
    int polls = 0, stops = 0;
    // Not owned. A test that sets it has to clear it before the window goes away.
    TForm1_BurnDVD* window = nullptr;
    std::function<void()> duringPoll;
    std::vector<Shown> shown;
};

TEST(BurnWindow, ShowsEachPercentageAndEndsOnlyAtAHundredAsSuccess) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    StoreDiscSettings(L"Mix", 0);
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    ui::Translation texts;
    using S = ScriptedBurner::Shown;
    // What the window shows at each poll: the value of the poll before, the
    // status line until a poll after the bar first moved.
    const std::vector<float> run = {0.0f, 0.0f, -3.0f, 0.04f, 12.34f, 50.05f, 99.96f, 150.0f};
    // Eight percentages and the end value make nine polls. The bar cuts off and stays within 0 to
    // 100 while the text rounds: 99.96 gives bar 99 and "100.0%", and 150 gives bar 100 and
    // "150.0%". 50.05 shows "50.0%" because the nearest float lies just below it.
    const std::vector<S> shownDuringRun = {
        {0, L"%", true},       {0, L"0.0%", true},   {0, L"0.0%", true},   {0, L"-3.0%", true},
        {0, L"0.0%", true},    {12, L"12.3%", true}, {50, L"50.0%", false}, {99, L"100.0%", false},
        {100, L"150.0%", false},
    };
    const struct {
        const char* what;
        float end;
        bool failed;
    } ends[] = {
        {"a hundred", 100.0f, false},
        {"negative", -1.0f, true},
        {"short of a hundred", 99.9f, true},
    };
    for (const auto& e : ends) {
        ScriptedBurner burner(run, e.end);
        Boxes boxes;
        std::wstring before, after;
        {
            TForm1_BurnDVD w(&owner);
            burner.window = &w;
            ASSERT_TRUE(w.SetBurner(&burner));
            before = TimeText();
            EXPECT_TRUE(uitest::ShowModalBounded(w)) << e.what << ": the window did not close itself";
            after = TimeText();
            EXPECT_EQ(e.failed, w.Failed()) << e.what;
            EXPECT_FALSE(::IsWindowVisible(w.Handle())) << e.what;
            // This has to stop the case when the counts differ, because the loop below indexes
            // both lists by the same i.
            ASSERT_EQ(shownDuringRun.size(), burner.shown.size()) << e.what;
            for (size_t i = 0; i < shownDuringRun.size(); ++i) {
                EXPECT_EQ(shownDuringRun[i].position, burner.shown[i].position) << e.what << " poll " << i;
                EXPECT_EQ(shownDuringRun[i].percent, burner.shown[i].percent) << e.what << " poll " << i;
                EXPECT_EQ(shownDuringRun[i].statusVisible, burner.shown[i].statusVisible) << e.what << " poll " << i;
            }
            const std::vector<std::wstring> lines = w.TntMemo1.Lines();
            ASSERT_EQ(3u, lines.size()) << e.what;
            if (!e.failed) {
                EXPECT_EQ(100, w.ProgressBar1.Position()) << e.what;
                EXPECT_EQ(L"Volume: Mix", lines[0]) << e.what;
                EXPECT_EQ(L"Author: Sonorvane", lines[1]) << e.what;
                // "Date:" directly followed by the time the window ended at: between the two
                // readings, which a slow run can leave more than a second apart.
                EXPECT_EQ(0u, lines[2].find(L"Date:")) << testing::Narrow(lines[2]);
                // Skips the five characters of "Date:". The opening line has a space after the
                // colon and the closing one has none, which is how the two are told apart here.
                const std::wstring shown = lines[2].substr(5);
                EXPECT_TRUE(shown == before || shown == after ||
                            (shown.size() == after.size() && shown > before && shown < after))
                    << testing::Narrow(lines[2]) << " between " << testing::Narrow(before) << " and "
                    << testing::Narrow(after);
            } else {
                EXPECT_EQ(0u, lines[2].find(L"Date: ")) << e.what << ": the facts stay as they were";
            }
            // A stray poll during the message pumping below would then still be counted, but it
            // would not add to the recorded sightings.
            burner.window = nullptr;
            // Nothing left posted starts a second poll.
            forms::Application->ProcessMessagesFor(100);
            forms::Application->ProcessMessages();
        }
        EXPECT_EQ(static_cast<int>(run.size()) + 1, burner.polls) << e.what << ": polled once to the end";
        const auto seen = boxes.Seen();
        ASSERT_EQ(e.failed ? 1u : 0u, seen.size()) << e.what;
        if (e.failed) {
            EXPECT_EQ(texts.Text(L"burn_failed"), seen[0].text) << e.what;
            EXPECT_EQ(texts.Text(L"Information"), seen[0].caption) << e.what;
            EXPECT_EQ(L"TForm1_BurnDVD", boxes.OwnerClasses()[0]) << e.what;
        }
    }
}

TEST(BurnWindow, ShowingItAgainOrActivatingItStartsNoSecondPoll) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    // Twelve equal percentages and the end value make thirteen polls, so a second polling loop or
    // a poll too many would show in the count.
    ScriptedBurner burner(std::vector<float>(12, 10.0f), 100.0f);
    TForm1_BurnDVD w(&owner);
    ASSERT_TRUE(w.SetBurner(&burner));
    burner.duringPoll = [&] {
        // Acts once, in the middle of the run, while the window's own poll is still on the stack.
        // Showing the window again at that moment is what could start a second loop.
        if (burner.polls != 4) return;
        w.Hide();
        w.Show();
        ::SendMessageW(w.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
        ::SetActiveWindow(w.Handle());
    };
    ASSERT_TRUE(uitest::ShowModalBounded(w));
    // Gives a wrongly posted second poll time to arrive before the polls are counted.
    forms::Application->ProcessMessagesFor(100);
    forms::Application->ProcessMessages();
    EXPECT_EQ(13, burner.polls);
    EXPECT_FALSE(w.Failed());
}

// The real burning component, loaded from the install copy, burning a work root.
struct RealBurn {
    explicit RealBurn(size_t vobBytes = 200 * 1024) : work(Authored::Whole, vobBytes) {
        // If the component cannot be created, the burn is not tried and `started` stays false,
        // which the tests assert before they build a window.
        if (burner.Create("Discwright")) started = burner->Burn(work.root.c_str(), kAddress, L"T", 0, 0);
    }
    // Declared before the burner, so the component is released before the folder it was burning
    // from is deleted.
    WorkRoot work;
    HeldComponent<I_Discwright> burner;
    bool started = false;
};

TEST(BurnWindow, CannotBeClosedWhileItPolls) {
    RUN_IN_INSTALL_COPY();
    // About 1.2 MB at 60 ms per 64 KiB: a burn of a second or more.
    WriteScenario("write = ok\nwrite-delay-ms = 60");
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    // 1200 KiB make about 19 blocks of 64 KiB, or roughly 1140 ms at 60 ms each. The tries at 300
    // ms and the look at 700 ms therefore both fall inside the burn.
    RealBurn burn(1200 * 1024);
    ASSERT_TRUE(burn.started);
    TForm1_BurnDVD w(&owner);
    ASSERT_TRUE(w.SetBurner(burn.burner.get()));
    bool visibleAfterTries = false, busyThen = false;
    int resultThen = -1;
    forms::TTimer tries(300, true);
    tries.OnTimer = [&] {
        // The timer switches itself off first, so the tries are made once even if handling them
        // pumps messages.
        tries.SetEnabled(false);
        ::PostMessageW(w.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ::PostMessageW(w.Handle(), WM_CLOSE, 0, 0);
        ::PostMessageW(w.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
        // The ways to close are the system menu, a plain close message, the Escape key and the
        // form's own Close(). The first three are posted, so they are handled after this callback
        // returns.
        w.Close();
    };
    forms::TTimer look(700, true);
    look.OnTimer = [&] {
        look.SetEnabled(false);
        visibleAfterTries = ::IsWindowVisible(w.Handle()) != FALSE;
        // Sampled with the rest because a window still open after the burn had ended would prove
        // nothing about the tries.
        busyThen = burn.burner->IsBusy() == 1;
        resultThen = w.ModalResult();
    };
    Boxes boxes;
    ASSERT_TRUE(uitest::ShowModalBounded(w, 60000));
    EXPECT_TRUE(busyThen) << "the burn lasted past the tries";
    EXPECT_TRUE(visibleAfterTries) << "closed while it polled";
    EXPECT_EQ(forms::mrNone, resultThen) << "a close was taken while it polled";
    // The result is set by the end of the burn, so the earlier tries were dropped and not kept for
    // later.
    EXPECT_EQ(forms::mrOk, w.ModalResult());
    EXPECT_FALSE(w.Failed());
    EXPECT_EQ(100, w.ProgressBar1.Position());
    EXPECT_FALSE(w.Label3.Visible());
    EXPECT_NE(L"%", w.Label2.Caption()) << "the percentages were shown";
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST(BurnWindow, ABurnWhosePercentageNeverMovesIsStoppedAtTheBoundAndFails) {
    RUN_IN_INSTALL_COPY();
    // Seconds per 64 KiB: the percentage stays where it is far beyond the bound.
    WriteScenario("write = ok\nwrite-delay-ms = 20000");
    ::SetEnvironmentVariableW(L"SONORVANE_BURN_STALL_MS", L"1500");
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    ui::Translation texts;
    RealBurn burn;
    ASSERT_TRUE(burn.started);
    Boxes boxes;
    const DWORD start = ::GetTickCount();
    {
        TForm1_BurnDVD w(&owner);
        ASSERT_TRUE(w.SetBurner(burn.burner.get()));
        EXPECT_TRUE(uitest::ShowModalBounded(w, 30000)) << "the bound did not end the burn";
        EXPECT_TRUE(w.Failed());
    }
    // The unsigned difference stays right even if the tick counter wraps between the two readings.
    const DWORD took = ::GetTickCount() - start;
    ::SetEnvironmentVariableW(L"SONORVANE_BURN_STALL_MS", nullptr);
    // The lower limit sits 50 ms under the bound of 1500 to allow for the coarse tick counter. The
    // upper one is below the 20000 ms of a single block, so the end cannot have come from the burn
    // moving on.
    EXPECT_GE(took, 1450u);
    EXPECT_LT(took, 15000u);
    EXPECT_EQ(0, burn.burner->IsBusy()) << "stopped and collected";
    // A marker value: once the end has been collected, a further call must return false and leave
    // it at 7.
    float after = 7.0f;
    EXPECT_FALSE(burn.burner->GetProgress(&after));
    EXPECT_EQ(7.0f, after) << "nothing left to collect";
    const auto seen = boxes.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(texts.Text(L"burn_failed"), seen[0].text);
}

TEST(BurnWindow, TheStallBoundStopsTheComponentAndCollectsOnceMore) {
    RUN_IN_INSTALL_COPY();
    ::SetEnvironmentVariableW(L"SONORVANE_BURN_STALL_MS", L"400");
    uitest::Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    // Forever at 37 percent: far more polls than the bound allows.
    ScriptedBurner burner(std::vector<float>(100000, 37.0f), 100.0f);
    Boxes boxes;
    TForm1_BurnDVD w(&owner);
    ASSERT_TRUE(w.SetBurner(&burner));
    int pollsAtStop = -1;
    burner.duringPoll = [&] {
        // The hook runs after the poll is counted, so the first poll after Stop stores its own
        // number. If the stop follows poll 50, this stores 51, and the final count must be 51 as
        // well.
        if (burner.stops == 1 && pollsAtStop < 0) pollsAtStop = burner.polls;
    };
    ASSERT_TRUE(uitest::ShowModalBounded(w));
    ::SetEnvironmentVariableW(L"SONORVANE_BURN_STALL_MS", nullptr);
    EXPECT_EQ(1, burner.stops);
    EXPECT_EQ(burner.polls, pollsAtStop) << "one poll after the stop, and no more";
    // Shows that the window went on polling for a while at an unmoving percentage and did not give
    // up at the first repeat.
    EXPECT_GT(burner.polls, 4);
    EXPECT_TRUE(w.Failed());
    EXPECT_EQ(1u, boxes.Seen().size());
}

}  // namespace
