// The shutdown component as the application gets it: loaded from the install
// copy's PlugDll folder and created by name. The countdown program it starts
// only writes a record file here: the fixture names one before anything can
// start the program, so that no test ever shuts the (shared) system down.
#include "framework/Plug/PlugAutoPtr"
#include "framework/PlugLoader.h"
#include "interfaces/I_AutoShutDown.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kWindowClass[] = L"SonorvaneShutdown";
constexpr DWORD kAppearMs = 10000;

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != nullptr) ::CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

HWND WaitForCountdownWindow(DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (const HWND window = ::FindWindowW(kWindowClass, nullptr)) return window;
        if (::GetTickCount() - start > timeoutMs) return nullptr;
        ::Sleep(20);
    }
}

// The countdown's process, opened through its window.
HANDLE OpenWindowProcess(HWND window) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    return pid == 0 ? nullptr : ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
}

// The exit code, or -1 when the process has not ended within the bound.
long WaitExitCode(HANDLE process, DWORD timeoutMs) {
    if (::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    return ::GetExitCodeProcess(process, &code) ? static_cast<long>(code) : -1;
}

std::wstring ChildText(HWND window, const wchar_t* childClass) {
    const HWND child = ::FindWindowExW(window, nullptr, childClass, nullptr);
    if (child == nullptr) return L"<no " + std::wstring(childClass) + L">";
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(child, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                               5000, &length)) {
        return L"<no answer>";
    }
    return text;
}

bool Click(HWND window, const wchar_t* caption) {
    const HWND button = ::FindWindowExW(window, nullptr, L"Button", caption);
    DWORD_PTR result = 0;
    return button != nullptr && ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

bool WaitForFile(const std::wstring& path, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (!testing::FileExists(path)) {
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(20);
    }
    return true;
}

class AutoShutDown : public ::testing::Test {
protected:
    void SetUp() override {
        // First of all: whatever starts the countdown from here on only records.
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        record_ = std::wstring(temp) + L"sonorvane-shutdown-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                  std::to_wstring(::GetTickCount()) + L".txt";
        ::DeleteFileW(record_.c_str());
        ASSERT_TRUE(::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_RECORD", record_.c_str()));
    }

    void TearDown() override {
        // A countdown a failed test left behind is ended, so the next test finds only its own.
        if (testing::InInstallCopy()) {
            for (int i = 0; i < 5; ++i) {
                const HWND window = ::FindWindowW(kWindowClass, nullptr);
                if (window == nullptr) break;
                OwnedHandle process(OpenWindowProcess(window));
                if (process.get() == nullptr) break;
                Click(window, L"Cancel");
                if (WaitExitCode(process.get(), 5000) == -1) ::TerminateProcess(process.get(), 1);
                ::WaitForSingleObject(process.get(), 5000);
            }
        }
        ::DeleteFileW(record_.c_str());
    }

    // Starts the countdown through the component; false when it did not start.
    bool StartCountdown(DWORD* elapsedMs) {
        InitPlug plugs;
        PlugPtr<I_AutoShutDown> component;
        if (!component.Create("AutoShutDown")) {
            ADD_FAILURE() << "the component \"AutoShutDown\" could not be created";
            return false;
        }
        const DWORD start = ::GetTickCount();
        const bool started = component->ShutDown();
        *elapsedMs = ::GetTickCount() - start;
        return started;
    }

    std::wstring record_;
};

TEST_F(AutoShutDown, CountsDownAndThenShutsDown) {
    RUN_IN_INSTALL_COPY();
    ASSERT_TRUE(::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_SECONDS", L"2"));
    ASSERT_EQ(nullptr, ::FindWindowW(kWindowClass, nullptr)) << "a countdown window is already open";

    DWORD elapsed = 0;
    const DWORD start = ::GetTickCount();
    ASSERT_TRUE(StartCountdown(&elapsed));
    EXPECT_LT(elapsed, 1000u) << "ShutDown must return at once, not wait for the countdown";

    const HWND window = WaitForCountdownWindow(kAppearMs);
    ASSERT_NE(nullptr, window) << "no countdown window appeared";
    OwnedHandle process(OpenWindowProcess(window));
    ASSERT_NE(nullptr, process.get());
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_EQ(L"Shut down", std::wstring(caption));
    if (::GetTickCount() - start < 1500) {
        EXPECT_FALSE(testing::FileExists(record_)) << "the shutdown came before the count ended";
    }

    ASSERT_TRUE(WaitForFile(record_, 15000)) << "no shutdown was recorded";
    EXPECT_GE(::GetTickCount() - start, 1900u) << "the count of 2 seconds was not waited for";
    EXPECT_EQ(0, WaitExitCode(process.get(), 10000));
    EXPECT_EQ("shutdown\r\n", testing::ReadFileBytes(record_));
    EXPECT_EQ(nullptr, ::FindWindowW(kWindowClass, nullptr));
}

TEST_F(AutoShutDown, CancelEndsTheCountdownWithoutShuttingDown) {
    RUN_IN_INSTALL_COPY();
    // A count long enough for a loaded machine to show the window and its
    // button before it ends.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_SECONDS", L"5"));
    ASSERT_EQ(nullptr, ::FindWindowW(kWindowClass, nullptr)) << "a countdown window is already open";

    DWORD elapsed = 0;
    const DWORD start = ::GetTickCount();
    ASSERT_TRUE(StartCountdown(&elapsed));
    const HWND window = WaitForCountdownWindow(kAppearMs);
    ASSERT_NE(nullptr, window) << "no countdown window appeared";
    OwnedHandle process(OpenWindowProcess(window));
    ASSERT_NE(nullptr, process.get());

    // The window may be found before its buttons are made.
    bool clicked = false;
    for (const DWORD until = ::GetTickCount() + kAppearMs; !clicked && ::GetTickCount() < until; ::Sleep(50))
        clicked = Click(window, L"Cancel");
    ASSERT_TRUE(clicked) << "no Cancel button to click";
    EXPECT_EQ(1, WaitExitCode(process.get(), 10000)) << "Cancel must end the program with exit code 1";
    // Past the end of the 5-second count: a cancelled countdown never records.
    const DWORD countEnd = start + 6000;
    if (static_cast<LONG>(countEnd - ::GetTickCount()) > 0) ::Sleep(countEnd - ::GetTickCount());
    EXPECT_FALSE(testing::FileExists(record_)) << "a shutdown was recorded after Cancel";
}

TEST_F(AutoShutDown, WindowShowsTheSecondsLeft) {
    RUN_IN_INSTALL_COPY();
    ASSERT_TRUE(::SetEnvironmentVariableW(L"SONORVANE_SHUTDOWN_SECONDS", L"30"));
    ASSERT_EQ(nullptr, ::FindWindowW(kWindowClass, nullptr)) << "a countdown window is already open";

    DWORD elapsed = 0;
    ASSERT_TRUE(StartCountdown(&elapsed));
    const HWND window = WaitForCountdownWindow(kAppearMs);
    ASSERT_NE(nullptr, window) << "no countdown window appeared";
    OwnedHandle process(OpenWindowProcess(window));
    ASSERT_NE(nullptr, process.get());

    // The window can be found a moment before its children are made.
    std::wstring first = ChildText(window, L"Static");
    for (int i = 0; i < 50 && first == L"<no Static>"; ++i) {
        ::Sleep(100);
        first = ChildText(window, L"Static");
    }
    const bool fresh = first == L"The computer will shut down in 30 seconds." ||
                       first == L"The computer will shut down in 29 seconds.";
    EXPECT_TRUE(fresh) << testing::Narrow(first);

    // Once a second the number goes down.
    const std::wstring target = L"The computer will shut down in 27 seconds.";
    std::wstring later;
    const DWORD start = ::GetTickCount();
    do {
        ::Sleep(100);
        later = ChildText(window, L"Static");
    } while (later != target && ::GetTickCount() - start < 8000);
    EXPECT_EQ(testing::Narrow(target), testing::Narrow(later));
    EXPECT_GE(::GetTickCount() - start, 900u) << "the count runs faster than once a second";

    EXPECT_NE(nullptr, ::FindWindowExW(window, nullptr, L"Button", L"Shut down now"));
    ASSERT_TRUE(Click(window, L"Cancel"));
    EXPECT_EQ(1, WaitExitCode(process.get(), 10000));
    EXPECT_FALSE(testing::FileExists(record_));
}

}  // namespace
