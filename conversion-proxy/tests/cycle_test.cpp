// Whole conversion cycles through TransmuteCmd.dll and TransmuteExe.exe, driven
// as the user interface drives them: create by name, connect while handling
// messages, sink, options, task, start until it starts, poll every 100 ms,
// release. The scripted converter says which events come; everything it
// raises and receives must arrive as it was sent.
#include "conversion-host/tests/harness/ConversionHarness.h"
#include "framework/PlugLoader.h"
#include "interfaces/TransmuteProtocol.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

using namespace conversiontest;
using namespace TransmuteProtocol;

namespace {

// The sent OnFileInfo is handled at once, ahead of posted events still in the
// client's queue, so the two kinds are compared each in its own order.
std::vector<EventRecord> Only(const std::vector<EventRecord>& calls, bool fileInfo) {
    std::vector<EventRecord> kept;
    for (const EventRecord& call : calls)
        if ((call.message == kFileInfo) == fileInfo) kept.push_back(call);
    return kept;
}

void ExpectCalls(const std::vector<EventRecord>& expected, const std::vector<EventRecord>& received) {
    for (bool fileInfo : {false, true}) {
        const std::vector<EventRecord> want = Only(expected, fileInfo), got = Only(received, fileInfo);
        ASSERT_EQ(want.size(), got.size()) << (fileInfo ? "OnFileInfo calls" : "posted events");
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_TRUE(SameEvent(want[i], got[i])) << i << ": expected " << Describe(want[i]) << ", got " << Describe(got[i]);
    }
}

struct Poll {
    bool finished;
    int32_t progress, second, third;
};

// Calls Start until it answers true, handling messages once between calls;
// then polls GetProgress every 100 ms (handling messages meanwhile) until it answers true.
std::vector<Poll> StartAndPoll(Proxy& proxy, int* startCalls, DWORD pollMs = 100, DWORD timeoutMs = 30000) {
    *startCalls = 1;
    while (!proxy->Start()) {
        ++*startCalls;
        PumpMessages(1);
    }
    std::vector<Poll> polls;
    DWORD lastPoll = ::GetTickCount();
    PumpUntil(
        [&] {
            if (::GetTickCount() - lastPoll < pollMs) return false;
            lastPoll = ::GetTickCount();
            Poll poll{};
            poll.finished = proxy->GetProgress(&poll.progress, &poll.second, &poll.third);
            polls.push_back(poll);
            return poll.finished;
        },
        timeoutMs);
    return polls;
}

TEST(ConversionCycle, ATaskConvertsAsTheUserInterfaceDrivesIt) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script(
        "start_refusals 2\n"
        "task_ms 800\n"
        "Initialization 0\n"
        "GettingInfo 0\n"
        "FileInfo 0 -1985229329 18\n"
        "SetPosFailed 0\n"
        "FileStartFill 0 11 -22 33 -44 20013 300\n"
        "Notify 0 77\n"
        "Failed 0 -5\n"
        "FileStart 0 1 2 3 4 short text \xE2\x82\xAC\n"
        "FileInfo 0 5 6\n");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    c.sink.fileInfoAnswers = {true, false};
    Proxy& proxy = c.proxy;

    TransmuteOptions options{};
    options.value1 = 0x01020304;
    options.value4 = -1;
    options.value7 = 160;
    options.byte1 = 0xFE;
    options.byte2 = 1;
    ASSERT_TRUE(proxy->SetOptions(options));
    ItemInfo task;
    auto* taskBytes = reinterpret_cast<uint8_t*>(&task);
    for (size_t i = 0; i < sizeof task; ++i) taskBytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(proxy->AddTask(&task));

    int startCalls = 0;
    const std::vector<Poll> polls = StartAndPoll(proxy, &startCalls);
    ASSERT_FALSE(polls.empty());
    ASSERT_TRUE(polls.back().finished) << "the task never finished";
    EXPECT_EQ(3, startCalls) << "Start was asked until it started";
    win::Handle host = OpenHostProcess();
    ASSERT_TRUE(host);
    EXPECT_LT(proxy.Release(), 3000u);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(host.Get(), 0)) << "Release returned after the host had ended";

    // Progress climbed to 10000; the other two values travelled as the converter wrote them.
    EXPECT_EQ(10000, polls.back().progress);
    bool between = false;
    for (size_t i = 0; i < polls.size(); ++i) {
        EXPECT_EQ(static_cast<int32_t>(i + 1), polls[i].second) << i;
        EXPECT_EQ(-1234567, polls[i].third) << i;
        if (i > 0) {
            EXPECT_GE(polls[i].progress, polls[i - 1].progress) << i;
        }
        between = between || (polls[i].progress > 0 && polls[i].progress < 10000);
    }
    EXPECT_TRUE(between) << "polled while the task ran";

    const std::vector<EventRecord> expected = {
        MakeEvent(kInitialization, 0),
        MakeEvent(kGettingInfo, 0),
        MakeEvent(kFileInfo, 0, -1985229329, 18),
        MakeEvent(kSetPosFailed, 0),
        MakeEvent(kFileStart, 0, 11, -22, 33, -44, std::u16string(259, u'\u4E2D')),
        MakeEvent(kNotify, 0, 77),
        MakeEvent(kFailed, 0, -5),
        MakeEvent(kFileStart, 0, 1, 2, 3, 4, u"short text \u20AC"),
        MakeEvent(kFileInfo, 0, 5, 6),
    };
    ExpectCalls(expected, c.sink.calls);

    // What arrived at the converter, byte for byte, and the answers it got.
    EXPECT_EQ(std::vector<std::string>{"SetOptions " + HexText(&options, sizeof options)}, script.ReportLines("SetOptions"));
    EXPECT_EQ(std::vector<std::string>{"AddTask " + HexText(&task, sizeof task)}, script.ReportLines("AddTask"));
    EXPECT_EQ((std::vector<std::string>{"Start 0", "Start 0", "Start 1"}), script.ReportLines("Start"));
    EXPECT_EQ((std::vector<std::string>{"event FileInfo 1", "event FileInfo 0"}), script.ReportLines("event FileInfo"));
    EXPECT_EQ(polls.size(), script.ReportLines("GetProgress").size());
    EXPECT_TRUE(script.Reported("Release"));
}

// The burst a converter thread raises back to back (the script's "Burst 300 25").
std::vector<EventRecord> Burst(int rounds, int fileInfoEvery) {
    std::vector<EventRecord> calls;
    for (int i = 0; i < rounds; ++i) {
        calls.push_back(MakeEvent(kFailed, 0, i));
        calls.push_back(MakeEvent(kNotify, 0, 1000000 + i));
        if (i % 10 == 0) calls.push_back(MakeEvent(kFileStart, 0, i, -i, 2 * i, 7, AsciiText("burst " + std::to_string(i))));
        if (fileInfoEvery > 0 && i % fileInfoEvery == 0) calls.push_back(MakeEvent(kFileInfo, 0, i, 1));
    }
    return calls;
}

TEST(ConversionCycle, BurstsOfEventsArriveWithEveryValueIntact) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    struct Case {
        const char* name;
        const char* script;
        DWORD pollMs;
    };
    // Polled as the user interface polls, and polled as fast as it goes, so
    // that requests keep meeting events in the block.
    const Case cases[] = {
        {"polled every 100 ms", "task_ms 0\nBurst 300 25\n", 100},
        {"polled continuously", "task_ms 0\nBurst 300 25\n", 0},
    };
    InitPlug plugins;
    for (const Case& c : cases) {
        ConverterScript script(c.script);
        ConnectedProxy connection;
        ASSERT_TRUE(connection.connected) << c.name;
        const RecordingSink& sink = connection.sink;
        int startCalls = 0;
        const std::vector<Poll> polls = StartAndPoll(connection.proxy, &startCalls, c.pollMs);
        ASSERT_TRUE(!polls.empty() && polls.back().finished) << c.name;
        const std::vector<EventRecord> expected = Burst(300, 25);
        // The last posted events may still wait in the queue when the task is done.
        ASSERT_TRUE(PumpUntil([&] { return sink.calls.size() >= expected.size(); }, 20000)) << c.name;
        EXPECT_LT(connection.proxy.Release(), 3000u);
        ExpectCalls(expected, sink.calls);
        const std::vector<std::string> refused = script.ReportLines("event Failed 0");
        EXPECT_TRUE(refused.empty()) << c.name << ": the forwarder refused events";
    }
}

TEST(ConversionCycle, EventsRaisedInsideStartOnTheHostThreadArrive) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script(
        "raise_in_start\n"
        "task_ms 0\n"
        "Initialization 0\n"
        "FileInfo 0 7 8\n"
        "Failed 0 3\n"
        "FileStart 0 1 2 3 4 inside\n"
        "Notify 0 4\n"
        "FileInfo 0 9 10\n");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    Proxy& proxy = c.proxy;
    const RecordingSink& sink = c.sink;
    const DWORD start = ::GetTickCount();
    // OnFileInfo is handled inside this call; the posted ones wait until it returns.
    ASSERT_TRUE(proxy->Start());
    EXPECT_LT(::GetTickCount() - start, 3000u);
    EXPECT_EQ(2u, Only(sink.calls, true).size()) << "both OnFileInfo calls were handled inside Start";
    ASSERT_TRUE(PumpUntil([&] { return sink.calls.size() >= 6; }, 5000));
    ExpectCalls({MakeEvent(kInitialization, 0), MakeEvent(kFileInfo, 0, 7, 8), MakeEvent(kFailed, 0, 3),
                 MakeEvent(kFileStart, 0, 1, 2, 3, 4, u"inside"), MakeEvent(kNotify, 0, 4), MakeEvent(kFileInfo, 0, 9, 10)},
                sink.calls);
    EXPECT_EQ((std::vector<std::string>{"event FileInfo 1", "event FileInfo 1"}), script.ReportLines("event FileInfo"));
}

TEST(ConversionCycle, StopWaitsForTheConvertersThreadWhileItRaisesEvents) {
    RUN_IN_INSTALL_COPY();
    InstallScriptedConverter();
    ConverterScript script("stop_refusals 1\ntask_ms 0\nBurst 3000 7\n");
    InitPlug plugins;
    ConnectedProxy c;
    ASSERT_TRUE(c.connected);
    Proxy& proxy = c.proxy;
    const RecordingSink& sink = c.sink;
    ASSERT_TRUE(proxy->Start());
    ASSERT_TRUE(PumpUntil([&] { return sink.calls.size() >= 100; }, 10000));
    int stopCalls = 1;
    const DWORD start = ::GetTickCount();
    while (!proxy->Stop()) {
        ++stopCalls;
        PumpMessages(1);
    }
    EXPECT_LT(::GetTickCount() - start, 5000u) << "the converter's Stop waited for its thread, which was not held up";
    EXPECT_EQ(2, stopCalls);
    // Everything raised before the stop arrives, in order and intact.
    const size_t raised = script.ReportLines("event ").size();
    ASSERT_TRUE(PumpUntil([&] { return sink.calls.size() >= raised; }, 20000));
    EXPECT_LT(proxy.Release(), 3000u);
    std::vector<EventRecord> expected = Burst(3000, 7);
    ASSERT_LT(raised, expected.size()) << "the stop came before the burst was over";
    // Raised events are a prefix of the burst, but OnFileInfo overtakes posted
    // events; compare the posted and the sent ones each against their prefix.
    const std::vector<EventRecord> gotPosted = Only(sink.calls, false), gotSent = Only(sink.calls, true);
    const std::vector<EventRecord> wantPosted = Only(expected, false), wantSent = Only(expected, true);
    ASSERT_LE(gotPosted.size(), wantPosted.size());
    ASSERT_LE(gotSent.size(), wantSent.size());
    EXPECT_EQ(raised, gotPosted.size() + gotSent.size());
    for (size_t i = 0; i < gotPosted.size(); ++i) ASSERT_TRUE(SameEvent(wantPosted[i], gotPosted[i])) << Describe(gotPosted[i]);
    for (size_t i = 0; i < gotSent.size(); ++i) ASSERT_TRUE(SameEvent(wantSent[i], gotSent[i])) << Describe(gotSent[i]);
}

}  // namespace
