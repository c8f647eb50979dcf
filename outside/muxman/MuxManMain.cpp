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

#include <memory>
#include <string>

#include "outside/muxman/AuthoringRun.h"
#include "outside/muxman/WindowsFiles.h"
#include "win/AnsiText.h"

namespace {

constexpr wchar_t kLogPath[] = L"c:\\muxman.log";
constexpr size_t kLargestProject = 64u << 20;

enum ExitCode { kDone = 0, kUnusableProject = 1, kWrongCommandLine = 2, kNoLog = 3 };

int Main() {
    muxman::LogFile log(kLogPath);
    if (!log.IsOpen()) return kNoLog;

    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> args(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                               &::LocalFree);
    const bool usable = args && count == 3 && ::lstrcmpiW(args.get()[2], L"-run") == 0;
    if (!usable) {
        log.Line("Error: the command line must be: MuxMan.exe <project file> -run");
        return kWrongCommandLine;
    }
    const std::wstring projectPath = args.get()[1];

    std::string text;
    if (!muxman::ReadWholeFile(projectPath, kLargestProject, &text)) {
        log.Line("Error: the project file " + win::AnsiFromWide(projectPath) + " cannot be read");
        return kUnusableProject;
    }
    muxman::WindowsFiles files;
    const muxman::RunResult result = muxman::AuthorProject(win::AnsiFromWide(projectPath), text, files, log);
    if (!result.ok) return kUnusableProject;

    const std::wstring destination = win::WideFromAnsi(result.destination);
    if (!muxman::CreateFolderPath(destination)) {
        log.Line("Error: the destination folder " + result.destination + " cannot be created");
        return kUnusableProject;
    }
    if (!muxman::WriteWholeFile(destination + L"\\" + win::WideFromAnsi(muxman::kAccountFileName), result.account)) {
        log.Line("Error: the account of the disc cannot be written into the destination folder");
        return kUnusableProject;
    }
    log.Line("Finished");
    return kDone;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A project too large for memory ends the run like any other unusable one.
    try {
        return Main();
    } catch (...) {
        return kUnusableProject;
    }
}
