// The burner warm-up program: runs cdrecord once, hidden and without
// arguments, and waits for it, so that the tool's first start is done before
// the burning component relies on it. Exit code 0 in every case.
#include <windows.h>

#include <string>

#include "framework/ModuleFolder.h"
#include "win/Handle.h"

namespace {

// cdrecord ends by itself; a hung one is ended after this long so that the
// program waiting for this one is never held for ever.
constexpr DWORD kToolLimitMs = 120 * 1000;

}  // namespace

int main() {
    std::wstring commandLine = L"\"" + ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\cdrecord.exe\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startup,
                          &info))
        return 0;
    win::Handle process(info.hProcess), thread(info.hThread);
    if (::WaitForSingleObject(process.Get(), kToolLimitMs) == WAIT_TIMEOUT) {
        ::TerminateProcess(process.Get(), 1);
        ::WaitForSingleObject(process.Get(), 5000);
    }
    return 0;
}
