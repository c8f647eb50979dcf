/*
 * Runs a Linux program from a Wine process by way of /bin/sh and two files in a temporary folder.
 * The shell line sends the program's output to one file and its exit status to the other, and the
 * caller polls for the status file, whose appearance is the sign that the program has ended. Both
 * files are read before the folder is deleted.
 */
#include "testing/linux_tool.h"

#include "testing/file_util.h"

#include <windows.h>

#include <cstdlib>

namespace testing {

namespace {

typedef char* (__cdecl* UnixFileNameFn)(const wchar_t*);

// Within single quotes the shell takes every character as it stands except the quote itself, so
// that one is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::string UnixPath(const std::wstring& windowsPath) {
    static const auto convert = reinterpret_cast<UnixFileNameFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr) return "";
    char* unix = convert(windowsPath.c_str());
    if (unix == nullptr) return "";
    // Copied first, because the buffer lies on the process heap and is freed next.
    std::string path = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return path;
}

bool HaveLinuxTool(const char* name) { return FileExists(L"Z:\\usr\\bin\\" + Widen(name)); }

int RunLinuxCommand(const std::vector<std::string>& argv, unsigned timeoutMs, std::string* output) {
    if (argv.empty()) return -1;
    const std::wstring folder = MakeTempFolder(L"linux-tool");
    if (folder.empty()) return -1;
    const std::string out = UnixPath(folder + L"output.txt"), status = UnixPath(folder + L"status.txt");
    if (out.empty() || status.empty()) {
        DeleteFolderTree(folder);
        return -1;
    }
    // The kill bound of timeout(1) ends the program even if it ignores TERM.
    std::string command = "timeout -k 2 " + std::to_string(timeoutMs / 1000 + 1);
    for (const std::string& word : argv) command += " " + ShellQuote(word);
    // The status is written under another name and then renamed, so the poll cannot find a status
    // file that is still empty.
    command += " >" + ShellQuote(out) + " 2>&1; echo $? >" + ShellQuote(status + ".part") + " && mv " +
               ShellQuote(status + ".part") + " " + ShellQuote(status);

    // The command holds no double quote, so it travels as one argument.
    std::wstring line = L"Z:\\bin\\sh -c \"" + Widen(command) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    int result = -1;
    if (command.find('"') == std::string::npos &&
        ::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
        if (info.hProcess) ::CloseHandle(info.hProcess);
        if (info.hThread) ::CloseHandle(info.hThread);
        const std::wstring done = folder + L"status.txt";
        // The poll outlasts timeout(1): for 1000 ms that sends TERM after 2 s and KILL 2 s later,
        // while the poll goes on for up to 6 s.
        const DWORD start = ::GetTickCount();
        while (!FileExists(done) && ::GetTickCount() - start < timeoutMs + 5000) ::Sleep(10);
        if (FileExists(done)) {
            const int code = std::atoi(ReadFileBytes(done).c_str());
            result = code == 124 || code == 137 ? -1 : code;  // 124/137: timeout(1) ended it
        }
        if (output) *output = ReadFileBytes(folder + L"output.txt");
    }
    DeleteFolderTree(folder);
    return result;
}

}  // namespace testing
