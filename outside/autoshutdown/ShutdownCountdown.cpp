// ShutdownCountdown.exe: a small window that counts down a minute and then
// shuts the computer down, unless the user cancels. Exit code 0 after the
// shutdown request, 1 when cancelled or closed, 2 when the request failed.
//
// For tests only: SONORVANE_SHUTDOWN_RECORD names a file that receives the
// line "shutdown" in place of the request, and SONORVANE_SHUTDOWN_SECONDS
// (1..60) shortens the count.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"SonorvaneShutdown";
constexpr int kDefaultSeconds = 60;
constexpr UINT_PTR kTimerId = 1;
constexpr int kTextId = 100;
constexpr int kCancelId = IDCANCEL;
constexpr int kNowId = 101;

struct Countdown {
    int remaining = kDefaultSeconds;
    std::wstring recordFile;  // empty: really shut down
    int exitCode = 1;         // closing the window counts as cancelling
    HWND text = nullptr;
};

Countdown g_countdown;

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (valid()) ::CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
    if (length == 0 || length >= std::size(value)) return L"";
    return value;
}

int CountFromEnvironment() {
    const std::wstring text = Environment(L"SONORVANE_SHUTDOWN_SECONDS");
    if (text.empty()) return kDefaultSeconds;
    wchar_t* end = nullptr;
    const long seconds = std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != L'\0' || seconds < 1 || seconds > kDefaultSeconds) return kDefaultSeconds;
    return static_cast<int>(seconds);
}

bool WriteRecord(const std::wstring& path) {
    OwnedHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    static const char kLine[] = "shutdown\r\n";
    DWORD written = 0;
    return ::WriteFile(file.get(), kLine, sizeof(kLine) - 1, &written, nullptr) && written == sizeof(kLine) - 1;
}

// ExitWindowsEx needs the privilege enabled on the process token, not only held.
bool EnableShutdownPrivilege() {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return false;
    OwnedHandle token(raw);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return false;
    if (!::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr)) return false;
    return ::GetLastError() == ERROR_SUCCESS;
}

bool RequestShutdown() {
    if (!g_countdown.recordFile.empty()) return WriteRecord(g_countdown.recordFile);
    EnableShutdownPrivilege();  // the request itself reports a missing privilege
    return ::ExitWindowsEx(EWX_SHUTDOWN | EWX_POWEROFF,
                           SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED) != FALSE;
}

void ShowRemaining() {
    wchar_t text[128];
    std::swprintf(text, std::size(text), L"The computer will shut down in %d second%ls.", g_countdown.remaining,
                  g_countdown.remaining == 1 ? L"" : L"s");
    ::SetWindowTextW(g_countdown.text, text);
}

void Finish(HWND window, int exitCode) {
    ::KillTimer(window, kTimerId);
    g_countdown.exitCode = exitCode;
    ::DestroyWindow(window);
}

void ShutDownNow(HWND window) { Finish(window, RequestShutdown() ? 0 : 2); }

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        const HINSTANCE instance = reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance;
        g_countdown.text = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 16, 300, 20,
                                             window, reinterpret_cast<HMENU>(kTextId), instance, nullptr);
        const HWND now = ::CreateWindowExW(0, L"Button", L"Shut down now", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                           40, 52, 110, 26, window, reinterpret_cast<HMENU>(kNowId), instance, nullptr);
        const HWND cancel = ::CreateWindowExW(0, L"Button", L"Cancel",
                                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 52, 110, 26,
                                              window, reinterpret_cast<HMENU>(kCancelId), instance, nullptr);
        if (g_countdown.text == nullptr || now == nullptr || cancel == nullptr) return -1;
        for (HWND child : {g_countdown.text, now, cancel}) ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ShowRemaining();
        if (::SetTimer(window, kTimerId, 1000, nullptr) == 0) return -1;
        return 0;
    }
    case WM_TIMER:
        if (wParam != kTimerId) break;
        if (--g_countdown.remaining <= 0) {
            g_countdown.remaining = 0;
            ShowRemaining();
            ShutDownNow(window);
        } else {
            ShowRemaining();
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCancelId) {
            Finish(window, 1);
            return 0;
        }
        if (LOWORD(wParam) == kNowId) {
            ShutDownNow(window);
            return 0;
        }
        break;
    case WM_DESTROY:
        ::PostQuitMessage(g_countdown.exitCode);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    g_countdown.remaining = CountFromEnvironment();
    g_countdown.recordFile = Environment(L"SONORVANE_SHUTDOWN_RECORD");

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassW(&windowClass)) return 2;

    RECT frame = {0, 0, 320, 92};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOPMOST);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Top-most and centred: the user must see it before the computer goes off.
    const HWND window = ::CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Shut down", style,
                                          (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                          (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                                          nullptr, instance, nullptr);
    if (window == nullptr) return 2;
    ::ShowWindow(window, show == SW_HIDE ? SW_SHOWNORMAL : show);
    ::SetForegroundWindow(window);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!::IsDialogMessageW(window, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
