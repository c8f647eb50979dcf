// What the framework's test plug-ins offer: a component interface with an
// identity, and exported counters the tests read.
#pragma once

#include "interfaces/I_Plug.h"

#include <cstdint>

struct I_TestComponent : I_Plug {
    // The tag of the library that made the component.
    virtual int32_t __stdcall Tag() = 0;
};

// Exports of every test plug-in (GetProcAddress names).
typedef int32_t (*TestCounterFn)();       // "TestReleaseCount", "TestDestroyCount"
typedef bool (*TestFoundFn)();            // "TestRegistryFound"
typedef PlugFactory (*TestFactoryFn)();   // "TestFactory"
typedef void (*TestModuleFolderFn)(wchar_t* out, int size);  // "TestModuleFolder"

// Environment variable naming a file to which each test plug-in appends
// "load <label>" and "unload <label>" lines.
#define TEST_PLUGIN_LOG_VARIABLE L"PLUGTEST_LOG"
