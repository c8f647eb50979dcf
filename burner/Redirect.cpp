#include "burner/Redirect.h"

#include "win/AnsiText.h"

#include <process.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace burner {

// Everything of one started child. The runner and each of the child's threads
// hold it, so a handle is closed only when no thread can use it any more.
struct ChildRun {
    win::Handle stopEvent;
    win::Handle parentStdinWrite;  // nothing is ever written to it
    win::Handle parentStdoutRead;
    win::Handle parentStderrRead;
    win::Handle process;
    win::Handle stdoutReader;
    win::Handle stderrReader;
    win::Handle watcher;
    DWORD watcherId = 0;

    // Set while the child is being served. Cleared under `delivery`, so once
    // it is clear no reader delivers another chunk.
    std::atomic<bool> running{false};
    std::mutex delivery;

    std::atomic<bool> endedByItself{false};
    std::atomic<DWORD> exitCode{0};
};

}  // namespace burner

using burner::ChildRun;

namespace {

// A reader that finds its pipe empty waits this long (or for the stop event)
// before it looks again; it never blocks in a read, so it always sees a stop.
constexpr DWORD kIdleWaitMs = 2;
constexpr DWORD kJoinMs = 1000;

// Pipes are made inheritable only for the moment of the child's creation.
// Serialising that moment keeps one runner's child from inheriting another
// runner's pipe ends, which would hold that runner's pipes open.
std::mutex& SpawnMutex() {
    static std::mutex mutex;
    return mutex;
}

struct ThreadContext {
    CRedirect* runner;
    std::shared_ptr<ChildRun> run;
};

bool IsCurrentThread(const ChildRun& run) { return run.watcher && run.watcherId == ::GetCurrentThreadId(); }

void WaitForThread(const win::Handle& thread, DWORD ms) {
    if (thread) ::WaitForSingleObject(thread.Get(), ms);
}

bool MakePipe(win::Handle& read, win::Handle& write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreatePipe(read.Receive(), write.Receive(), &inherit, 0) != FALSE;
}

// Replaces an inheritable handle by a non-inheritable duplicate.
bool MakePrivate(win::Handle& handle) {
    HANDLE copy = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, handle.Get(), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) return false;
    handle.Reset(copy);
    return true;
}

}  // namespace

CRedirect::CRedirect() = default;

CRedirect::~CRedirect() {
    // A derived runner has stopped already; this only covers a bare CRedirect.
    if (CurrentRun() || !retired_.empty()) StopChild();
}

std::shared_ptr<ChildRun> CRedirect::CurrentRun() const {
    std::lock_guard<std::mutex> guard(runLock_);
    return run_;
}

void CRedirect::SetCurrentRun(std::shared_ptr<ChildRun> run) {
    std::lock_guard<std::mutex> guard(runLock_);
    run_ = std::move(run);
}

bool CRedirect::IsRunning() const {
    const auto run = CurrentRun();
    return run && run->running;
}

bool CRedirect::LastExitCode(DWORD* code) const {
    const auto run = CurrentRun();
    if (!run || !run->endedByItself) return false;
    if (code) *code = run->exitCode;
    return true;
}

HANDLE CRedirect::SpawnChild(const wchar_t* commandLine, HANDLE stdOutput, HANDLE stdInput, HANDLE stdError, int show) {
    wchar_t buffer[kCommandLineLimit];
    const size_t length = commandLine ? std::wcslen(commandLine) : 0;
    if (commandLine == nullptr || length >= kCommandLineLimit) return nullptr;
    std::wmemcpy(buffer, commandLine, length + 1);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show ? SW_SHOW : SW_HIDE);
    startup.hStdInput = stdInput;
    startup.hStdOutput = stdOutput;
    startup.hStdError = stdError;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, buffer, nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &info))
        return nullptr;
    ::CloseHandle(info.hThread);
    return info.hProcess;
}

void CRedirect::ReleasePreviousRun() {
    for (auto it = retired_.begin(); it != retired_.end();) {
        if (!IsCurrentThread(**it)) WaitForThread((*it)->watcher, kJoinMs);
        it = IsCurrentThread(**it) ? it + 1 : retired_.erase(it);
    }
    std::shared_ptr<ChildRun> previous = CurrentRun();
    SetCurrentRun(nullptr);
    if (!previous) return;
    if (IsCurrentThread(*previous)) {
        retired_.push_back(std::move(previous));
        return;
    }
    // The previous child has ended or was stopped; its threads are done or about to be.
    StopRun(previous);
}

int CRedirect::StartChild(const wchar_t* commandLine, int show) {
    ReleasePreviousRun();
    const std::wstring line = commandLine ? commandLine : L"";

    auto run = std::make_shared<ChildRun>();
    HANDLE process = nullptr;
    {
        std::lock_guard<std::mutex> spawning(SpawnMutex());
        win::Handle childStdinRead, childStdoutWrite, childStderrWrite;
        const bool piped = MakePipe(childStdinRead, run->parentStdinWrite) && MakePipe(run->parentStdoutRead, childStdoutWrite) &&
                           MakePipe(run->parentStderrRead, childStderrWrite) && MakePrivate(run->parentStdinWrite) &&
                           MakePrivate(run->parentStdoutRead) && MakePrivate(run->parentStderrRead);
        if (piped) process = SpawnChild(line.c_str(), childStdoutWrite.Get(), childStdinRead.Get(), childStderrWrite.Get(), show);
        // The child ends close here: the child holds its own copies, so the
        // readers see the end of the pipes once it (and what it started) ends.
    }
    if (process == nullptr) {
        run.reset();
        OnOutput((L"Unable to start " + line).c_str());
        return 0;
    }
    run->process.Reset(process);
    run->running = true;
    run->stopEvent.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    SetCurrentRun(run);
    OnStarted(line.c_str());
    if (!StartThreads(run)) {
        StopRun(run);
        SetCurrentRun(nullptr);
        OnOutput((L"Unable to start " + line).c_str());
        return 0;
    }
    return 1;
}

bool CRedirect::StartThreads(const std::shared_ptr<ChildRun>& run) {
    if (!run->stopEvent) return false;
    auto start = [&](unsigned(__stdcall * main)(void*), win::Handle& thread, DWORD* id) {
        auto* context = new ThreadContext{this, run};
        unsigned threadId = 0;
        // The thread starts suspended, so that its handle and id are in the run
        // before it can look at them (the watcher does, when its OnEnded starts
        // the next child).
        thread.Reset(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, main, context, CREATE_SUSPENDED, &threadId)));
        if (!thread) {
            delete context;
            return false;
        }
        if (id) *id = threadId;
        ::ResumeThread(thread.Get());
        return true;
    };
    // The watcher is started last: it waits for the two readers.
    return start(&StdoutReaderMain, run->stdoutReader, nullptr) && start(&StderrReaderMain, run->stderrReader, nullptr) &&
           start(&WatcherMain, run->watcher, &run->watcherId);
}

unsigned __stdcall CRedirect::StdoutReaderMain(void* context) {
    std::unique_ptr<ThreadContext> own(static_cast<ThreadContext*>(context));
    own->runner->ReadPipe(*own->run, false);
    return 0;
}

unsigned __stdcall CRedirect::StderrReaderMain(void* context) {
    std::unique_ptr<ThreadContext> own(static_cast<ThreadContext*>(context));
    own->runner->ReadPipe(*own->run, true);
    return 0;
}

unsigned __stdcall CRedirect::WatcherMain(void* context) {
    std::unique_ptr<ThreadContext> own(static_cast<ThreadContext*>(context));
    own->runner->Watch(*own->run);
    return 0;
}

void CRedirect::ReadPipe(ChildRun& run, bool errorStream) {
    const HANDLE pipe = errorStream ? run.parentStderrRead.Get() : run.parentStdoutRead.Get();
    char bytes[kChunkBytes + 1];
    while (run.running) {
        DWORD available = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) return;
            available = 0;  // any other failure: look again
        }
        if (available == 0) {
            ::WaitForSingleObject(run.stopEvent.Get(), kIdleWaitMs);
            continue;
        }
        DWORD got = 0;
        if (!::ReadFile(pipe, bytes, available < kChunkBytes ? available : kChunkBytes, &got, nullptr) || got == 0) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) return;
            continue;
        }
        bytes[got] = '\0';
        const std::wstring text = win::WideFromAnsi(bytes, CP_THREAD_ACP);  // ends at the first NUL byte
        std::lock_guard<std::mutex> delivering(run.delivery);
        if (!run.running) return;
        if (errorStream)
            OnErrorOutput(text.c_str());
        else
            OnOutput(text.c_str());
    }
}

void CRedirect::Watch(ChildRun& run) {
    if (run.running) {
        const HANDLE events[2] = {run.stopEvent.Get(), run.process.Get()};
        bool ended = false;
        while (run.running) {
            const DWORD result = ::WaitForMultipleObjects(2, events, FALSE, 1);
            if (result == WAIT_OBJECT_0 + 1) {
                ended = true;
                break;
            }
            if (result == WAIT_FAILED) ::Sleep(1);
        }
        if (ended) {
            DWORD code = 0;
            if (::GetExitCodeProcess(run.process.Get(), &code)) {
                run.exitCode = code;
                run.endedByItself = true;
            }
            // All output has been delivered once both readers have seen the end
            // of their pipes; a grandchild holding a pipe open only delays that
            // up to the bound.
            const HANDLE readers[2] = {run.stdoutReader.Get(), run.stderrReader.Get()};
            ::WaitForMultipleObjects(2, readers, TRUE, kReaderDrainMs);
            std::lock_guard<std::mutex> delivering(run.delivery);
            run.running = false;
        }
    }
    OnEnded();
}

void CRedirect::StopRun(const std::shared_ptr<ChildRun>& run) {
    if (!run) return;
    {
        std::lock_guard<std::mutex> delivering(run->delivery);
        run->running = false;
    }
    if (run->stopEvent) ::SetEvent(run->stopEvent.Get());
    if (!IsCurrentThread(*run)) WaitForThread(run->watcher, kJoinMs);
    WaitForThread(run->stdoutReader, kJoinMs);
    WaitForThread(run->stderrReader, kJoinMs);
    DWORD code = 0;
    if (run->process && ::GetExitCodeProcess(run->process.Get(), &code) && code == STILL_ACTIVE) {
        ::TerminateProcess(run->process.Get(), 1);
        ::WaitForSingleObject(run->process.Get(), kJoinMs);
    }
}

void CRedirect::StopChild() {
    std::shared_ptr<ChildRun> run = CurrentRun();
    SetCurrentRun(nullptr);
    if (run) {
        std::lock_guard<std::mutex> delivering(run->delivery);
        run->running = false;
    }
    if (run && run->stopEvent) ::SetEvent(run->stopEvent.Get());
    ::Sleep(500);
    if (run && !IsCurrentThread(*run)) WaitForThread(run->watcher, kJoinMs);
    ::Sleep(100);  // the child ends were closed when the child started
    ::Sleep(100);
    if (run) {
        // The readers never block in a read, so they end on the cleared flag;
        // their pipe ends close once the last of them lets go of the run.
        WaitForThread(run->stdoutReader, kJoinMs);
        WaitForThread(run->stderrReader, kJoinMs);
    }
    ::Sleep(100);
    if (run) StopRun(run);
    for (auto& retired : retired_)
        if (!IsCurrentThread(*retired)) WaitForThread(retired->watcher, kJoinMs);
    retired_.clear();
}
