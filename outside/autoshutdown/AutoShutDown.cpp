#include "AutoShutDown.h"

#include "framework/ModuleFolder.h"
#include "framework/PlugRegistry.h"

#include <new>
#include <string>
#include <vector>

namespace autoshutdown {

namespace {

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

private:
    HANDLE handle_;
};

}  // namespace

int32_t AutoShutDown::AddRef() { return ::InterlockedIncrement(&refs_); }

void AutoShutDown::Release() {
    if (::InterlockedDecrement(&refs_) == 0) delete this;
}

bool AutoShutDown::ShutDown() {
    const std::wstring program = ModuleFolder() + L"PlugDll\\ShutdownCountdown.exe";
    const std::wstring quoted = L"\"" + program + L"\"";
    // CreateProcessW may write into its command line.
    std::vector<wchar_t> commandLine(quoted.begin(), quoted.end());
    commandLine.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // No inherited handles: the countdown must not hold the caller's pipes or files open.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return false;
    }
    OwnedHandle processHandle(process.hProcess);
    OwnedHandle threadHandle(process.hThread);
    return true;
}

}  // namespace autoshutdown

namespace {

I_Plug* CreateAutoShutDown() { return new (std::nothrow) autoshutdown::AutoShutDown; }

PlugStandard::AutoReg s_reg("AutoShutDown", &CreateAutoShutDown);

}  // namespace
