#include "testing/process_runner.h"

#include "testing/file_util.h"
#include "testing/linux_tool.h"
#include "win/Handle.h"

#include <shellapi.h>
#include <windows.h>

#include <cwctype>
#include <vector>

namespace testing {

namespace {

// Reads what is waiting in the pipe without blocking; false once every
// write end is closed.
bool DrainPipe(HANDLE pipe, std::string& collected) {
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
        if (available == 0) return true;
        char buffer[4096];
        DWORD got = 0;
        if (!::ReadFile(pipe, buffer, available < sizeof buffer ? available : sizeof buffer, &got, nullptr)) return false;
        collected.append(buffer, got);
    }
}

bool IsDrivePath(const std::wstring& word) {
    return word.size() >= 3 && std::iswalpha(word[0]) && word[1] == L':' && word[2] == L'\\';
}

// A command line whose program lies under Z:\usr\bin or Z:\bin is a Linux
// program: Wine gives neither its handle nor its output, so it goes through
// the Linux tool runner, its arguments split as Windows splits them and those
// that are Windows paths turned into Unix paths.
bool RunAsLinuxProgram(const std::wstring& commandLine, unsigned timeoutMs, std::string* output, int* result) {
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(commandLine.c_str(), &count);
    if (words == nullptr) return false;
    std::vector<std::wstring> argv(words, words + count);
    ::LocalFree(words);
    if (argv.empty()) return false;
    std::wstring program = argv[0];
    for (wchar_t& c : program) c = static_cast<wchar_t>(std::towlower(c));
    if (program.rfind(L"z:\\usr\\bin\\", 0) != 0 && program.rfind(L"z:\\bin\\", 0) != 0) return false;
    std::vector<std::string> unixArgv;
    for (const std::wstring& word : argv) unixArgv.push_back(IsDrivePath(word) ? UnixPath(word) : Narrow(word));
    *result = RunLinuxCommand(unixArgv, timeoutMs, output);
    return true;
}

}  // namespace

int RunProcess(const std::wstring& commandLine, unsigned timeoutMs, std::string* output,
               const std::wstring& workingFolder) {
    int linuxResult = -1;
    if (RunAsLinuxProgram(commandLine, timeoutMs, output, &linuxResult)) return linuxResult;

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::Handle readEnd, writeEnd;
    if (!::CreatePipe(readEnd.Receive(), writeEnd.Receive(), &inherit, 1 << 16)) return -1;
    ::SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    win::Handle nullInput(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                        OPEN_EXISTING, 0, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullInput.Get();
    startup.hStdOutput = writeEnd.Get();
    startup.hStdError = writeEnd.Get();
    PROCESS_INFORMATION info{};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info))
        return -1;
    win::Handle process(info.hProcess), thread(info.hThread);
    writeEnd.Reset();  // the child holds the only write end now

    std::string collected;
    const DWORD start = ::GetTickCount();
    int result = -1;
    for (;;) {
        DrainPipe(readEnd.Get(), collected);
        if (::WaitForSingleObject(process.Get(), 10) == WAIT_OBJECT_0) {
            DWORD code = 0;
            ::GetExitCodeProcess(process.Get(), &code);
            result = static_cast<int>(code);
            break;
        }
        if (::GetTickCount() - start > timeoutMs) {
            ::TerminateProcess(process.Get(), 1);
            ::WaitForSingleObject(process.Get(), 5000);
            break;
        }
    }
    // What is left after the exit; a grandchild may keep the pipe open, so
    // the wait for the last writer is bounded.
    const DWORD ended = ::GetTickCount();
    while (DrainPipe(readEnd.Get(), collected) && ::GetTickCount() - ended < 2000) ::Sleep(5);
    if (output) *output = collected;
    return result;
}

}  // namespace testing
