// The child-process runner: starts one console tool at a time with its
// standard handles on anonymous pipes, hands every piece of its output to the
// owner as it arrives (two reader threads), and tells the owner once when the
// child has ended (a watcher thread).
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <vector>

#include "win/Handle.h"

// What the runner tells its owner. The texts live only for the call.
struct I_RedirectOut {
    // The command line that was started; on the thread that called StartChild.
    virtual void __stdcall OnStarted(const wchar_t* commandLine) = 0;
    // One chunk of standard output (at most 256 characters), or the
    // "Unable to start ..." text on the thread that called StartChild.
    virtual void __stdcall OnOutput(const wchar_t* text) = 0;
    // One chunk of standard error (at most 256 characters).
    virtual void __stdcall OnErrorOutput(const wchar_t* text) = 0;
    // Once per started child, after its last chunk; on the watcher thread.
    virtual void __stdcall OnEnded() = 0;

protected:
    ~I_RedirectOut() = default;
};

namespace burner {
struct ChildRun;
}

class CRedirect {
public:
    // The longest command line that can start is one character shorter.
    static constexpr size_t kCommandLineLimit = 520;
    // Output arrives in pieces of at most this many bytes.
    static constexpr DWORD kChunkBytes = 256;
    // How long the watcher waits, after the child has ended, for the readers to
    // see the end of their pipes; a process the child started may keep them open.
    static constexpr DWORD kReaderDrainMs = 2000;

    CRedirect();
    ~CRedirect();
    CRedirect(const CRedirect&) = delete;
    CRedirect& operator=(const CRedirect&) = delete;

    virtual void __stdcall OnStarted(const wchar_t* commandLine) {}
    virtual void __stdcall OnOutput(const wchar_t* text) {}
    virtual void __stdcall OnErrorOutput(const wchar_t* text) {}
    virtual void __stdcall OnEnded() {}

    // 1 when the child started, 0 when not ("Unable to start " plus the
    // command line then went to OnOutput). show nonzero shows its console.
    int StartChild(const wchar_t* commandLine, int show);
    // Stops the running child and its threads and releases every handle;
    // fine at any time. Takes at least 800 ms.
    void StopChild();
    // The process creation step: the child's process handle, or null.
    HANDLE SpawnChild(const wchar_t* commandLine, HANDLE stdOutput, HANDLE stdInput, HANDLE stdError, int show);

    // True while a child is being served (from a start until its end or stop).
    bool IsRunning() const;
    // The exit code of the last child when it ended by itself; false when it
    // was stopped, could not start, or nothing ran.
    bool LastExitCode(DWORD* code) const;

private:
    void ReleasePreviousRun();
    bool StartThreads(const std::shared_ptr<burner::ChildRun>& run);
    void StopRun(const std::shared_ptr<burner::ChildRun>& run);

    static unsigned __stdcall StdoutReaderMain(void* context);
    static unsigned __stdcall StderrReaderMain(void* context);
    static unsigned __stdcall WatcherMain(void* context);
    void ReadPipe(burner::ChildRun& run, bool errorStream);
    void Watch(burner::ChildRun& run);

    std::shared_ptr<burner::ChildRun> CurrentRun() const;
    void SetCurrentRun(std::shared_ptr<burner::ChildRun> run);

    // Guards only the swap of run_, which the owner's thread and a watcher
    // starting the next child may do; never held across a wait or a callback.
    mutable std::mutex runLock_;
    std::shared_ptr<burner::ChildRun> run_;
    // Runs whose watcher started the current run from its own OnEnded: the
    // watcher is finishing and is waited for later.
    std::vector<std::shared_ptr<burner::ChildRun>> retired_;
};

// The runner that forwards everything to a sink (not owned, may be null).
class CMyRedirect : public CRedirect {
public:
    explicit CMyRedirect(I_RedirectOut* sink) : sink_(sink) {}
    // Stops first, so that the callbacks of the stop still reach the sink.
    ~CMyRedirect() { StopChild(); }

    void __stdcall OnStarted(const wchar_t* commandLine) override {
        if (sink_) sink_->OnStarted(commandLine);
    }
    void __stdcall OnOutput(const wchar_t* text) override {
        if (sink_) sink_->OnOutput(text);
    }
    void __stdcall OnErrorOutput(const wchar_t* text) override {
        if (sink_) sink_->OnErrorOutput(text);
    }
    void __stdcall OnEnded() override {
        if (sink_) sink_->OnEnded();
    }

private:
    I_RedirectOut* sink_;
};
