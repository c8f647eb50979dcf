/*
 * Surrounds the real proxy with what a conversion test needs: replaceable converter and host
 * files, a client window and a sink that records events. Messages from the host reach the proxy
 * through ClientWindow's procedure, and only while the test's thread pumps or waits inside a call
 * that lets them in. The scripted converter shares a folder with the test, named by an environment
 * variable: script.txt carries the instructions and report.txt the results.
 */
#include "conversion-host/tests/harness/ConversionHarness.h"

#include "conversion-host/tests/scripted-converter/ScriptedConverter.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugCreate.h"
#include "interfaces/TransmuteProtocol.h"
#include "testing/file_util.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

using namespace TransmuteProtocol;

namespace conversiontest {

void InstallScriptedConverter() {
    const std::wstring plugins = ModuleFolder() + L"PlugDll\\";
    ::CreateDirectoryW(plugins.c_str(), nullptr);
    // The copy takes the real converter's file name, and the FALSE lets it replace a file already
    // there.
    ASSERT_TRUE(::CopyFileW((testing::TestBinDir() + L"ScriptedConverter.dll").c_str(),
                            (plugins + L"Transmute.dll").c_str(), FALSE));
}

void RemoveConverter() {
    const std::wstring converter = ModuleFolder() + L"PlugDll\\Transmute.dll";
    ::DeleteFileW(converter.c_str());
    // The result of the deletion is not looked at, since a converter that was never installed is
    // fine too. What counts is that the file is absent.
    ASSERT_FALSE(testing::FileExists(converter));
}

void InstallProbeHost() {
    ASSERT_TRUE(::CopyFileW((testing::TestBinDir() + L"ProbeHost.exe").c_str(),
                            (ModuleFolder() + kHostProgramFile).c_str(), FALSE));
}

// A process started while the variable is set inherits it, so the object must exist before the
// host is launched.
ScopedVariable::ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    ::SetEnvironmentVariableW(name, value.c_str());
}

// A null value removes the variable.
ScopedVariable::~ScopedVariable() { ::SetEnvironmentVariableW(name_.c_str(), nullptr); }

// folder_ has to be initialised before variable_, which publishes its path.
ConverterScript::ConverterScript(const std::string& script)
    : folder_(testing::MakeTempFolder(L"converter-script")), variable_(SCRIPTED_CONVERTER_FOLDER_VARIABLE, folder_) {
    EXPECT_TRUE(testing::WriteFileBytes(folder_ + L"script.txt", script));
}

ConverterScript::~ConverterScript() { testing::DeleteFolderTree(folder_); }

// Reads the file anew on each call, so a test can poll it while the converter is still writing.
std::vector<std::string> ConverterScript::Report() const { return ReadLines(folder_ + L"report.txt"); }

std::vector<std::string> ConverterScript::ReportLines(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& line : Report())
        if (line.compare(0, prefix.size(), prefix) == 0) matching.push_back(line);
    return matching;
}

bool ConverterScript::Reported(const std::string& line) const {
    for (const std::string& reported : Report())
        if (reported == line) return true;
    return false;
}

bool SameEvent(const EventRecord& a, const EventRecord& b) {
    return a.message == b.message && a.task == b.task && a.values[0] == b.values[0] && a.values[1] == b.values[1] &&
           a.values[2] == b.values[2] && a.values[3] == b.values[3] && a.text == b.text;
}

std::string Describe(const EventRecord& event) {
    std::ostringstream out;
    out << event.message << "(" << event.task << "; " << event.values[0] << ", " << event.values[1] << ", "
        << event.values[2] << ", " << event.values[3] << "; \""
        << testing::Narrow(std::wstring(event.text.begin(), event.text.end())) << "\")";
    return out.str();
}

std::vector<std::string> ReadLines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::istringstream in(testing::ReadFileBytes(path));
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

bool __stdcall RecordingSink::OnGettingInfo(int32_t taskIndex) {
    Record(MakeEvent(kGettingInfo, taskIndex));
    return true;
}
bool __stdcall RecordingSink::OnSetPosFailed(int32_t taskIndex) {
    Record(MakeEvent(kSetPosFailed, taskIndex));
    return true;
}
bool __stdcall RecordingSink::OnInitialization(int32_t taskIndex) {
    Record(MakeEvent(kInitialization, taskIndex));
    return true;
}
bool __stdcall RecordingSink::OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2,
                                          int32_t value3, int32_t value4) {
    std::u16string copied;
    // The text is copied during the call, so the record does not depend on the caller's buffer.
    // Unlike the host's forwarder it sets no length limit, so a text that was not cut shows up in
    // full.
    for (const wchar_t* c = text; c != nullptr && *c != 0; ++c) copied.push_back(static_cast<char16_t>(*c));
    Record(MakeEvent(kFileStart, taskIndex, value1, value2, value3, value4, std::move(copied)));
    return true;
}
bool __stdcall RecordingSink::OnFailed(int32_t taskIndex, int32_t value) {
    Record(MakeEvent(kFailed, taskIndex, value));
    return true;
}
bool __stdcall RecordingSink::OnNotify(int32_t taskIndex, int32_t value) {
    Record(MakeEvent(kNotify, taskIndex, value));
    return true;
}
bool __stdcall RecordingSink::OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) {
    Record(MakeEvent(kFileInfo, taskIndex, durationLow, durationHigh));
    // Answers set by the test are used up one per event, and after that the answer is true. With a
    // single false queued, the first event gets false and the second true.
    if (fileInfoAnswers.empty()) return true;
    const bool answer = fileInfoAnswers.front();
    fileInfoAnswers.pop_front();
    return answer;
}

namespace {

constexpr wchar_t kClientClass[] = L"ConversionTestClient";

}  // namespace

ClientWindow::ClientWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &ClientWindow::Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClientClass;
    ::RegisterClassW(&windowClass);  // fails harmlessly when a previous window registered it
    window_ = ::CreateWindowExW(0, kClientClass, L"client", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    EXPECT_NE(nullptr, window_);
}

ClientWindow::~ClientWindow() { Destroy(); }

void ClientWindow::Destroy() {
    if (window_ != nullptr) ::DestroyWindow(window_);
    // Cleared so that the destructor does not destroy the window a second time after a test has
    // done so.
    window_ = nullptr;
}

LRESULT CALLBACK ClientWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ClientWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Default handling runs for every message, but its result is dropped for those the proxy
    // answers.
    const LRESULT ordinary = ::DefWindowProcW(window, message, wParam, lParam);
    if (self == nullptr || message < kFirstMessage) return ordinary;
    // Counted before the proxy check, so heartbeats are seen even with no proxy attached.
    if (message == kHeartbeat) ++self->heartbeats_;
    if (self->proxy_ == nullptr) return ordinary;
    return self->proxy_->HandleMessage(message, static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
}

void PumpMessages(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        MSG message;
        // PeekMessageW also lets in messages sent from other threads, so the host's sends are
        // answered here as well as its posts.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpMessages();
        if (done()) return true;
        // Checked after done(), so a timeout of 0 still tests the condition once. The unsigned
        // difference stays right when the tick count wraps.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

Proxy::Proxy() : proxy_(static_cast<I_TransmuteCmd*>(CreateModule("TransmuteCmd"))) {}

bool Proxy::Connect(ClientWindow& client, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (!proxy_->Connect(client.handle())) {
        if (::GetTickCount() - start >= timeoutMs) return false;
        // The host's hand-shake answer comes as a message to the client window, so the connection
        // cannot complete unless messages are pumped between attempts.
        PumpMessages(10);
        ::Sleep(1);
    }
    return true;
}

// Returns how many milliseconds the release took, or 0 when there was nothing to release, so tests
// can put a bound on it.
DWORD Proxy::Release() {
    if (proxy_ == nullptr) return 0;
    const DWORD start = ::GetTickCount();
    proxy_->Release();
    proxy_ = nullptr;
    return ::GetTickCount() - start;
}

ConnectedProxy::ConnectedProxy() {
    if (!proxy || !block.ok()) return;
    // Attached before Connect, because the hand-shake answer reaches the proxy through this
    // window.
    client.Attach(proxy.get());
    connected = proxy.Connect(client);
    if (connected) proxy->SetEventSink(&sink);
}

// Call it while the host window still exists. The handle stays valid after the process ends, so a
// test can wait on it and read the exit code.
win::Handle OpenHostProcess() {
    HWND host = ::FindWindowW(kHostWindowClass, nullptr);
    if (host == nullptr) return win::Handle();
    DWORD processId = 0;
    ::GetWindowThreadProcessId(host, &processId);
    return win::Handle(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId));
}

bool WaitForNoHostWindow(DWORD timeoutMs) {
    // Pumps while it waits, so a host that is still sending to the client can finish and close.
    return PumpUntil([] { return ::FindWindowW(kHostWindowClass, nullptr) == nullptr; }, timeoutMs);
}

SharedBlockView::SharedBlockView() {
    win::Handle mapping(::OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kSharedDataName));
    // The view stays valid after the mapping handle closes at the end of the constructor. With no
    // block under that name, view_ stays empty.
    if (mapping) view_ = win::MappedView(mapping.Get(), FILE_MAP_ALL_ACCESS, kSharedDataSize);
}

bool SharedBlockNameExists() {
    // The temporary handle closes at once, so the check itself does not keep the block alive.
    return static_cast<bool>(win::Handle(::OpenFileMappingW(FILE_MAP_READ, FALSE, kSharedDataName)));
}

}  // namespace conversiontest
