// The start program as a user starts it: a process of its own, from a copy
// of the install tree.
#include "forms/tests/dialog_watcher.h"
#include "forms/tests/window_finder.h"
#include "framework/PlugCreate.h"
#include "framework/PlugLoader.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_SaveOptionXml.h"
#include "settings/SettingsKeys.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "win/Handle.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

namespace keys = settings::keys;

// A started program and the windows it shows; killed if it is still running at the end.
class Child {
public:
    Child(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder) {
        // The program path is quoted as the first argument so that a folder with spaces stays one
        // word. CreateProcessW may write into its command line, so it gets the buffer of this
        // local string and not a constant.
        std::wstring line = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // The program is also named separately, so the command line is not used to find it. If the
        // start fails, process_ stays empty and id_ stays 0, and a test has to check Started()
        // before anything else.
        if (::CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                             &info)) {
            // The process handle is kept until the end: it makes the exit code readable after the
            // program has gone, and stops Windows from giving id_ to another process meanwhile.
            process_.Reset(info.hProcess);
            ::CloseHandle(info.hThread);
            id_ = info.dwProcessId;
        }
    }
    ~Child() {
        // A wait of 0 ms that times out means the program is still running. In these tests the
        // Child is declared after its InstallCopy and so destroyed first, which gives a killed
        // program up to 5 seconds to disappear before the copy's destructor runs.
        if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process_.Get(), 99);
            ::WaitForSingleObject(process_.Get(), 5000);
        }
    }
    bool Started() const { return process_.IsValid(); }
    DWORD Id() const { return id_; }
    // The exit code, or -1 when the program has not ended in time.
    int Wait(unsigned ms) {
        // A wait that fails gives -1 as well, not only one that runs out of time.
        if (::WaitForSingleObject(process_.Get(), ms) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(process_.Get(), &code);
        return static_cast<int>(code);
    }
    // The first visible top-level window of the child with this class, waiting at most ms.
    HWND WaitForWindow(const wchar_t* windowClass, unsigned ms) {
        const DWORD start = ::GetTickCount();
        // Looks at least once, even with ms of 0, and gives up early once the program has ended.
        // The unsigned tick difference stays right when the tick counter wraps round.
        do {
            if (HWND h = VisibleWindow(windowClass)) return h;
            ::Sleep(20);
        } while (::GetTickCount() - start < ms && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT);
        // One last look, for a window that appeared during the final sleep.
        return VisibleWindow(windowClass);
    }
    // Any visible top-level window of the child (null class: of any class).
    HWND VisibleWindow(const wchar_t* windowClass) { return formstest::FindVisibleWindow(id_, windowClass); }

private:
    win::Handle process_;
    DWORD id_ = 0;
};

// With the library gone no QUORIX component gets registered, CreateModule returns null, and
// wWinMain returns 1 before it loads the icon or runs anything.
TEST(Launcher, WithoutTheUserInterfaceLibraryEndsWithCode1AndShowsNothing) {
    testing::InstallCopy copy;
    ASSERT_TRUE(copy.ok());
    ASSERT_TRUE(::DeleteFileW((copy.path() + L"QUORIX_dll.dll").c_str()));
    Child child(copy.path() + L"Launcher.exe", L"", copy.path());
    ASSERT_TRUE(child.Started());
    bool sawWindow = false;
    int code = -1;
    // Wait(20) is both the exit check and the pause between looks, so 500 rounds allow about 10
    // seconds. A window seen in one round stays recorded in sawWindow even if it closes later.
    for (int i = 0; i < 500 && code == -1; ++i) {
        sawWindow = sawWindow || child.VisibleWindow(nullptr) != nullptr;
        code = child.Wait(20);
    }
    EXPECT_EQ(1, code);
    EXPECT_FALSE(sawWindow);
}

TEST(Launcher, RunsTheMainWindowFromItsOwnFolderWhateverTheWorkingFolderAndArguments) {
    testing::InstallCopy copy;
    ASSERT_TRUE(copy.ok());
    // The working folder is an empty one without QUORIX_dll.dll, so the start succeeds only if the
    // launcher builds the library path from its own folder.
    const std::wstring elsewhere = testing::MakeTempFolder(L"elsewhere");
    Child child(copy.path() + L"Launcher.exe", L"--ignored \"C:\\some file.mp3\"", elsewhere);
    ASSERT_TRUE(child.Started());
    HWND main = child.WaitForWindow(L"TMainMUI_Form1", 30000);
    ASSERT_NE(nullptr, main) << "no main window";
    // The zeroed buffer makes a failed caption read compare as an empty string.
    wchar_t caption[128] = {};
    ::GetWindowTextW(main, caption, 127);
    EXPECT_EQ(std::wstring(L"Sonorvane"), caption);
    EXPECT_NE(nullptr, child.VisibleWindow(L"TForm1_ScanDVD")) << "the start-up scan's wait window";
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    // The close message is posted, not sent, so the test never blocks inside the program's window
    // procedure. Code 0 then shows that Run returned.
    EXPECT_EQ(0, child.Wait(20000));
    // Comes after the wait because Windows keeps a running process's working folder in use, and it
    // could not be removed before.
    testing::DeleteFolderTree(elsewhere);
}

// The application settings of an install copy, through the settings component of that copy.
class CopySettings {
public:
    // The paths are joined without a separator, so copy must end in a backslash. COM is
    // initialised for the constructing thread, so Get and Set belong on that same thread.
    explicit CopySettings(const std::wstring& copy) : file_(copy + L"sys\\soft\\Sonorbay\\optionmp3.xml") {
        ::CoInitialize(nullptr);
        plugins_.LoadFolder((copy + L"PlugDll\\").c_str(), false);
    }
    ~CopySettings() { ::CoUninitialize(); }
    // Keys of the application file only; their node is the root.
    std::wstring Get(const settings::Key& key) {
        // Problems come back as a readable text instead of a value, so the comparison in the test
        // fails and prints the reason.
        if (key.file != settings::SettingsFile::Application || key.node) return L"<not a root key of this file>";
        PlugPtr<I_SaveOptionXml> xml;
        if (!xml.Create("SaveOptionXml")) return L"<no component>";
        // The file is loaded anew on each call, so a value that the program wrote since the last
        // Get is seen.
        xml->Load(file_.c_str());
        return xml->GetString(key.name);
    }
    void Set(const settings::Key& key, const wchar_t* value) {
        // An ASSERT in a void function leaves only that function; the calling test carries on with
        // the failure recorded. The same holds for RunOnce.
        ASSERT_TRUE(key.file == settings::SettingsFile::Application && !key.node) << testing::Narrow(key.name);
        PlugPtr<I_SaveOptionXml> xml;
        if (!xml.Create("SaveOptionXml")) return;
        // Loading comes first so that the one value is changed within the existing settings before
        // they are saved.
        xml->Load(file_.c_str());
        xml->SetString(key.name, value);
        xml->Save();
    }

private:
    std::wstring file_;
    PlugStandard::DllLoadContorl plugins_;
};

// Starts the program in the copy, waits for its main window and closes it.
void RunOnce(const testing::InstallCopy& copy) {
    Child child(copy.path() + L"Launcher.exe", L"", copy.path());
    ASSERT_TRUE(child.Started());
    HWND main = child.WaitForWindow(L"TMainMUI_Form1", 30000);
    ASSERT_NE(nullptr, main);
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, child.Wait(20000));
}

// The marker BackGroundvalue goes from 0 to 1 in the first run. The second run finds 1 and must
// leave the output folder alone.
TEST(Launcher, SettingsSurviveBetweenRunsAndOnlyTheFirstRunWritesItsValues) {
    testing::InstallCopy copy;
    ASSERT_TRUE(copy.ok());
    CopySettings settings(copy.path());
    ASSERT_EQ(L"0", settings.Get(keys::BackGroundvalue)) << "a fresh installation asks for a first run";
    RunOnce(copy);
    EXPECT_EQ(L"1", settings.Get(keys::BackGroundvalue));
    EXPECT_EQ(copy.path(), settings.Get(keys::Out_pth_HD));
    EXPECT_EQ(L"0", settings.Get(keys::CheckNext));
    // Both values differ from what the first run left. A repeated first-run write would turn
    // E:\Music back into the copy's path, and CheckNext can read 0 afterwards only if the second
    // run reset it.
    settings.Set(keys::Out_pth_HD, L"E:\\Music");
    settings.Set(keys::CheckNext, L"1");
    RunOnce(copy);
    EXPECT_EQ(L"E:\\Music", settings.Get(keys::Out_pth_HD)) << "the second run writes no first-run value";
    EXPECT_EQ(L"0", settings.Get(keys::CheckNext)) << "but resets the one-run choice";
}

// A marker that is no number makes the start fail while the settings are read. The failure must
// reach the user as a message box, not as a crash.
TEST(Launcher, ShowsTheExceptionOfAFailedStartAndEndsWithCode0) {
    testing::InstallCopy copy;
    ASSERT_TRUE(copy.ok());
    const std::wstring settings = copy.path() + L"sys\\soft\\Sonorbay\\optionmp3.xml";
    std::string xml = testing::ReadFileBytes(settings);
    // Builds the element exactly as it must stand in the file, such as <name>0</name>; the search
    // is a plain byte match, so spaces or attributes inside the element would make it miss.
    const auto element = [](const settings::Key& key, const std::string& text) {
        const std::string name = testing::Narrow(key.name);
        return "<" + name + ">" + text + "</" + name + ">";
    };
    const std::string marker = element(keys::BackGroundvalue, "0");
    const size_t at = xml.find(marker);
    ASSERT_NE(std::string::npos, at) << "the installed settings file holds the first-run marker";
    xml.replace(at, marker.size(), element(keys::BackGroundvalue, "x1"));
    ASSERT_TRUE(testing::WriteFileBytes(settings, xml));

    Child child(copy.path() + L"Launcher.exe", L"", copy.path());
    ASSERT_TRUE(child.Started());
    formstest::DialogWatcher watcher(IDOK, child.Id(), 30000);
    ASSERT_TRUE(watcher.WaitFor(1, 30000)) << "no message box";
    EXPECT_EQ(L"Sonorvane", watcher.Seen()[0].caption);
    EXPECT_EQ(L"'x1' is not a valid integer value", watcher.Seen()[0].text);
    // The launcher returns 0 whenever Run returns, failed start or not; its only other code is 1,
    // for a component that could not be created.
    EXPECT_EQ(0, child.Wait(20000));
    EXPECT_EQ(nullptr, child.VisibleWindow(L"TMainMUI_Form1"));
}

// The program's resources, read as data.
class LauncherResources : public ::testing::Test {
protected:
    // Loaded as data, the program is mapped without running any of its code. A failed load leaves
    // module_ null, which the tests check first.
    LauncherResources()
        : module_(::LoadLibraryExW((testing::AppDir() + L"Launcher.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~LauncherResources() override {
        if (module_) ::FreeLibrary(module_);
    }
    // Returns a copy of the bytes, or an empty string if the resource is missing. FindResourceW
    // takes the name before the type, the reverse of the order here.
    std::string Resource(LPCWSTR type, LPCWSTR name) {
        HRSRC found = ::FindResourceW(module_, name, type);
        if (!found) return {};
        HGLOBAL loaded = ::LoadResource(module_, found);
        const char* bytes = static_cast<const char*>(::LockResource(loaded));
        return std::string(bytes, ::SizeofResource(module_, found));
    }
    HMODULE module_;
};

// Group 32512 is the one the launcher passes to LoadIconW for the main window.
TEST_F(LauncherResources, IconGroup32512Has48And32PixelImagesOf32Bits) {
    ASSERT_NE(nullptr, module_);
    const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(32512));
    ASSERT_GE(group.size(), 6u);
    // Reads two bytes, low one first, without a bounds check; the size assertions around it keep
    // the offsets inside the string.
    const auto u16 = [&](size_t at) { return static_cast<unsigned>(uint8_t(group[at]) | uint8_t(group[at + 1]) << 8); };
    ASSERT_EQ(2u, u16(4)) << "two images";
    // A 6-byte head and two 14-byte entries make 34 bytes, so the loop below reads entries at 6
    // and 20 within the data.
    ASSERT_EQ(6u + 2 * 14, group.size());
    std::vector<std::pair<unsigned, unsigned>> images;  // size, bits per pixel
    for (size_t i = 0; i < 2; ++i) {
        const size_t entry = 6 + 14 * i;
        images.push_back({uint8_t(group[entry]), u16(entry + 6)});
        EXPECT_EQ(uint8_t(group[entry]), uint8_t(group[entry + 1])) << "square";
    }
    // The order counts too: the 48-pixel image has to come first.
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{48, 32}, {32, 32}}), images);
    EXPECT_TRUE(Resource(RT_VERSION, MAKEINTRESOURCEW(1)).empty()) << "no version block";
}

TEST_F(LauncherResources, ManifestAsksForAdministratorAndCommonControls6) {
    ASSERT_NE(nullptr, module_);
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    // Each part is searched for on its own, so the order and layout of the manifest may change
    // freely, but not the spelling or quotes within a part.
    for (const char* part : {"level=\"requireAdministrator\"", "name=\"Microsoft.Windows.Common-Controls\"",
                             "version=\"6.0.0.0\"", "processorArchitecture=\"x86\"", "type=\"win32\"",
                             "<assemblyIdentity version=\"1.0.0.0\""})
        EXPECT_NE(std::string::npos, manifest.find(part)) << part;
}

}  // namespace
