// The host's hidden window of class and title "TransmuteExe": it serves the
// proxy's requests and runs the heartbeat that ends the host when its client
// is gone.
#pragma once

#include <windows.h>

class HostSession;

class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Registers the class and creates the window (never shown); its creation
    // starts the heartbeat timer. False when either fails.
    bool Create(HINSTANCE instance, HostSession& session);
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;
};
