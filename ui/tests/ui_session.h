// What the application's run gives its windows, for tests that build them in
// their own process inside a copy of the install tree: COM, the application
// object and the plug-in libraries of the copy.
#pragma once

#include "forms/Application.h"
#include "framework/PlugLoader.h"

#include <objbase.h>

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

}  // namespace uitest
