// What the application's run gives its windows, for tests that build them in
// their own process inside a copy of the install tree: COM, the application
// object and the plug-in libraries of the copy.
#pragma once

#include "forms/Application.h"
#include "framework/PlugLoader.h"

#include <objbase.h>

#include <functional>
#include <memory>

namespace uitest {

class Session {
public:
    Session() {
        ::CoInitialize(nullptr);
        app.Initialize();
        app.SetTitle(L"Sonorvane");
        plugins = std::make_unique<InitPlug>();
    }
    ~Session() {
        plugins.reset();
        ::CoUninitialize();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    forms::TApplication app;
    std::unique_ptr<InitPlug> plugins;
};

// Lets the test thread's messages run until `done` holds, at most `limitMs`.
inline bool PumpUntil(const std::function<bool()>& done, unsigned limitMs = 60000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start >= limitMs) return false;
        forms::Application->ProcessMessagesFor(20);
    }
    return true;
}

}  // namespace uitest
