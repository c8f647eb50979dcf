// What the conversion tests share: the install copy's converter and host
// set-up, the scripted converter's script and report, a client window that
// hands host messages to the proxy as the user interface's main window does,
// an event sink that records what arrives, and message pumping.
#pragma once

#include "conversion-host/tests/harness/TestText.h"
#include "conversion-proxy/protocol/EventRecord.h"
#include "interfaces/I_TransmuteCmd.h"
#include "interfaces/I_TransmuteEvent.h"
#include "win/Handle.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace conversiontest {

// Install copy set-up (ModuleFolder is the copy). The scripted converter goes
// to PlugDll\Transmute.dll, replacing any other converter there.
void InstallScriptedConverter();
void RemoveConverter();
// Puts the probe host in the place of TransmuteExe.exe.
void InstallProbeHost();

// Sets an environment variable for the object's life; child processes inherit it.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::wstring name_;
};

// One run of the scripted converter: its folder with the script, named in the
// environment for the host to inherit, and the report it writes there.
class ConverterScript {
public:
    explicit ConverterScript(const std::string& script);
    ~ConverterScript();
    ConverterScript(const ConverterScript&) = delete;
    ConverterScript& operator=(const ConverterScript&) = delete;

    std::vector<std::string> Report() const;
    // The report lines that start with `prefix`.
    std::vector<std::string> ReportLines(const std::string& prefix) const;
    bool Reported(const std::string& line) const;

private:
    std::wstring folder_;
    ScopedVariable variable_;
};

using transmute::EventRecord;
using transmute::MakeEvent;

// Events as the client's sink received them, each with the message that
// carried it; the same record the host's forwarder makes of an event.
bool SameEvent(const EventRecord& a, const EventRecord& b);
std::string Describe(const EventRecord& event);

// The lines of a text file.
std::vector<std::string> ReadLines(const std::wstring& path);

class RecordingSink final : public I_TransmuteEvent {
public:
    bool __stdcall OnGettingInfo(int32_t taskIndex) override;
    bool __stdcall OnSetPosFailed(int32_t taskIndex) override;
    bool __stdcall OnInitialization(int32_t taskIndex) override;
    bool __stdcall OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2,
                               int32_t value3, int32_t value4) override;
    bool __stdcall OnFailed(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnNotify(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) override;

    std::vector<EventRecord> calls;
    // OnFileInfo answers these in turn, then true.
    std::deque<bool> fileInfoAnswers;

private:
    void Record(EventRecord event) { calls.push_back(std::move(event)); }
};

// A hidden top-level window whose procedure hands every message numbered
// 1025 or higher to the attached proxy and returns its answer.
class ClientWindow {
public:
    ClientWindow();
    ~ClientWindow();
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    HWND handle() const { return window_; }
    void Attach(I_TransmuteCmd* proxy) { proxy_ = proxy; }
    int heartbeats() const { return heartbeats_; }
    void Destroy();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    I_TransmuteCmd* proxy_ = nullptr;
    int heartbeats_ = 0;
};

// Handles the messages waiting for this thread, `rounds` times over.
void PumpMessages(int rounds = 1);
// Handles messages until done() answers true or timeoutMs passed; true when done.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// The proxy created by name, as the user interface creates it; released at the end unless released before.
class Proxy {
public:
    Proxy();
    ~Proxy() { Release(); }
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    I_TransmuteCmd* get() const { return proxy_; }
    I_TransmuteCmd* operator->() const { return proxy_; }
    explicit operator bool() const { return proxy_ != nullptr; }
    // Calls Connect until it answers true, handling messages ten times between
    // two calls, as the user interface does; false when timeoutMs passed first.
    bool Connect(ClientWindow& client, DWORD timeoutMs = 20000);
    // The last Release; the time it took.
    DWORD Release();

private:
    I_TransmuteCmd* proxy_ = nullptr;
};

// The named shared block, mapped as a peer process maps it: the view alone,
// the mapping handle closed at once. The name goes away with the last
// handle, so a test maps the block before the hand-shake closes the proxy's.
class SharedBlockView {
public:
    SharedBlockView();
    bool ok() const { return static_cast<bool>(view_); }
    uint8_t* bytes() const { return view_.As<uint8_t>(); }

private:
    win::MappedView view_;
};

// A client window with a proxy created by name and connected to its host, as
// the user interface has them after its Connect loop, and a recording sink
// handed to the proxy. The proxy goes first at the end, while its window and
// sink still exist.
struct ConnectedProxy {
    ConnectedProxy();
    ClientWindow client;
    RecordingSink sink;
    Proxy proxy;
    SharedBlockView block;  // mapped before the hand-shake closes the proxy's handle
    bool connected = false;
};

// The process of the host window that exists now, opened for waiting; empty when there is none.
win::Handle OpenHostProcess();
// Waits until no host window exists; true when none is left.
bool WaitForNoHostWindow(DWORD timeoutMs);

// True while a mapping handle of the block is open somewhere.
bool SharedBlockNameExists();

}  // namespace conversiontest
