// sh stand-in: runs the one-line command file that the burning component
// writes, `program args | program args`, with the first program's standard
// output piped into the second's standard input and both standard error
// streams passed on. The exit status is the second program's. Both programs
// live in a job of their own, so that ending this shell ends the pipeline.
#include <windows.h>

#include <string>
#include <vector>

#include "burner/BurnCommandLines.h"
#include "outside/burner-tools/ShellPipeline.h"
#include "outside/burner-tools/ToolConsole.h"
#include "win/Handle.h"

using namespace burnertools;

namespace {

int Refuse(const std::string& message, int code) {
    WriteText(STD_ERROR_HANDLE, "sh: " + message + "\n");
    return code;
}

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& words) {
    std::wstring line = L"\"" + FromUtf8(program) + L"\"";
    for (size_t i = 1; i < words.size(); ++i) {
        const std::wstring wide = FromUtf8(words[i]);
        const std::u16string word = burner::CommandLineWord(std::u16string(wide.begin(), wide.end()));
        line += L" " + std::wstring(word.begin(), word.end());
    }
    return line;
}

win::Handle Inheritable(HANDLE handle) {
    HANDLE copy = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    ::DuplicateHandle(self, handle, self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS);
    return win::Handle(copy);
}

// Starts one side of the pipe inside the job; null when it cannot start.
win::Handle Start(const std::wstring& commandLine, HANDLE input, HANDLE output, HANDLE error, HANDLE job) {
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup, &info))
        return win::Handle();
    if (job) ::AssignProcessToJobObject(job, info.hProcess);
    ::ResumeThread(info.hThread);
    ::CloseHandle(info.hThread);
    return win::Handle(info.hProcess);
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = ProgramArguments();
    if (arguments.size() != 1) return Refuse("usage: sh COMMANDFILE", 2);
    std::string bytes;
    if (!ReadWholeFile(arguments[0], &bytes)) return Refuse(Utf8(arguments[0]) + ": No such file or directory", 127);
    bytes = bytes.substr(0, bytes.find('\0'));
    const std::string text = Utf8(FromAnsi(bytes));

    ShellPipeline pipeline;
    std::string reason;
    if (!ParseShellPipeline(text, &pipeline, &reason)) return Refuse(Utf8(arguments[0]) + ": " + reason, 2);
    std::string firstProgram, secondProgram;
    if (!WindowsPathOfProgram(pipeline.first[0], &firstProgram))
        return Refuse(pipeline.first[0] + ": only programs given by an absolute path are run", 127);
    if (!WindowsPathOfProgram(pipeline.second[0], &secondProgram))
        return Refuse(pipeline.second[0] + ": only programs given by an absolute path are run", 127);

    win::Handle job(::CreateJobObjectW(nullptr, nullptr));
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    win::Handle readEnd, writeEnd;
    if (!::CreatePipe(readEnd.Receive(), writeEnd.Receive(), nullptr, 0)) return Refuse("cannot make a pipe", 2);

    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    win::Handle first, second;
    {
        win::Handle childWrite = Inheritable(writeEnd.Get());
        writeEnd.Reset();
        first = Start(CommandLine(firstProgram, pipeline.first), input, childWrite.Get(), error, job.Get());
    }
    if (!first) WriteText(STD_ERROR_HANDLE, "sh: " + pipeline.first[0] + ": cannot start\n");
    {
        win::Handle childRead = Inheritable(readEnd.Get());
        readEnd.Reset();
        second = Start(CommandLine(secondProgram, pipeline.second), childRead.Get(), output, error, job.Get());
    }
    if (!second) {
        WriteText(STD_ERROR_HANDLE, "sh: " + pipeline.second[0] + ": cannot start\n");
        if (first) ::WaitForSingleObject(first.Get(), INFINITE);
        return 127;
    }
    // A shell waits for its pipeline as long as it runs; whoever started the
    // shell ends it (and with it the job) when it must stop.
    const HANDLE both[2] = {first ? first.Get() : second.Get(), second.Get()};
    ::WaitForMultipleObjects(2, both, TRUE, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(second.Get(), &code);
    return static_cast<int>(code);
}
