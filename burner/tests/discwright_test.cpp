// Discwright.dll driven through the registry as the user interface drives
// it, with the burner tool stand-ins and recorder scenarios.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ModuleFolder.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_Discwright.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "win/Handle.h"

namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// ModuleFolder is used throughout as a path that already ends in a backslash; this result ends in
// one too, so file names can be appended directly.
std::wstring ToolsFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\"; }

std::string Ascii(const std::wstring& text) { return testing::Narrow(text); }

// Needs a path that starts with a drive letter and a colon: those two characters are cut off and
// the letter is put back behind /cygdrive/. "C:\App\sys" becomes "/cygdrive/C/App/sys".
std::string CygwinPath(const std::wstring& windows) {
    std::string rest = Ascii(windows.substr(2));
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return "/cygdrive/" + std::string(1, static_cast<char>(windows[0])) + rest;
}

// The two recorders (and a disk) of the whole-job scenario; `dvdWrite` is
// the DVD writer's write line.
std::string TwoDriveScenario(const std::string& dvdWrite) {
    // The disk at 0,0,0 must not show up in a scan. The drive at 0,1,0 states a DVD speed but
    // lists only DVD-ROM among its DVD profiles, so that speed has to be dropped. dvdWrite comes
    // last, inside the section of 1,0,0, so it may hold several lines for that drive, and a caller
    // may append a further section after it.
    const std::string copy = Ascii(ModuleFolder());
    return "[general]\nlog = " + copy + "cdrecord.log\n"
           "[device 0,0,0]\nvendor = ATA\nproduct = ST3250410AS\nrevision = 3.AA\ntype = Disk\n"
           "[device 0,1,0]\nvendor = TSSTcorp\nproduct = CDDVDW SH-S223F\nrevision = SB01\n"
           "cd-speed = 48\ndvd-speed = 16\nprofiles = CD-RW, CD-R, DVD-ROM, CD-ROM\ncurrent = CD-R\n"
           "disk-status = incomplete\nlead-out = 359846\n"
           "[device 1,0,0]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\n"
           "cd-speed = 40\ndvd-speed = 8\nprofiles = DVD+R, DVD+RW, DVD-R sequential recording, DVD-ROM, CD-R, CD-ROM\n"
           "current = DVD+R\ndisk-status = empty\nsave-image = " + copy + "burned.iso\nwrite-delay-ms = 25\n" + dvdWrite + "\n";
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper; the
// calling test is marked failed but goes on.
void WriteScenario(const std::string& text) { ASSERT_TRUE(WriteFileBytes(ToolsFolder() + L"cdrecord.scenario", text)); }

// A work root that holds a small VIDEO_TS folder.
std::wstring MakeDvdFolder() {
    const std::wstring root = ModuleFolder() + L"DO3Zurarer";
    ::CreateDirectoryW(root.c_str(), nullptr);
    ::CreateDirectoryW((root + L"\\VIDEO_TS").c_str(), nullptr);
    // The odd 777 bytes keep the file from ending on a 2048-byte sector boundary, so the image has
    // to pad it.
    std::string vob(3 * 1024 * 1024 + 777, '\0');
    // The multiplication spreads the index over the bits, which gives varied but repeatable bytes
    // without a random source.
    for (size_t i = 0; i < vob.size(); ++i) vob[i] = static_cast<char>((i * 2654435761u) >> 13);
    WriteFileBytes(root + L"\\VIDEO_TS\\VIDEO_TS.IFO", std::string(12288, 'I'));
    WriteFileBytes(root + L"\\VIDEO_TS\\VTS_01_1.VOB", vob);
    return root;
}

// Loads the DLL and then creates the component by name. The library member is declared first, so
// it is loaded before the constructor body runs and released last. A test must check ok() before
// it uses the arrow operator or the polling helpers, which call straight into the component.
class Component {
public:
    Component() : library_((ModuleFolder() + L"Discwright.dll").c_str()) { component_.Create("Discwright"); }
    I_Discwright* operator->() { return component_.operator->(); }
    bool ok() const { return library_ && component_; }

    // The first ScanBus call starts the scan and later ones poll it; -1 means it is still going
    // on. Any other value ends the loop, including 0 for no recorders and -2 for a refusal. After
    // 2000 tries, about 20 seconds, the -1 itself is returned and fails the caller's check.
    int32_t ScanToTheEnd() {
        int32_t count = -1;
        for (int i = 0; i < 2000 && (count = component_->ScanBus()) == -1; ++i) ::Sleep(10);
        return count;
    }
    // False from GetDiscInfo means the answer is not ready yet, so the same address is asked again
    // for up to about 20 seconds. True alone does not prove that info was filled: during a burn
    // the call returns true and leaves it untouched.
    bool QueryToTheEnd(const wchar_t* address, CDROMInfo* info) {
        for (int i = 0; i < 2000; ++i) {
            if (component_->GetDiscInfo(address, info)) return true;
            ::Sleep(10);
        }
        return false;
    }
    // Polls like the burn progress window; the values seen while it ran.
    std::vector<float> BurnToTheEnd(float* last) {
        std::vector<float> seen;
        float value = 0.0f;
        // The call that returns false is the one that delivers the final result, 100 or a negative
        // value. It therefore never enters the list and reaches the caller only through last. If
        // the tries run out, after about 30 seconds, last holds an ordinary progress value
        // instead.
        for (int i = 0; i < 6000 && component_->GetProgress(&value); ++i) {
            seen.push_back(value);
            ::Sleep(5);
        }
        *last = value;
        return seen;
    }

private:
    win::Library library_;  // outlives the component
    PlugPtr<I_Discwright> component_;
};

// Follows the order of a real job: warm-up, scan, collecting the devices, one query per drive,
// burn, polling and eject. The steps build on each other, since a finished scan keeps the
// component busy until GetDevices collects it.
TEST(Discwright, WholeJobThroughTheRegistryWithTwoDrives) {
    RUN_IN_INSTALL_COPY();
    WriteScenario(TwoDriveScenario("write = ok"));
    Component d;
    ASSERT_TRUE(d.ok());
    EXPECT_TRUE(d->RunTestProgram());

    ASSERT_EQ(d.ScanToTheEnd(), 2);
    EXPECT_EQ(d->ScanBus(), 2);  // kept until collected
    EXPECT_EQ(d->IsBusy(), 1);
    DeviceInfo devices[kMaxDeviceInfos] = {};
    ASSERT_TRUE(d->GetDevices(devices));
    EXPECT_EQ(d->IsBusy(), 0);
    EXPECT_EQ(FieldText(devices[0].address), u"0,1,0");
    // The name is the vendor padded to 8 characters and the product padded to 16, joined without a
    // separator. "TSSTcorp" fills its field and so runs into the product, while "PLEXTOR" is
    // followed by its one padding blank.
    EXPECT_EQ(FieldText(devices[0].name), u"TSSTcorpCDDVDW SH-S223F ");
    EXPECT_EQ(FieldText(devices[1].address), u"1,0,0");
    EXPECT_EQ(FieldText(devices[1].name), u"PLEXTOR DVDR   PX-760A  ");
    EXPECT_EQ(devices[1].driveLetter, 0);  // Wine shows no CD/DVD drive with that address

    CDROMInfo cd{};
    ASSERT_TRUE(d.QueryToTheEnd(L"0,1,0", &cd));
    EXPECT_EQ(cd.maxCdSpeed, 48);
    EXPECT_EQ(cd.maxDvdSpeed, 0);  // it only reads DVDs
    EXPECT_EQ(cd.mediaKind, MediaKind::CdR);
    // The scenario's status for this disc is "incomplete", which also reads as 1; only an empty
    // disc gives 0, as the DVD below does.
    EXPECT_EQ(cd.discComplete, 1);
    EXPECT_EQ(cd.capacitySectors, 359846);
    CDROMInfo dvd{};
    ASSERT_TRUE(d.QueryToTheEnd(L"1,0,0", &dvd));
    EXPECT_EQ(dvd.maxCdSpeed, 40);
    EXPECT_EQ(dvd.maxDvdSpeed, 8);
    EXPECT_EQ(dvd.mediaKind, MediaKind::DvdPlusR);
    EXPECT_EQ(dvd.discComplete, 0);
    // The scenario gives this drive no lead-out, so the capacity is the fixed sector count for
    // DVD+R; the CD above took its count from the lead-out.
    EXPECT_EQ(dvd.capacitySectors, 2295104);

    const std::wstring folder = MakeDvdFolder();
    // Holds the four characters that stay special to the shell inside double quotes: the quote,
    // the dollar sign, the backtick and the backslash.
    const wchar_t label[] = L"Disc \"One\" $5 `x` a\\b";
    ASSERT_TRUE(d->Burn(folder.c_str(), L"1,0,0", label, 8, 1));
    EXPECT_EQ(d->IsBusy(), 1);
    // -2 is the refusal: another job holds the runner, so no scan was started and polling on would
    // be pointless.
    EXPECT_EQ(d->ScanBus(), -2);
    CDROMInfo untouched{};
    // The marker value shows that a query during a burn returns true at once but writes nothing,
    // which ends a caller's polling loop with its old data intact.
    untouched.maxCdSpeed = 77;
    EXPECT_TRUE(d->GetDiscInfo(L"1,0,0", &untouched));
    EXPECT_EQ(untouched.maxCdSpeed, 77);
    EXPECT_FALSE(d->Burn(folder.c_str(), L"1,0,0", nullptr, 0, 0));
    EXPECT_FALSE(d->Eject(L"1,0,0"));  // the runner is the burn's

    float last = 0.0f;
    const std::vector<float> seen = d.BurnToTheEnd(&last);
    EXPECT_FLOAT_EQ(last, 100.0f);
    ASSERT_FALSE(seen.empty());
    // Progress may repeat a value but must never go backwards, and at least one reading has to lie
    // strictly between 0 and 100, so a jump straight to the end would fail.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float v) { return v > 0.0f && v < 100.0f; }));
    // The end is reported once. A further call still returns false but leaves the caller's
    // variable alone, so -5 survives.
    float after = -5.0f;
    EXPECT_FALSE(d->GetProgress(&after));
    EXPECT_EQ(after, -5.0f);  // nothing written once the end was reported
    EXPECT_EQ(d->IsBusy(), 0);

    // What the recorder got: an image of exactly -tsize sectors, labelled as asked.
    const std::string image = ReadFileBytes(ModuleFolder() + L"burned.iso");
    // In an ISO 9660 image the first 16 sectors are reserved and the volume descriptor follows in
    // sector 16. The size check comes first because the substr calls below read from there.
    ASSERT_GT(image.size(), 16u * 2048);
    ASSERT_EQ(image.size() % 2048, 0u);
    EXPECT_EQ(image.substr(16 * 2048 + 1, 5), "CD001");
    // The volume identifier is a field of 32 characters at offset 40 of the descriptor, padded
    // with blanks. The label has 21 characters, so it fits whole once the padding is cut off.
    std::string volumeId = image.substr(16 * 2048 + 40, 32);
    volumeId.erase(volumeId.find_last_not_of(' ') + 1);
    EXPECT_EQ(volumeId, Ascii(label));
    const std::string sectors = std::to_string(image.size() / 2048);

    const std::string tools = CygwinPath(ToolsFolder());
    // The sector count comes from the image that was really written, so the size announced to the
    // recorder has to match it exactly. The file ends in one zero byte after the final dash, and
    // that byte is part of the comparison.
    const std::string expected = "\"" + tools + "mkisofs.exe\" -dvd-video  -volid \"Disc \\\"One\\\" \\$5 \\`x\\` a\\\\b\" " +
                                 CygwinPath(folder) + "|\"" + tools +
                                 "cdrecord.exe\" gracetime=5 -eject speed=8 dev=1,0,0 driveropts=burnfree -dao -tsize=" +
                                 sectors + "s -" + std::string(1, '\0');
    EXPECT_EQ(ReadFileBytes(ModuleFolder() + L"sys\\soft\\Sonorbay\\cmd.cdr"), expected);

    ASSERT_TRUE(d->Eject(L"1,0,0"));
    std::string log;
    // Eject returns before the tool has finished, so the log is read again until the line shows
    // up, for about 5 seconds at most.
    for (int i = 0; i < 500 && (log = ReadFileBytes(ModuleFolder() + L"cdrecord.log")).find("-eject\n") == std::string::npos; ++i)
        ::Sleep(10);
    EXPECT_NE(log.find("cdrecord\tdev=1,0,0\t-eject\n"), std::string::npos) << log;
    EXPECT_NE(log.find("cdrecord\n"), std::string::npos) << "the warm-up run without arguments\n" << log;
    EXPECT_NE(log.find("ejected 1,0,0"), std::string::npos) << "the burn's own -eject\n" << log;
}

TEST(Discwright, FailingRecorderEndsTheBurnNegative) {
    RUN_IN_INSTALL_COPY();
    WriteScenario(TwoDriveScenario("write = fail\nfail-text = Cannot open new session."));
    Component d;
    ASSERT_TRUE(d.ok());
    // A null label and a speed of 0 are valid arguments: the burn starts, and the failure comes
    // later through the progress value.
    ASSERT_TRUE(d->Burn(MakeDvdFolder().c_str(), L"1,0,0", nullptr, 0, 0));
    float last = 0.0f;
    d.BurnToTheEnd(&last);
    EXPECT_LT(last, 0.0f);
    EXPECT_EQ(d->IsBusy(), 0);
    // A recorder that is not on the bus fails as well.
    ASSERT_TRUE(d->Burn(MakeDvdFolder().c_str(), L"5,0,0", L"x", 4, 1));
    d.BurnToTheEnd(&last);
    // The helper overwrites last on each run, beginning from 0, so the negative value of the first
    // burn cannot satisfy this check.
    EXPECT_LT(last, 0.0f);
}

// The command file goes through the ANSI code page (1252 here): a label or a
// folder with a character it lacks is refused before anything runs, never
// burned with a look-alike.
TEST(Discwright, TextTheCommandFileCannotCarryIsRefusedBeforeAnythingRuns) {
    RUN_IN_INSTALL_COPY();
    WriteScenario(TwoDriveScenario("write = ok"));
    Component d;
    ASSERT_TRUE(d.ok());
    // This file is removed before the refused burns, so its absence afterwards shows that neither
    // of them got as far as writing it.
    const std::wstring commandFile = ModuleFolder() + L"sys\\soft\\Sonorbay\\cmd.cdr";
    ::DeleteFileW(commandFile.c_str());
    const std::wstring folder = MakeDvdFolder();
    EXPECT_FALSE(d->Burn(folder.c_str(), L"1,0,0", L"Disc \u03a9", 4, 1)) << "Omega is not in code page 1252";
    EXPECT_EQ(d->IsBusy(), 0);
    // Here the label is plain ASCII, so only the folder name can be the cause of the refusal.
    const std::wstring other = ModuleFolder() + L"\u4e16\u754c";
    ASSERT_TRUE(::CreateDirectoryW(other.c_str(), nullptr));
    EXPECT_FALSE(d->Burn(other.c_str(), L"1,0,0", L"x", 4, 1));
    EXPECT_FALSE(testing::FileExists(commandFile)) << "nothing was written or run";
    ASSERT_TRUE(d->Burn(folder.c_str(), L"1,0,0", L"Caf\u00e9", 4, 1)) << "what the code page holds goes through";
    float last = 0.0f;
    d.BurnToTheEnd(&last);
    EXPECT_EQ(100.0f, last);
}

TEST(Discwright, StopDuringABurnEndsItAsFailed) {
    RUN_IN_INSTALL_COPY();
    WriteScenario(TwoDriveScenario("write = ok\nwrite-delay-ms = 400"));
    Component d;
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d->Burn(MakeDvdFolder().c_str(), L"1,0,0", nullptr, 0, 0));
    float value = 0.0f;
    // Stopping makes sense only once data is being written, so this waits, for up to about 10
    // seconds, until the progress rises above 0.
    for (int i = 0; i < 1000 && d->GetProgress(&value) && value <= 0.0f; ++i) ::Sleep(10);
    ASSERT_GT(value, 0.0f);
    EXPECT_TRUE(d->Stop());
    // The stopped burn still owes its final report: this call returns false with a negative value,
    // and only after it is the component free again.
    EXPECT_FALSE(d->GetProgress(&value));
    EXPECT_LT(value, 0.0f);
    EXPECT_EQ(d->IsBusy(), 0);
}

TEST(Discwright, AQueryStoppedBeforeItFoundAnythingAnswersNothingFound) {
    RUN_IN_INSTALL_COPY();
    WriteScenario(TwoDriveScenario("write = ok"));
    Component d;
    ASSERT_TRUE(d.ok());
    CDROMInfo first{};
    // Completes a query on the DVD drive first, so that there is an earlier result which could
    // leak into the next answer.
    ASSERT_TRUE(d.QueryToTheEnd(L"1,0,0", &first));
    ASSERT_EQ(first.mediaKind, MediaKind::DvdPlusR);

    // The next drive's capabilities run is stopped before it has printed anything.
    WriteScenario(TwoDriveScenario("write = ok") + "[general]\nstart-delay-ms = 5000\n");
    CDROMInfo second{};
    // This call starts the capabilities run, and the delay of 5000 ms gives Stop time to end it
    // before any output.
    ASSERT_FALSE(d->GetDiscInfo(L"0,1,0", &second));
    EXPECT_TRUE(d->Stop());
    // The drive holds a CD-R, which a new run would report. The empty values below show that this
    // call collects the stopped query's answer.
    ASSERT_TRUE(d.QueryToTheEnd(L"0,1,0", &second));
    EXPECT_EQ(second.mediaKind, MediaKind::NotDetermined) << "not the earlier drive's disc";
    EXPECT_EQ(second.maxCdSpeed, 0);
    EXPECT_EQ(second.maxDvdSpeed, 0);
    EXPECT_EQ(second.capacitySectors, 0);
    EXPECT_EQ(d->IsBusy(), 0);
}

TEST(Discwright, WithoutRecordersOrToolsTheAnswersStayThoseTheCallerKnows) {
    RUN_IN_INSTALL_COPY();
    Component d;
    ASSERT_TRUE(d.ok());
    // No scenario: a machine without recorders. The count stays until collected.
    ASSERT_EQ(d.ScanToTheEnd(), 0);
    EXPECT_EQ(d->ScanBus(), 0);
    EXPECT_EQ(d->ScanBus(), 0);
    // Even a count of 0 has to be collected. With no records to copy a null array is accepted, and
    // that call is what clears the busy state.
    EXPECT_EQ(d->IsBusy(), 1);
    EXPECT_TRUE(d->GetDevices(nullptr));
    EXPECT_EQ(d->IsBusy(), 0);
    float value = 3.0f;
    EXPECT_FALSE(d->GetProgress(&value));
    EXPECT_EQ(value, 3.0f);

    ASSERT_TRUE(::DeleteFileW((ToolsFolder() + L"mkisofs.exe").c_str()));
    EXPECT_FALSE(d->Burn(MakeDvdFolder().c_str(), L"1,0,0", nullptr, 0, 0));
    EXPECT_EQ(d->IsBusy(), 0);

    ASSERT_TRUE(::DeleteFileW((ToolsFolder() + L"cdrecord.exe").c_str()));
    EXPECT_EQ(d->ScanBus(), -2);
    CDROMInfo info{};
    info.mediaKind = MediaKind::DvdR;
    // Without cdrecord no query can run, so the call returns true at once and leaves the record as
    // it was; false would keep a polling caller waiting for an answer that never comes.
    EXPECT_TRUE(d->GetDiscInfo(L"1,0,0", &info));
    EXPECT_EQ(info.mediaKind, MediaKind::DvdR);
    EXPECT_EQ(d->IsBusy(), 0);
    EXPECT_FALSE(d->Eject(L"1,0,0"));
}

TEST(Discwright, AQueryAfterAnEjectWaitsForTheTrayAndRunsWhole) {
    RUN_IN_INSTALL_COPY();
    WriteScenario(TwoDriveScenario("write = ok") + "[general]\nstart-delay-ms = 1500\n");
    Component d;
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d->Eject(L"1,0,0"));
    CDROMInfo info{};
    // The eject is still running, so this query has to wait for it and must neither be refused nor
    // cut the eject short.
    EXPECT_FALSE(d->GetDiscInfo(L"1,0,0", &info));
    ASSERT_TRUE(d.QueryToTheEnd(L"1,0,0", &info));
    EXPECT_EQ(info.mediaKind, MediaKind::DvdPlusR);
    EXPECT_EQ(info.maxDvdSpeed, 8);
    const std::string log = ReadFileBytes(ModuleFolder() + L"cdrecord.log");
    // The log grows in the order of the runs, so comparing the first positions of the two options
    // shows that the eject ran before the capabilities query.
    const size_t eject = log.find("-eject");
    const size_t prcap = log.find("-prcap");
    ASSERT_NE(eject, std::string::npos) << log;
    EXPECT_LT(eject, prcap) << log;
}

TEST(Discwright, RunTestProgramWaitsForTheWarmUpRun) {
    RUN_IN_INSTALL_COPY();
    WriteScenario("[general]\nstart-delay-ms = 1500\n");
    Component d;
    ASSERT_TRUE(d.ok());
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(d->RunTestProgram());
    // The tick count advances in steps of roughly 10 to 16 ms, so the limit is set a little under
    // the 1500 ms delay. The unsigned subtraction stays right even if the counter wraps in
    // between.
    EXPECT_GE(::GetTickCount() - start, 1450u);
    ASSERT_TRUE(::DeleteFileW((ModuleFolder() + L"DiscwrightTest.exe").c_str()));
    EXPECT_FALSE(d->RunTestProgram());
}

}  // namespace
