// TransmuteExe.exe: the conversion host. It loads the plug-in libraries,
// waits for the proxy's hand-shake, then creates the converter "Transmute",
// serves the proxy's requests against it and forwards its events, until the
// proxy ends it or its client window is gone.
#include "conversion-host/HostSession.h"
#include "conversion-host/HostWindow.h"
#include "framework/PlugLoader.h"
#include "interfaces/TransmuteProtocol.h"

#include <objbase.h>
#include <windows.h>

#include <memory>

namespace {

// COM for the main thread, in a single-threaded apartment.
class ComApartment {
public:
    ComApartment() : initialized_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() { Uninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    void Uninitialize() {
        if (initialized_) ::CoUninitialize();
        initialized_ = false;
    }

private:
    bool initialized_;
};

void RunMessageLoop(HostSession& session) {
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return;  // WM_QUIT
        if (got == -1) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        if (message.message == TransmuteProtocol::kHandshake &&
            !session.Handshake(reinterpret_cast<HWND>(message.lParam)))
            return;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Take the message queue at once, so that the proxy's posts (the
    // hand-shake, WM_QUIT) are accepted even while the libraries load.
    MSG peek;
    ::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE);

    ComApartment com;
    auto loader = std::make_unique<InitPlug>();
    {
        HostSession session;
        HostWindow window;
        if (window.Create(instance, session)) RunMessageLoop(session);
        // The converter is released and the block unmapped before COM ends and
        // the libraries are freed.
        session.End();
    }
    com.Uninitialize();
    loader.reset();
    return 0;
}
