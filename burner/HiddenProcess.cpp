#include "burner/HiddenProcess.h"

#include "win/Handle.h"

namespace burner {

bool RunHiddenAndWait(const std::wstring& commandLine, DWORD limitMs) {
    std::wstring buffer = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, &buffer[0], nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &info))
        return false;
    win::Handle process(info.hProcess), thread(info.hThread);
    if (::WaitForSingleObject(process.Get(), limitMs) == WAIT_TIMEOUT) {
        ::TerminateProcess(process.Get(), 1);
        ::WaitForSingleObject(process.Get(), 5000);
    }
    return true;
}

}  // namespace burner
