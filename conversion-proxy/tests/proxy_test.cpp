// The conversion proxy against a real host process, or against the probe host
// where the test watches what reaches the host's thread: the hand-shake, the
// one-host rule, the bounds of Connect and Release, and HandleMessage's answers.
#include "conversion-host/tests/harness/ConversionHarness.h"
#include "conversion-proxy/protocol/BlockState.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugLoader.h"
#include "interfaces/TransmuteProtocol.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace conversiontest;
using namespace TransmuteProtocol;

namespace {

// The probe host's report, in a file of its own.
class ProbeReport {
public:
    ProbeReport()
        : folder_(testing::MakeTempFolder(L"probe")), variable_(L"PROBE_HOST_REPORT", folder_ + L"report.txt") {}
    ~ProbeReport() { testing::DeleteFolderTree(folder_); }
    std::vector<std::string> Lines() const { return ReadLines(folder_ + L"report.txt"); }
    int Count(const std::string& line) const {
        const std::vector<std::string> lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

private:
    std::wstring folder_;
    ScopedVariable variable_;
};

// Host processes this test program started (through a proxy) that still run.
int RunningHosts() {
    win::Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int running = 0;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
        if (entry.th32ParentProcessID == ::GetCurrentProcessId() && _wcsicmp(entry.szExeFile, kHostProgramFile) == 0)
            ++running;
    }
    return running;
}

TEST(TransmuteCmd, HandshakeIsPostedOnceAndRequestsFailUntilItIsAnswered) {
    RUN_IN_INSTALL_COPY();
    InstallProbeHost();
    ProbeReport report;
    // The probe takes its message queue late and answers late.
    ScopedVariable queueDelay(L"PROBE_HOST_QUEUE_DELAY_MS", L"500");
    ScopedVariable answerDelay(L"PROBE_HOST_ANSWER_DELAY_MS", L"300");
    InitPlug plugins;
    ClientWindow client;
    Proxy proxy;
    ASSERT_TRUE(proxy);
    client.Attach(proxy.get());

    {
        SharedBlockView block;
        ASSERT_TRUE(block.ok());
        const int32_t values[3] = {11, -22, 0x33445566};
        std::memcpy(block.bytes(), values, sizeof values);
    }
    int32_t progress = 0, second = 0, third = 0;
    EXPECT_FALSE(proxy->GetProgress(&progress, &second, &third));
    EXPECT_EQ(11, progress) << "the block's values are copied even without an answer";
    EXPECT_EQ(-22, second);
    EXPECT_EQ(0x33445566, third);

    // No message is handled between these calls, so the answer (a message
    // sent to the client window) cannot arrive.
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(proxy->Connect(client.handle()));
    EXPECT_GE(::GetTickCount() - start, 350u) << "the first Connect retried until the host had a queue";
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(proxy->Connect(client.handle())) << i;

    TransmuteOptions options{};
    ItemInfo task{};
    EXPECT_FALSE(proxy->SetOptions(options));
    EXPECT_FALSE(proxy->AddTask(&task));
    EXPECT_FALSE(proxy->Start());
    EXPECT_FALSE(proxy->Stop());
    EXPECT_FALSE(proxy->Pause());
    EXPECT_FALSE(proxy->Resume());
    EXPECT_FALSE(proxy->SetFlags(true, true));
    EXPECT_TRUE(proxy->SelfTest());

    ASSERT_TRUE(proxy.Connect(client, 10000));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(proxy->Connect(client.handle()));
    EXPECT_LT(proxy.Release(), 3000u);
    EXPECT_EQ(1, report.Count("handshake"));
    EXPECT_EQ(1, report.Count("quit"));
    EXPECT_EQ(0, RunningHosts());
}

TEST(TransmuteCmd, OnlyOneHostAtATime) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("task_ms 0\n");
    // A host released before it has a message queue misses its WM_QUIT and
    // ends at its first heartbeat; a short one keeps this test fast.
    ScopedVariable heartbeat(L"SONORVANE_TEST_TRANSMUTE_HEARTBEAT_MS", L"300");
    InitPlug plugins;
    ClientWindow client;
    {
        // Right after creation the first host may have no window yet; its
        // block already tells that a conversion runs.
        Proxy first;
        ASSERT_TRUE(first);
        Proxy second;
        EXPECT_FALSE(second);
    }
    Proxy first;
    ASSERT_TRUE(first);
    client.Attach(first.get());
    ASSERT_TRUE(first.Connect(client));
    win::Handle host = OpenHostProcess();
    ASSERT_TRUE(host);
    {
        Proxy second;
        EXPECT_FALSE(second) << "refused while a host window exists";
    }
    first.Release();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(host.Get(), 0)) << "Release returned once the host had ended";
    Proxy third;
    EXPECT_TRUE(third) << "accepted after the first one's last Release";
    client.Attach(third.get());
    EXPECT_TRUE(third.Connect(client));
}

TEST(TransmuteCmd, ConnectEndsAHostThatNeverTakesAQueue) {
    RUN_IN_INSTALL_COPY();
    InstallProbeHost();
    ScopedVariable noQueue(L"PROBE_HOST_NO_QUEUE", L"1");
    ScopedVariable bound(L"SONORVANE_TEST_TRANSMUTE_CONNECT_BOUND_MS", L"1000");
    InitPlug plugins;
    ClientWindow client;
    Proxy proxy;
    ASSERT_TRUE(proxy);
    ASSERT_EQ(1, RunningHosts());
    DWORD start = ::GetTickCount();
    EXPECT_FALSE(proxy->Connect(client.handle()));
    const DWORD took = ::GetTickCount() - start;
    EXPECT_GE(took, 900u);
    EXPECT_LT(took, 5000u);
    EXPECT_EQ(0, RunningHosts()) << "the stuck host was ended";
    start = ::GetTickCount();
    EXPECT_FALSE(proxy->Connect(client.handle()));
    EXPECT_LT(::GetTickCount() - start, 200u) << "no second attempt";
    EXPECT_LT(proxy.Release(), 1000u);
}

TEST(TransmuteCmd, ReleaseEndsAHostThatDoesNotEnd) {
    RUN_IN_INSTALL_COPY();
    InstallProbeHost();
    ProbeReport report;
    ScopedVariable ignoreQuit(L"PROBE_HOST_IGNORE_QUIT", L"1");
    ScopedVariable bound(L"SONORVANE_TEST_TRANSMUTE_RELEASE_BOUND_MS", L"1500");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    const DWORD took = c.proxy.Release();
    EXPECT_GE(took, 1400u) << "it waited for the host first";
    EXPECT_LT(took, 6000u);
    EXPECT_EQ(1, report.Count("quit")) << "the host got its WM_QUIT";
    EXPECT_EQ(0, RunningHosts());
}

TEST(TransmuteCmd, ARequestTheHostDoesNotAnswerEndsTheHost) {
    RUN_IN_INSTALL_COPY();
    InstallProbeHost();
    ScopedVariable hang(L"PROBE_HOST_START_HANG_MS", L"15000");
    ScopedVariable bound(L"SONORVANE_TEST_TRANSMUTE_REQUEST_BOUND_MS", L"1000");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    DWORD start = ::GetTickCount();
    EXPECT_FALSE(c.proxy->Start()) << "no answer within the bound";
    const DWORD took = ::GetTickCount() - start;
    EXPECT_GE(took, 900u);
    EXPECT_LT(took, 5000u);
    EXPECT_EQ(0, RunningHosts()) << "the stuck host was ended";
    start = ::GetTickCount();
    EXPECT_FALSE(c.proxy->Stop());
    EXPECT_FALSE(c.proxy->Connect(c.client.handle()));
    EXPECT_LT(::GetTickCount() - start, 200u) << "nothing more waits on the ended host";
    EXPECT_LT(c.proxy.Release(), 1000u);
}

TEST(TransmuteCmd, ABlockLeftHeldByAnEndedHostHoldsUpNothing) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("task_ms 0\n");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    DWORD hostId = 0;
    ::GetWindowThreadProcessId(::FindWindowW(kHostWindowClass, nullptr), &hostId);
    win::Handle host(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, hostId));
    ASSERT_TRUE(host);
    // The host ends while its courier holds the block for an event's data.
    c.block.bytes()[transmute::kBlockStateOffset] = transmute::kBlockHostWriting;
    ASSERT_TRUE(::TerminateProcess(host.Get(), 1));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(host.Get(), 5000));
    const int32_t values[3] = {7, 8, 9};
    std::memcpy(c.block.bytes(), values, sizeof values);
    const DWORD start = ::GetTickCount();
    int32_t progress = 0, second = 0, third = 0;
    EXPECT_FALSE(c.proxy->GetProgress(&progress, &second, &third));
    EXPECT_FALSE(c.proxy->Start());
    EXPECT_EQ(1u, c.proxy->HandleMessage(kNotify, 0, 0));
    EXPECT_LT(::GetTickCount() - start, 1000u) << "nobody is left to give the block back";
    EXPECT_EQ(7, progress);
    EXPECT_EQ(9, third);
}

TEST(TransmuteCmd, HandleMessageAnswers) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("task_ms 0\n");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    Proxy& proxy = c.proxy;
    RecordingSink& sink = c.sink;
    // The hand-shake answer closed the proxy's handle: the block lives on in the views only.
    EXPECT_FALSE(SharedBlockNameExists());
    const int32_t value = 987654;
    std::memcpy(c.block.bytes(), &value, sizeof value);
    ASSERT_TRUE(proxy->SetEventSink(nullptr));
    struct Case {
        uint32_t message;
        uint8_t withoutSink, withSink;
        bool calls;
    };
    const Case cases[] = {
        {kHeartbeat, 1, 1, false},     {kSetOptions, 1, 1, false},  {kResume, 1, 1, false},
        {kGettingInfo, 0, 1, true},    {kSetPosFailed, 0, 1, true}, {kInitialization, 0, 1, true},
        {kFailed, 0, 1, true},         {kNotify, 0, 1, true},       {kFileStart, 0, 1, true},
        {kHandshake + 1, 1, 1, false},
        {WM_USER, 1, 1, false},        {0xC123, 1, 1, false},
    };
    for (const Case& row : cases) EXPECT_EQ(row.withoutSink, proxy->HandleMessage(row.message, 0, 3)) << row.message;
    ASSERT_TRUE(proxy->SetEventSink(&sink));
    for (const Case& row : cases) {
        sink.calls.clear();
        EXPECT_EQ(row.withSink, proxy->HandleMessage(row.message, 0, 3)) << row.message;
        ASSERT_EQ(row.calls ? 1u : 0u, sink.calls.size()) << row.message;
        if (row.calls) {
            EXPECT_EQ(row.message, sink.calls[0].message);
            EXPECT_EQ(3, sink.calls[0].task);
        }
        if (row.message == kFailed || row.message == kNotify) {
            EXPECT_EQ(987654, sink.calls[0].values[0]);
        }
    }
    // OnFileInfo answers with the sink's answer.
    sink.fileInfoAnswers = {false, true};
    EXPECT_EQ(0, proxy->HandleMessage(kFileInfo, 0, 0));
    EXPECT_EQ(1, proxy->HandleMessage(kFileInfo, 0, 0));
    // A hand-shake answer naming a window that is not the host's changes nothing.
    EXPECT_EQ(1, proxy->HandleMessage(kHandshake, 0, static_cast<int32_t>(reinterpret_cast<intptr_t>(c.client.handle()))));
    EXPECT_TRUE(proxy->Start()) << "still connected to its own host";
}

TEST(TransmuteCmd, SetFlagsSendsTheLowBytesOfItsArguments) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("task_ms 0\n");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    Proxy& proxy = c.proxy;
    // A caller built with other tools passes each flag as a 32-bit stack slot
    // of which the callee reads the low byte: 2 and 256 arrive as 2 and 0.
    using RawSetFlags = bool(__stdcall*)(I_TransmuteCmd*, int32_t, int32_t);
    void** table = *reinterpret_cast<void***>(proxy.get());
    const auto setFlags = reinterpret_cast<RawSetFlags>(table[12]);
    ASSERT_EQ(reinterpret_cast<void*>(setFlags), table[12]);
    EXPECT_TRUE(setFlags(proxy.get(), 2, 256));
    ASSERT_TRUE(PumpUntil([&] { return !script.ReportLines("SetFlags").empty(); }, 5000));
    EXPECT_EQ(std::vector<std::string>{"SetFlags 1 0"}, script.ReportLines("SetFlags"));
}

}  // namespace
