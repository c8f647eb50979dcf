// The conversion host as a real process in an install copy: how it ends by
// itself (no proxy, client window gone, WM_QUIT while it loads, no converter)
// and what its requests answer.
#include "conversion-host/tests/harness/ConversionHarness.h"
#include "conversion-proxy/protocol/TimingOverride.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugLoader.h"
#include "interfaces/TransmuteProtocol.h"
#include "testing/install_copy.h"
#include "testing/file_util.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

using namespace conversiontest;
using namespace TransmuteProtocol;

namespace {

// Starts the host of the install copy directly, as nobody's proxy.
struct StartedHost {
    win::Handle process;
    StartedHost() {
        const std::wstring program = ModuleFolder() + kHostProgramFile;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (::CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
            process.Reset(info.hProcess);
            ::CloseHandle(info.hThread);
        }
    }
    ~StartedHost() {
        if (process && ::WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) ::TerminateProcess(process.Get(), 9);
    }
    DWORD ExitCode() const {
        DWORD code = 259;
        ::GetExitCodeProcess(process.Get(), &code);
        return code;
    }
};

bool Ended(const win::Handle& process, DWORD waitMs = 0) {
    return ::WaitForSingleObject(process.Get(), waitMs) == WAIT_OBJECT_0;
}

TEST(TransmuteExe, WithoutAProxyEndsTenSecondsAfterItsWindowExists) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("task_ms 0\n");
    StartedHost host;
    ASSERT_TRUE(host.process);
    ASSERT_TRUE(PumpUntil([] { return ::FindWindowW(kHostWindowClass, kHostWindowTitle) != nullptr; }, 10000));
    const DWORD windowSeen = ::GetTickCount();
    HWND window = ::FindWindowW(kHostWindowClass, kHostWindowTitle);
    EXPECT_FALSE(::IsWindowVisible(window)) << "the host window is never shown";
    // Requests before any converter exists answer 0 and call nothing.
    for (UINT request : {kSetOptions, kAddTask, kGetProgress, kStart, kStop, kPause, kResume})
        EXPECT_EQ(0, ::SendMessageW(window, request, 0, 0)) << request;

    ASSERT_TRUE(Ended(host.process, 16000));
    const DWORD lived = ::GetTickCount() - windowSeen;
    EXPECT_GE(lived, 9000u);
    EXPECT_LE(lived, 12000u);
    EXPECT_EQ(0u, host.ExitCode());
    EXPECT_TRUE(script.Reported("load")) << "the host loaded its plug-ins";
    EXPECT_FALSE(script.Reported("create")) << "but created no converter";
}

TEST(TransmuteExe, EndsAtTheNextTickOnceItsClientWindowIsGone) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("task_ms 0\n");
    ScopedVariable heartbeat(L"SONORVANE_TEST_TRANSMUTE_HEARTBEAT_MS", L"400");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    win::Handle host = OpenHostProcess();
    ASSERT_TRUE(host);
    ClientWindow& client = c.client;
    // While the client lives, every tick reaches it and the host stays.
    ASSERT_TRUE(PumpUntil([&] { return client.heartbeats() >= 2; }, 5000));
    EXPECT_FALSE(Ended(host));

    client.Destroy();
    const DWORD gone = ::GetTickCount();
    ASSERT_TRUE(Ended(host, 5000));
    EXPECT_LE(::GetTickCount() - gone, 2000u) << "one tick of 400 ms, then the cleanup";
    EXPECT_TRUE(script.Reported("Release")) << "the converter was released";
    EXPECT_LT(c.proxy.Release(), 1000u) << "the host has ended already";
}

TEST(TransmuteExe, QuitPostedWhileItLoadsEndsItWithoutAConverter) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("load_delay_ms 1500\n");
    InitPlug plugins;
    Proxy proxy;
    ASSERT_TRUE(proxy);
    // The host is inside its plug-in loader now (the converter's library is loading).
    ASSERT_TRUE(PumpUntil([&] { return script.Reported("load"); }, 10000));
    const DWORD took = proxy.Release();
    EXPECT_LT(took, 6000u) << "ended on the WM_QUIT, not at its first heartbeat";
    EXPECT_FALSE(script.Reported("create"));
    EXPECT_TRUE(WaitForNoHostWindow(0));
}

TEST(TransmuteExe, WithoutAConverterItNeverAnswersAndEnds) {
    RUN_IN_INSTALL_COPY();
    RemoveConverter();
    InitPlug plugins;
    ClientWindow client;
    Proxy proxy;
    ASSERT_TRUE(proxy);
    client.Attach(proxy.get());
    ASSERT_TRUE(PumpUntil([] { return ::FindWindowW(kHostWindowClass, nullptr) != nullptr; }, 10000));
    win::Handle host = OpenHostProcess();
    ASSERT_TRUE(host);
    // Connected as the user interface connects, until the host has ended.
    bool answered = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            answered = answered || proxy->Connect(client.handle());
            return Ended(host);
        },
        5000));
    EXPECT_FALSE(answered) << "no hand-shake answer";
    DWORD code = 259;
    ::GetExitCodeProcess(host.Get(), &code);
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(proxy->Connect(client.handle())) << "false once the host has ended";
}

TEST(TransmuteExe, ProgressAnswerHoldsTheConvertersValuesAndZeroForTheRest) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    struct Case {
        const char* script;
        bool finished;
        int32_t second, third;
    };
    const Case cases[] = {
        {"progress_first_only\ntask_ms 0\n", true, 0, 0},
        {"task_ms 100000000\n", false, 1, -1234567},
    };
    InitPlug plugins;
    for (const Case& c : cases) {
        ConverterScript script(c.script);
        ConnectedProxy connection;
        ASSERT_TRUE(connection.connected);
        ASSERT_TRUE(connection.proxy->Start());
        ASSERT_TRUE(PumpUntil([&] { return script.Reported("events done"); }, 5000));
        std::memset(connection.block.bytes(), 0x5A, 12);  // stale values the answer must replace
        int32_t progress = -1, second = -1, third = -1;
        EXPECT_EQ(c.finished, connection.proxy->GetProgress(&progress, &second, &third)) << c.script;
        EXPECT_EQ(c.finished ? 10000 : 0, progress) << c.script;
        EXPECT_EQ(c.second, second) << c.script;
        EXPECT_EQ(c.third, third) << c.script;
    }
}

}  // namespace
