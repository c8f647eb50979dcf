/*
 * Creates the host's window, passes the messages it gets to the session and ends the host's
 * message loop when a heartbeat fails. The session pointer travels as the last argument of
 * CreateWindowExW into the window's user data, where the window procedure and the timer procedure
 * both find it, so the session must outlive the window.
 */
#include "conversion-host/HostWindow.h"

#include "conversion-host/HostSession.h"
#include "conversion-proxy/protocol/TimingOverride.h"
#include "interfaces/TransmuteProtocol.h"

using namespace TransmuteProtocol;

namespace {

constexpr UINT_PTR kHeartbeatTimer = 1;

// Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, so callers must
// check the result.
HostSession* SessionOf(HWND window) {
    return reinterpret_cast<HostSession*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void CALLBACK HeartbeatProc(HWND window, UINT, UINT_PTR, DWORD) {
    HostSession* session = SessionOf(window);
    if (session != nullptr && session->Heartbeat()) return;
    ::PostQuitMessage(0);
}

LRESULT CALLBACK HostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        // DefWindowProcW still has to handle WM_NCCREATE: creation goes on only if the answer is
        // nonzero.
        break;
    }
    case WM_CREATE:
        ::SetTimer(window, kHeartbeatTimer, transmute::TimingMs(transmute::kHeartbeatOverride, kHeartbeatIntervalMs),
                   &HeartbeatProc);
        break;
    default:
        if (HostSession* session = SessionOf(window)) {
            LRESULT result = 0;
            if (session->HandleRequest(message, wParam, lParam, &result)) return result;
        }
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HostWindow::~HostWindow() {
    if (window_ != nullptr) {
        ::KillTimer(window_, kHeartbeatTimer);
        ::DestroyWindow(window_);
    }
}

bool HostWindow::Create(HINSTANCE instance, HostSession& session) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &HostWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands for a class brush only as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    windowClass.lpszClassName = kHostWindowClass;
    if (::RegisterClassW(&windowClass) == 0) return false;
    window_ = ::CreateWindowExW(0, kHostWindowClass, kHostWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr,
                                nullptr, instance, &session);
    if (window_ == nullptr) return false;
    // The session sends this handle to the client at the end of Handshake, so Create has to come
    // first.
    session.SetHostWindow(window_);
    return true;
}
