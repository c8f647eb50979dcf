// The player stand-in as the application starts it: the install tree's
// sys\mplayerc.exe with the quoted path of a VIDEO_TS.IFO file.
#include "forms/tests/window_finder.h"
#include "outside/player/PlayerIds.h"
#include "testing/file_util.h"
#include "win/Handle.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// A started player; killed if it is still running at the end.
class Child {
public:
    // The program path is quoted in the command line because the install folder may hold blanks;
    // it becomes argument 0, which the player skips. Arguments are appended as given, so a caller
    // must quote a path itself.
    explicit Child(const std::wstring& arguments) {
        const std::wstring program = testing::AppDir() + L"sys\\mplayerc.exe";
        std::wstring line = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant.
        if (::CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &info)) {
            // The process handle is kept for waiting and for the exit code; the thread handle is
            // not needed.
            process_.Reset(info.hProcess);
            ::CloseHandle(info.hThread);
            id_ = info.dwProcessId;
        }
    }
    ~Child() {
        // A wait of 0 ms only asks whether the process still runs. TerminateProcess returns before
        // the process is gone, hence the second wait, which is bounded so that a stuck process
        // cannot hang the test run.
        if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process_.Get(), 99);
            ::WaitForSingleObject(process_.Get(), 5000);
        }
    }
    bool Started() const { return process_.IsValid(); }
    // The exit code, or -1 when the program has not ended in time.
    int Wait(unsigned ms) {
        if (::WaitForSingleObject(process_.Get(), ms) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(process_.Get(), &code);
        return static_cast<int>(code);
    }
    // The player's window, waiting at most ms; null when it did not appear.
    HWND WaitForWindow(unsigned ms) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        const DWORD start = ::GetTickCount();
        for (;;) {
            if (HWND h = formstest::FindVisibleWindow(id_, player::kWindowClass)) return h;
            // The window is looked for before the time is checked, so even ms = 0 gives one try. A
            // player that has already ended stops the polling at once instead of using up the
            // whole time.
            if (::GetTickCount() - start >= ms || ::WaitForSingleObject(process_.Get(), 0) != WAIT_TIMEOUT)
                return nullptr;
            ::Sleep(20);
        }
    }

private:
    win::Handle process_;
    DWORD id_ = 0;
};

// A temporary folder, deleted at the end.
class TempFolder {
public:
    TempFolder() : path_(testing::MakeTempFolder(L"player")) {}
    ~TempFolder() { testing::DeleteFolderTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The tests append names directly, so they rely on a backslash at its end.
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// The text of a window in another process; WM_GETTEXT is marshalled across.
std::wstring TextOf(HWND hwnd) {
    // Room for 1023 characters and the terminating null; a longer text arrives cut off.
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    // A plain SendMessageW would block the test for as long as the player does not answer; this
    // gives up after 5 seconds, or sooner when the window counts as hung.
    if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                               &copied))
        return L"<no answer>";
    return std::wstring(buffer, copied);
}

// GetDlgItem works for any parent window, not only for dialogs. The marker text keeps a missing
// control from passing as an empty one, which matters where the test without an argument expects
// an empty path.
std::wstring ControlText(HWND window, int id) {
    HWND control = ::GetDlgItem(window, id);
    return control ? TextOf(control) : L"<no control>";
}

TEST(Player, ShowsTheQuotedPathWithABlankAndClosesWithCode0) {
    TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    // The blank in "My Disc" is the point of the test: without the quotes the player's first
    // argument would end at "My".
    const std::wstring folder = temp.path() + L"My Disc\\VIDEO_TS\\";
    // CreateDirectoryW makes one level at a time, so the outer folder comes first.
    ASSERT_TRUE(::CreateDirectoryW((temp.path() + L"My Disc").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring ifo = folder + L"VIDEO_TS.IFO";
    ASSERT_TRUE(testing::WriteFileBytes(ifo, "DVDVIDEO-VMG"));

    // Declared after temp, so it is destroyed first: the player is gone before the folder is
    // deleted.
    Child child(L"\"" + ifo + L"\"");
    ASSERT_TRUE(child.Started());
    HWND window = child.WaitForWindow(10000);
    ASSERT_NE(nullptr, window) << "no player window appeared";
    EXPECT_EQ(L"Player", TextOf(window));
    EXPECT_EQ(testing::Narrow(ifo), testing::Narrow(ControlText(window, player::kPathEditId)));
    EXPECT_EQ(testing::Narrow(player::kFileExists), testing::Narrow(ControlText(window, player::kStatusId)));
    // The user cannot edit the path.
    EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(window, player::kPathEditId), GWL_STYLE) & ES_READONLY);

    // Posted, not sent, so the test goes straight on to the timed wait.
    ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
    // Wait gives -1 on a timeout, so 0 proves that the player ended by itself and in time.
    EXPECT_EQ(0, child.Wait(10000));
}

TEST(Player, SaysWhenTheFileIsMissingAndTheOkButtonCloses) {
    TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    // Nothing below the temporary folder is created, so the path is well formed but names no file.
    const std::wstring ifo = temp.path() + L"No Disc\\VIDEO_TS\\VIDEO_TS.IFO";

    Child child(L"\"" + ifo + L"\"");
    ASSERT_TRUE(child.Started());
    HWND window = child.WaitForWindow(10000);
    ASSERT_NE(nullptr, window) << "no player window appeared";
    EXPECT_EQ(testing::Narrow(ifo), testing::Narrow(ControlText(window, player::kPathEditId)));
    EXPECT_EQ(testing::Narrow(player::kFileMissing), testing::Narrow(ControlText(window, player::kStatusId)));

    // The button's click reaches the window as the command of IDOK.
    HWND ok = ::GetDlgItem(window, IDOK);
    ASSERT_NE(nullptr, ok);
    ASSERT_TRUE(::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok)));
    EXPECT_EQ(0, child.Wait(10000));
}

TEST(Player, WithoutAnArgumentSaysThatNoFileWasGiven) {
    // The command line then holds the quoted program alone, so the player counts one argument and
    // takes the path as empty.
    Child child(L"");
    ASSERT_TRUE(child.Started());
    HWND window = child.WaitForWindow(10000);
    ASSERT_NE(nullptr, window) << "no player window appeared";
    EXPECT_EQ(L"", ControlText(window, player::kPathEditId));
    EXPECT_EQ(testing::Narrow(player::kNoFile), testing::Narrow(ControlText(window, player::kStatusId)));

    ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
    EXPECT_EQ(0, child.Wait(10000));
}

}  // namespace
