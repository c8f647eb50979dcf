// A stand-in for the conversion host that tests put in its place to watch the
// proxy from the other end. It reports what reaches its main thread and
// behaves as the environment tells it:
//   PROBE_HOST_REPORT          file to which it appends one line per event:
//                              "queue" once its message queue exists,
//                              "handshake" for every hand-shake request,
//                              "quit" when WM_QUIT arrives
//   PROBE_HOST_QUEUE_DELAY_MS  how long it runs without a message queue first
//   PROBE_HOST_ANSWER_DELAY_MS how long after the first hand-shake request it answers
//   PROBE_HOST_NO_QUEUE        "1": it never takes a message queue (and ends after a minute)
//   PROBE_HOST_IGNORE_QUIT     "1": it goes on after WM_QUIT (and ends after a minute)
//   PROBE_HOST_START_HANG_MS   how long its window takes to answer a Start request (then 1)
#include "interfaces/TransmuteProtocol.h"
#include "win/Handle.h"

#include <windows.h>

#include <string>

namespace {

std::wstring Variable(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value) : std::wstring();
}

DWORD Number(const wchar_t* name) {
    const std::wstring text = Variable(name);
    return text.empty() ? 0 : static_cast<DWORD>(std::wcstoul(text.c_str(), nullptr, 10));
}

void Report(const char* line) {
    const std::wstring path = Variable(L"PROBE_HOST_REPORT");
    if (path.empty()) return;
    win::Handle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_ALWAYS, 0, nullptr));
    const std::string text = std::string(line) + "\n";
    DWORD written = 0;
    ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

constexpr UINT_PTR kAnswerTimer = 7;

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD hangMs = Number(L"PROBE_HOST_START_HANG_MS");
    if (message == TransmuteProtocol::kStart && hangMs > 0) {
        ::Sleep(hangMs);
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    if (Variable(L"PROBE_HOST_NO_QUEUE") == L"1") {
        ::Sleep(60000);
        return 0;
    }
    ::Sleep(Number(L"PROBE_HOST_QUEUE_DELAY_MS"));
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    Report("queue");

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &ProbeWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = TransmuteProtocol::kHostWindowClass;
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowExW(0, TransmuteProtocol::kHostWindowClass, TransmuteProtocol::kHostWindowTitle,
                                    WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    HWND client = nullptr;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == TransmuteProtocol::kHandshake && message.hwnd == nullptr) {
            Report("handshake");
            if (client == nullptr) {
                client = reinterpret_cast<HWND>(message.lParam);
                ::SetTimer(window, kAnswerTimer, Number(L"PROBE_HOST_ANSWER_DELAY_MS") + 1, nullptr);
            }
        } else if (message.message == WM_TIMER && message.wParam == kAnswerTimer) {
            ::KillTimer(window, kAnswerTimer);
            ::SendMessageW(client, TransmuteProtocol::kHandshake, 0, reinterpret_cast<LPARAM>(window));
        } else {
            ::DispatchMessageW(&message);
        }
    }
    Report("quit");
    if (Variable(L"PROBE_HOST_IGNORE_QUIT") == L"1") ::Sleep(60000);
    ::DestroyWindow(window);
    return 0;
}
