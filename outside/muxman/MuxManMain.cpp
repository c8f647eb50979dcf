// Our stand-in for the outside authoring program: started as
//
//     MuxMan.exe <project file> -run
//
// it checks the whole project and every file it names, writes c:\muxman.log as
// it goes, creates the destination folder and leaves in it a plain-text
// account of the disc. It has no window: all it has to say goes to the log.
//
// Exit codes: 0 done, 1 a project it cannot use, 2 a wrong command line,
// 3 no log can be written.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "outside/muxman/AuthoringRun.h"
#include "outside/muxman/WindowsFiles.h"

namespace {

constexpr wchar_t kLogPath[] = L"c:\\muxman.log";
constexpr size_t kLargestProject = 64u << 20;

enum ExitCode { kDone = 0, kUnusableProject = 1, kWrongCommandLine = 2, kNoLog = 3 };

std::string Ansi(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

int Main() {
    muxman::LogFile log(kLogPath);
    if (!log.IsOpen()) return kNoLog;

    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    const bool usable = args && count == 3 && ::lstrcmpiW(args[2], L"-run") == 0;
    const std::wstring projectPath = usable ? args[1] : L"";
    if (args) ::LocalFree(args);
    if (!usable) {
        log.Line("Error: the command line must be: MuxMan.exe <project file> -run");
        return kWrongCommandLine;
    }

    std::string text;
    if (!muxman::ReadWholeFile(projectPath, kLargestProject, &text)) {
        log.Line("Error: the project file " + Ansi(projectPath) + " cannot be read");
        return kUnusableProject;
    }
    muxman::WindowsFiles files;
    const muxman::RunResult result = muxman::AuthorProject(Ansi(projectPath), text, files, log);
    if (!result.ok) return kUnusableProject;

    const std::wstring destination = muxman::WidePath(result.destination);
    if (!muxman::CreateFolderPath(destination)) {
        log.Line("Error: the destination folder cannot be created");
        return kUnusableProject;
    }
    if (!muxman::WriteWholeFile(destination + L"\\" + muxman::WidePath(muxman::kAccountFileName), result.account)) {
        log.Line("Error: the account of the disc cannot be written into the destination folder");
        return kUnusableProject;
    }
    log.Line("Finished");
    return kDone;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return Main(); }
