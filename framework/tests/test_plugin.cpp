// One source, built into several test plug-ins that differ by the
// definitions TEST_NAME (component name), TEST_TAG, TEST_LABEL and TEST_MODE.
#include "framework/tests/test_plugin.h"

#include "framework/ModuleFolder.h"
#include "framework/PlugRegistry.h"

#include <windows.h>

#include <cwchar>
#include <stdexcept>
#include <string>

#define TEST_MODE_NORMAL 0
#define TEST_MODE_INIT_FAILS 1
#define TEST_MODE_FACTORY_THROWS 2
#define TEST_MODE_INIT_THROWS 3

namespace {

int32_t g_releases = 0;
int32_t g_destroyed = 0;

void AppendLog(const char* verb) {
    wchar_t path[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(TEST_PLUGIN_LOG_VARIABLE, path, MAX_PATH) == 0) return;
    HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::string line = std::string(verb) + " " + TEST_LABEL + "\n";
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
}

class TestComponent final : public I_TestComponent {
public:
    bool __stdcall InitInstance() override {
#if TEST_MODE == TEST_MODE_INIT_FAILS
        return false;
#elif TEST_MODE == TEST_MODE_INIT_THROWS
        throw std::runtime_error("InitInstance refuses by throwing");
#else
        return true;
#endif
    }
    int32_t __stdcall AddRef() override { return ++refs_; }
    void __stdcall Release() override {
        ++g_releases;
        if (--refs_ == 0) {
            ++g_destroyed;
            delete this;
        }
    }
    int32_t __stdcall Tag() override { return TEST_TAG; }

private:
    int32_t refs_ = 1;
};

I_Plug* CreateTestComponent() {
#if TEST_MODE == TEST_MODE_FACTORY_THROWS
    throw std::runtime_error("the factory throws");
#else
    return new TestComponent;
#endif
}

// Logs the load before and the unload after the registration's own work.
struct LoadLog {
    LoadLog() { AppendLog("load"); }
    ~LoadLog() { AppendLog("unload"); }
} s_log;

PlugStandard::AutoReg s_registration(TEST_NAME, &CreateTestComponent);

}  // namespace

extern "C" __declspec(dllexport) int32_t TestReleaseCount() { return g_releases; }
extern "C" __declspec(dllexport) int32_t TestDestroyCount() { return g_destroyed; }
extern "C" __declspec(dllexport) bool TestRegistryFound() { return s_registration.Found(); }
extern "C" __declspec(dllexport) PlugFactory TestFactory() { return &CreateTestComponent; }
extern "C" __declspec(dllexport) void TestModuleFolder(wchar_t* out, int size) {
    std::wcsncpy(out, ModuleFolder().c_str(), static_cast<size_t>(size - 1));
    out[size - 1] = L'\0';
}
