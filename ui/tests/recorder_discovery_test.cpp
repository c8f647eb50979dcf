// The recorder discovery driven through its own interface, with the real
// burning component and the cdrecord stand-in playing recorder scenarios;
// the window is a view that writes down what it is told.
#include "framework/ModuleFolder.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/RecorderDiscovery.h"
#include "ui_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::RecorderChoice;
using ui::RecorderDiscovery;

// Each test drives the discovery in the order the application needs: construct it over a view,
// tick the start-up scan until it reports its end, and only then ask for a job's recorder. Input
// reaches it through the scenario file in the tools folder and the stored preferred recorder.
// Output is read back from the view, the settings and the address buffer. Questions and messages
// go into one ordered list, while the wait window, the controls and the recorder label keep just
// their latest state.
struct RecordingRecorderView : ui::RecorderView {
    std::vector<std::wstring> calls;
    bool answer = false;  // what Ask answers
    bool controlsOn = false;
    int waitWindows = 0;  // open now
    int waitWindowsShown = 0;
    std::wstring recorder;
    bool ended = false;
    void ShowWaitWindow() override { ++waitWindows, ++waitWindowsShown; }
    // Sets the count to zero instead of lowering it, so a close without an open window is harmless
    // and one close ends any number of shows.
    void CloseWaitWindow() override { waitWindows = 0; }
    void SetWaitControls(bool enabled) override { controlsOn = enabled; }
    void ShowRecorder(const std::wstring& name) override { recorder = name; }
    bool Ask(const wchar_t* key) override {
        calls.push_back(std::wstring(L"ask ") + key);
        return answer;
    }
    void Tell(const wchar_t* key) override { calls.push_back(std::wstring(L"tell ") + key); }
    void OfferHardDiskOutput() override { calls.push_back(L"offer hard disk"); }
    void StartupScanEnded() override { ended = true; }
    // Really sleeps, so pauses made through the view count in the time that the bounds test
    // measures.
    void Pause(unsigned ms) override { ::Sleep(ms); }
};

std::wstring ToolsFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\"; }
// A failed ASSERT returns from this helper only; the calling test is marked as failed but runs on.
void WriteScenario(const std::string& text) {
    ASSERT_TRUE(testing::WriteFileBytes(ToolsFolder() + L"cdrecord.scenario", text));
}

// A DVD writer: its address, the disc kind it holds and the disc's status.
std::string Writer(const char* address, const char* product, const char* current, const char* status,
                   int cdSpeed = 40, int dvdSpeed = 8) {
    // The vendor is fixed, so tests expect it in front of the product. "DVDR   PX-760A" has 14
    // characters and comes back with two trailing blanks, as the 16-character product field of a
    // SCSI inquiry. A CD writer is made by passing speeds 48 and 0; the profiles line stays the
    // same.
    return std::string("[device ") + address + "]\nvendor = PLEXTOR\nproduct = " + product +
           "\nrevision = 1.07\ncd-speed = " + std::to_string(cdSpeed) + "\ndvd-speed = " + std::to_string(dvdSpeed) +
           "\nprofiles = DVD+R, DVD+RW, DVD-R sequential recording, DVD-ROM, CD-R, CD-ROM\ncurrent = " + current +
           "\ndisk-status = " + status + "\n";
}
// Both write speeds are zero and the profiles are read-only kinds, which makes this a drive that
// is found but never taken as recorder.
std::string Reader(const char* address) {
    return std::string("[device ") + address + "]\nvendor = HL-DT-ST\nproduct = DVD-ROM GDR8164B\nrevision = 0L06\n"
           "cd-speed = 0\ndvd-speed = 0\nprofiles = DVD-ROM, CD-ROM\ncurrent = none\n";
}

// The scan to its end, one timer tick after the other.
void RunStartupScan(RecorderDiscovery& discovery) {
    // Stands in for the window's timer. 3000 ticks with 20 ms between them give the scan at least
    // a minute, after which the loop gives up instead of hanging the test run.
    for (int tick = 0; tick < 3000 && !discovery.StartupScanDone(); ++tick) {
        discovery.StartupDeviceScan();
        ::Sleep(20);
    }
    ASSERT_TRUE(discovery.StartupScanDone());
}

// Reads through a new settings object on each call, so the check does not depend on one that the
// discovery may hold.
std::wstring Preferred() { return settings::AppSettings().PreferredRecorder(); }
void SetPreferred(const std::wstring& name) {
    settings::AppSettings s;
    s.SetPreferredRecorder(name);
    s.Save();
}

TEST(RecorderDiscovery, TheStartupScanTakesTheFirstDvdWriterThenTheFirstCdWriter) {
    // Has to precede the session and the scenario: the session loads the copy's plug-ins, and the
    // tools folder is derived from the module folder.
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    // In the first case the DVD writer is listed last and still wins over the CD writer before it,
    // so kind counts before bus order.
    const struct {
        std::string scenario;
        std::wstring taken;
    } cases[] = {
        {Reader("0,0,0") + Writer("0,1,0", "CDR   PX-W5224", "none", "empty", 48, 0) +
             Writer("1,0,0", "DVDR   PX-760A", "DVD+R", "empty"),
         L"PLEXTOR DVDR   PX-760A  "},
        {Reader("0,0,0") + Writer("0,1,0", "CDR   PX-W5224", "none", "empty", 48, 0), L"PLEXTOR CDR   PX-W5224  "},
        {Reader("0,0,0"), L""},
    };
    for (const auto& c : cases) {
        WriteScenario(c.scenario);
        // Clears what the previous case stored; otherwise the second case would start with the DVD
        // writer of the first as its preference.
        SetPreferred(L"");
        RecordingRecorderView view;
        view.waitWindows = 1;  // the main window shows the start-up one
        RecorderDiscovery discovery(view);
        RunStartupScan(discovery);
        EXPECT_TRUE(view.ended);
        EXPECT_EQ(L"Recorder: " + c.taken, view.recorder);
        EXPECT_EQ(c.taken.empty() ? L"" : c.taken, Preferred()) << "stored only when one was taken";
        EXPECT_EQ(0, view.waitWindows) << "the wait window is gone";
        EXPECT_TRUE(view.controlsOn);
        // Even the case with only a reader asks nothing; the hard disk question belongs to a bus
        // without any drive.
        EXPECT_TRUE(view.calls.empty());
    }
}

TEST(RecorderDiscovery, ThePreferredRecorderIsTakenByNameWithoutADiscQuery) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    const std::string log = testing::Narrow(ModuleFolder()) + "cdrecord.log";
    WriteScenario("[general]\nlog = " + log + "\n" + Writer("0,1,0", "CDR   PX-W5224", "none", "empty", 48, 0) +
                  Writer("1,0,0", "DVDR   PX-760A", "DVD+R", "empty"));
    // Names the CD writer, which would lose to the DVD writer without a preference. The name
    // carries its two trailing blanks, just as the scan reports it.
    SetPreferred(L"PLEXTOR CDR   PX-W5224  ");
    RecordingRecorderView view;
    RecorderDiscovery discovery(view);
    RunStartupScan(discovery);
    EXPECT_EQ(L"Recorder: PLEXTOR CDR   PX-W5224  ", view.recorder);
    EXPECT_EQ(L"PLEXTOR CDR   PX-W5224  ", discovery.RecorderName());
    // Both drives are listed although the choice was settled by name, so the bus scan itself still
    // ran.
    ASSERT_EQ(2u, discovery.Devices().size());
    const std::string calls = testing::ReadFileBytes(testing::Widen(log));
    EXPECT_EQ(std::string::npos, calls.find("dev=")) << "no drive was queried:\n" << calls;
}

TEST(RecorderDiscovery, WithoutADriveTheScanOffersTheHardDiskAndStoresNoFoundDevice) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    ::DeleteFileW((ToolsFolder() + L"cdrecord.scenario").c_str());
    // The preference is not reset between the passes: the second starts with the stored
    // NoFoundDevice and must still ask again.
    for (bool yes : {true, false}) {
        RecordingRecorderView view;
        view.answer = yes;
        RecorderDiscovery discovery(view);
        RunStartupScan(discovery);
        EXPECT_EQ(yes ? (std::vector<std::wstring>{L"ask NoScanDevice", L"offer hard disk"})
                      : (std::vector<std::wstring>{L"ask NoScanDevice"}),
                  view.calls);
        EXPECT_EQ(L"Recorder: NoFoundDevice", view.recorder);
        // Stored after either answer, unlike the scan that finds only a reader, which leaves the
        // preference empty.
        EXPECT_EQ(L"NoFoundDevice", Preferred());
        EXPECT_TRUE(view.controlsOn);
        wchar_t address[kDeviceAddressChars] = {};
        EXPECT_EQ(RecorderChoice::NoRecorder, discovery.ChooseJobRecorder(1000, address));
    }
}

// The burner tools stop answering after the start-up scan: the job's disc
// query and bus scan end at their bounds (shortened here), and the choice
// ends as for a scan that found nothing.
TEST(RecorderDiscovery, QueriesAndScansThatNeverEndAreStoppedAtTheirBounds) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    WriteScenario(Writer("1,0,0", "DVDR   PX-760A", "DVD+R", "empty"));
    SetPreferred(L"");
    RecordingRecorderView view;
    RecorderDiscovery discovery(view);
    RunStartupScan(discovery);
    ASSERT_EQ(L"PLEXTOR DVDR   PX-760A  ", discovery.RecorderName());
    // Replaced only after the scan has succeeded, so the discovery already holds a recorder when
    // its tools start to take two minutes to answer.
    WriteScenario("[general]\nstart-delay-ms = 120000\n" + Writer("1,0,0", "DVDR   PX-760A", "DVD+R", "empty"));
    ::SetEnvironmentVariableW(L"SONORVANE_BUS_SCAN_MS", L"3000");
    ::SetEnvironmentVariableW(L"SONORVANE_DISC_QUERY_MS", L"3000");
    wchar_t address[kDeviceAddressChars] = {};
    const DWORD start = ::GetTickCount();
    const RecorderChoice choice = discovery.ChooseJobRecorder(1000, address);
    // Two bounds of 3 seconds stay far below this limit, while a single unbounded start would take
    // 120 seconds and exceed it. The unsigned subtraction stays right when the tick counter wraps.
    EXPECT_LT(::GetTickCount() - start, 60000u) << "without the bounds the tools would hold it for minutes";
    EXPECT_NE(RecorderChoice::Found, choice);
    EXPECT_EQ(0, view.waitWindows);
    ::SetEnvironmentVariableW(L"SONORVANE_BUS_SCAN_MS", nullptr);
    ::SetEnvironmentVariableW(L"SONORVANE_DISC_QUERY_MS", nullptr);
}

TEST(RecorderDiscovery, TheJobTakesARecorderWithRoomAndAsksBeforeARewritableDiscWithData) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    // 104857600 bytes, or 51200 sectors of 2048 bytes.
    constexpr int64_t kSmall = 100 * 1024 * 1024;
    const struct {
        std::string scenario;
        bool answer;
        RecorderChoice choice;
        // Expected also for NoUsableDisc: the address of the recorder is filled in although its
        // disc was refused. It stays empty only when there is no recorder.
        std::wstring address;
        std::vector<std::wstring> calls;
    } cases[] = {
        {Writer("1,0,0", "DVDR   PX-760A", "DVD+R", "empty"), false, RecorderChoice::Found, L"1,0,0", {}},
        {Reader("0,0,0") + Writer("1,0,0", "DVDR   PX-760A", "DVD+R", "complete"), false, RecorderChoice::NoUsableDisc,
         L"1,0,0", {}},
        {Writer("1,0,0", "DVDR   PX-760A", "DVD+RW", "complete"), true, RecorderChoice::Found, L"1,0,0",
         {L"ask Disk_Data"}},
        {Writer("1,0,0", "DVDR   PX-760A", "DVD+RW", "complete"), false, RecorderChoice::NoUsableDisc, L"1,0,0",
         {L"ask Disk_Data"}},
        {Reader("0,0,0"), false, RecorderChoice::NoRecorder, L"", {}},
    };
    for (const auto& c : cases) {
        WriteScenario(c.scenario);
        SetPreferred(L"");
        RecordingRecorderView view;
        RecorderDiscovery discovery(view);
        RunStartupScan(discovery);
        // Set after the scan, so that it answers the job's question about the disc.
        view.answer = c.answer;
        wchar_t address[kDeviceAddressChars] = {};
        EXPECT_EQ(c.choice, discovery.ChooseJobRecorder(kSmall, address)) << testing::Narrow(std::wstring(address));
        EXPECT_EQ(c.address, std::wstring(address));
        // The list is never cleared, so it also proves that the start-up scan before the job asked
        // nothing.
        EXPECT_EQ(c.calls, view.calls);
        EXPECT_EQ(0, view.waitWindows);
    }
}

}  // namespace
