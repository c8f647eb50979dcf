// The tool stand-ins' portable parts: the scenario, the reports read back by
// the burning component's own parsers, the shell's one pipeline, and the ISO
// 9660 image judged by blkid.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "burner/RecorderOutputParsers.h"
#include "outside/burner-tools/CdrecordReport.h"
#include "outside/burner-tools/Iso9660Image.h"
#include "outside/burner-tools/RecorderScenario.h"
#include "outside/burner-tools/ShellPipeline.h"

namespace {

using namespace burnertools;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

const char kScenario[] =
    "# two recorders and a disk\n"
    "[general]\nlog = C:\\logs\\cdrecord.log\nstart-delay-ms = 250\n"
    "[device 0,0,0]\ntype = Disk\nvendor = ATA\n"
    "[device 1,10,0]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\n"
    "cd-speed = 40\ndvd-speed = 8\nprofiles = DVD+R, DVD-R sequential recording, DVD-ROM, CD-R, CD-ROM\n"
    "current = DVD-R sequential recording\ndisk-status = incomplete\nwrite = fail\nfail-text = Cannot do it.\n"
    "[device 1,1,0]\nvendor = TSSTcorp\nproduct = CDDVDW SH-S223F\ncd-speed = 48\nprofiles = CD-R, CD-ROM, DVD-ROM\n"
    "current = CD-RW\nlead-out = 359846\nwrite-delay-ms = 99999\n"
    "[device nonsense]\nvendor = lost\n"
    "no equals sign here\n";

TEST(RecorderScenario, SectionsKeysAndMalformedLines) {
    const RecorderScenario s = ParseRecorderScenario(kScenario);
    EXPECT_EQ(s.log, "C:\\logs\\cdrecord.log");
    EXPECT_EQ(s.startDelayMs, 250);
    ASSERT_EQ(s.devices.size(), 3u);
    EXPECT_FALSE(s.devices[0].IsRecorder());
    const ScenarioDevice* plextor = s.Find("1,10,0");
    ASSERT_NE(plextor, nullptr);
    EXPECT_EQ(plextor->product, "DVDR   PX-760A");
    EXPECT_EQ(plextor->profiles.size(), 5u);
    EXPECT_TRUE(plextor->writeFails);
    EXPECT_EQ(plextor->failText, "Cannot do it.");
    EXPECT_EQ(s.Find("1,1,0")->writeDelayMs, 10000);  // bounded
    EXPECT_EQ(s.Find("9,9,9"), nullptr);
    EXPECT_TRUE(ParseRecorderScenario("").devices.empty());
}

TEST(CdrecordReports, TheBurningComponentReadsThemBack) {
    const RecorderScenario s = ParseRecorderScenario(kScenario);
    const std::vector<DeviceInfo> devices = burner::ParseBusScan(Wide(ScanBusReport(s)));
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(FieldText(devices[0].address), u"1,1,0");  // bus order, target order
    EXPECT_EQ(FieldText(devices[0].name), u"TSSTcorpCDDVDW SH-S223F ");
    EXPECT_EQ(FieldText(devices[1].address), u"1,10,0");
    EXPECT_EQ(FieldText(devices[1].name), u"PLEXTOR DVDR   PX-760A  ");

    const CDROMInfo dvd = burner::ParseCapabilities(Wide(CapabilitiesReport(*s.Find("1,10,0"))));
    EXPECT_EQ(dvd.maxCdSpeed, 40);
    EXPECT_EQ(dvd.maxDvdSpeed, 8);
    EXPECT_EQ(dvd.mediaKind, MediaKind::DvdR);
    EXPECT_EQ(burner::ParseDiscComplete(Wide(MediumReport(*s.Find("1,10,0")))), 1);

    const CDROMInfo cd = burner::ParseCapabilities(Wide(CapabilitiesReport(*s.Find("1,1,0"))));
    EXPECT_EQ(cd.maxCdSpeed, 48);
    EXPECT_EQ(cd.maxDvdSpeed, 0);
    EXPECT_EQ(cd.mediaKind, MediaKind::CdRw);
    EXPECT_EQ(cd.capacitySectors, 359846);
    EXPECT_EQ(burner::ParseDiscComplete(Wide(MediumReport(*s.Find("1,1,0")))), 0);

    EXPECT_TRUE(burner::ParseBusScan(Wide(ScanBusReport(RecorderScenario{}))).empty());
}

TEST(CdrecordOptions, TheBurnPipelinesSecondCommand) {
    const CdrecordOptions o = ParseCdrecordOptions(
        {"gracetime=5", "-eject", "speed=8", "dev=1,0,0", "driveropts=burnfree", "-dao", "-tsize=2299s", "-"});
    EXPECT_TRUE(o.eject);
    EXPECT_TRUE(o.dao);
    EXPECT_TRUE(o.trackFromStdin);
    EXPECT_EQ(o.speed, 8);
    EXPECT_EQ(o.device, "1,0,0");
    EXPECT_EQ(o.trackSectors, 2299);
    EXPECT_TRUE(o.unknown.empty());
    EXPECT_EQ(ParseCdrecordOptions({"-tsize=4096"}).trackSectors, 2);
    EXPECT_EQ(ParseCdrecordOptions({"-tsize=junk"}).trackSectors, -1);
    EXPECT_TRUE(ParseCdrecordOptions({"dev=0,1,0", "-minfo", "-silent", "-v"}).mediumInfo);
}

TEST(ShellPipeline, AcceptsTheOneShapeAndItsQuoting) {
    ShellPipeline p;
    std::string error;
    ASSERT_TRUE(ParseShellPipeline(
        "\"/cygdrive/C/A B/mkisofs.exe\" -dvd-video  -volid \"Disc \\\"One\\\" \\$5 \\`x\\` a\\\\b\" /cygdrive/E/DO3Zurarer|"
        "\"/cygdrive/C/A B/cdrecord.exe\" gracetime=5 dev=1,0,0 -tsize=12s -",
        &p, &error))
        << error;
    const std::vector<std::string> first = {"/cygdrive/C/A B/mkisofs.exe", "-dvd-video", "-volid", "Disc \"One\" $5 `x` a\\b",
                                            "/cygdrive/E/DO3Zurarer"};
    const std::vector<std::string> second = {"/cygdrive/C/A B/cdrecord.exe", "gracetime=5", "dev=1,0,0", "-tsize=12s", "-"};
    EXPECT_EQ(p.first, first);
    EXPECT_EQ(p.second, second);
    EXPECT_TRUE(ParseShellPipeline("a b\\ c | d\n", &p, &error)) << error;
    EXPECT_EQ(p.first, (std::vector<std::string>{"a", "b c"}));
    EXPECT_TRUE(ParseShellPipeline("a \"x\"y\"z\" |b \"\"", &p, &error)) << error;
    EXPECT_EQ(p.first[1], "xyz");
    EXPECT_EQ(p.second[1], "");
}

TEST(ShellPipeline, RefusesEverythingElse) {
    const char* refused[] = {
        "",                        "a",                    "a | b | c",          "| b",
        "a |",                     "a > out | b",          "a | b; rm -rf x",    "a $HOME | b",
        "a \"$HOME\" | b",         "a `id` | b",           "a \"`id`\" | b",     "a 'x' | b",
        "a * | b",                 "a \"open | b",         "a | b &",            "a\nb | c",
        "a | b \\",                "a && b | c",           "(a) | b",            "a | b #comment",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParseShellPipeline(text, nullptr, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShellPipeline, ProgramPaths) {
    std::string windows;
    ASSERT_TRUE(WindowsPathOfProgram("/cygdrive/C/Apps/x/sh.exe", &windows));
    EXPECT_EQ(windows, "C:\\Apps\\x\\sh.exe");
    ASSERT_TRUE(WindowsPathOfProgram("D:\\t\\cdrecord.exe", &windows));
    EXPECT_EQ(windows, "D:\\t\\cdrecord.exe");
    EXPECT_FALSE(WindowsPathOfProgram("cdrecord.exe", nullptr));
    EXPECT_FALSE(WindowsPathOfProgram("/usr/bin/cdrecord", nullptr));
    EXPECT_FALSE(WindowsPathOfProgram("/cygdrive/", nullptr));
    EXPECT_EQ(WindowsFormOfCygdrive("/cygdrive/e"), "e:\\");
    EXPECT_EQ(WindowsFormOfCygdrive("/cygdrive/E/DO3Zurarer"), "E:\\DO3Zurarer");
    EXPECT_EQ(WindowsFormOfCygdrive("/cygdrivex/E/a"), "/cygdrivex/E/a");
    EXPECT_EQ(WindowsFormOfCygdrive("/cygdrive/ab/c"), "/cygdrive/ab/c");
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    pclose(pipe);
    return output;
}

// Reads a directory extent of our own image: name -> (extent, size).
std::map<std::string, std::pair<uint32_t, uint32_t>> Records(const std::string& image, uint32_t extent, uint32_t bytes) {
    std::map<std::string, std::pair<uint32_t, uint32_t>> records;
    for (size_t at = size_t{extent} * 2048, end = at + bytes; at < end;) {
        const uint8_t length = static_cast<uint8_t>(image[at]);
        if (length == 0) {
            at = (at / 2048 + 1) * 2048;
            continue;
        }
        auto u32 = [&](size_t p) {
            return uint32_t(uint8_t(image[p])) | uint32_t(uint8_t(image[p + 1])) << 8 | uint32_t(uint8_t(image[p + 2])) << 16 |
                   uint32_t(uint8_t(image[p + 3])) << 24;
        };
        records[image.substr(at + 33, static_cast<uint8_t>(image[at + 32]))] = {u32(at + 2), u32(at + 10)};
        at += length;
    }
    return records;
}

TEST(Iso9660Image, AnImageThatBlkidRecognisesWithItsFilesInPlace) {
    IsoSourceNode root;
    root.directory = true;
    IsoSourceNode video;
    video.name = "VIDEO_TS";
    video.directory = true;
    std::map<std::string, std::string> contents = {{"ifo", std::string(5000, 'I')}, {"vob", std::string(70000, 'V')}};
    for (int i = 0; i < 70000; ++i) contents["vob"][i] = static_cast<char>(i * 31);
    video.children.push_back({"VTS_01_1.VOB", false, 70000, {}, "vob"});
    video.children.push_back({"VIDEO_TS.IFO", false, 5000, {}, "ifo"});
    for (int i = 0; i < 60; ++i) video.children.push_back({"extra file " + std::to_string(i) + ".txt", false, 0, {}, "ifo"});
    root.children.push_back(video);
    root.children.push_back({"AUDIO_TS", true, 0, {}, ""});

    Iso9660Image image;
    image.SetTimestamp(2008, 9, 6, 14, 5, 3);
    std::string error;
    ASSERT_TRUE(image.Lay(root, "MY DISC \"1\"", &error)) << error;
    std::string bytes;
    const auto read = [&](const std::string& source, uint64_t offset, uint8_t* buffer, size_t n) {
        std::copy_n(contents[source].data() + offset, n, buffer);
        return true;
    };
    const auto sink = [&](const uint8_t* data, size_t n) {
        bytes.append(reinterpret_cast<const char*>(data), n);
        return true;
    };
    uint32_t lastProgress = 0;
    ASSERT_TRUE(image.Write(read, sink, [&](uint32_t w) { lastProgress = w; }, &error)) << error;
    EXPECT_EQ(bytes.size(), size_t{image.TotalSectors()} * 2048);
    EXPECT_EQ(lastProgress, image.TotalSectors());

    char path[] = "/tmp/burnertools-isoXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    const std::string probe = RunCommand(std::string("blkid -p -o export ") + path);
    std::remove(path);
    EXPECT_NE(probe.find("TYPE=iso9660"), std::string::npos) << probe;
    EXPECT_NE(probe.find("LABEL=MY\\ DISC\\ \\\"1\\\"\n"), std::string::npos) << probe;  // export form escapes

    const auto top = Records(bytes, 18 + 2, 2048);  // root follows the two one-sector path tables
    ASSERT_TRUE(top.count("VIDEO_TS")) << bytes.substr(20 * 2048, 200);
    const auto files = Records(bytes, top.at("VIDEO_TS").first, top.at("VIDEO_TS").second);
    EXPECT_EQ(files.size(), 2u + 62u);  // ".", ".." and the files
    ASSERT_TRUE(files.count("VTS_01_1.VOB;1"));
    const auto vob = files.at("VTS_01_1.VOB;1");
    EXPECT_EQ(vob.second, 70000u);
    EXPECT_EQ(bytes.substr(size_t{vob.first} * 2048, 70000), contents["vob"]);
    EXPECT_EQ(bytes.substr(size_t{files.at("VIDEO_TS.IFO;1").first} * 2048, 5000), contents["ifo"]);
    EXPECT_TRUE(files.count("EXTRA_FILE_59.TXT;1"));
}

TEST(Iso9660Image, TreesItCannotHoldAreRefused) {
    IsoSourceNode root;
    root.directory = true;
    root.children.push_back({"a b.txt", false, 1, {}, ""});
    root.children.push_back({"A_B.TXT", false, 1, {}, ""});
    Iso9660Image image;
    std::string error;
    EXPECT_FALSE(image.Lay(root, "", &error));
    EXPECT_NE(error.find("A_B.TXT;1"), std::string::npos) << error;

    IsoSourceNode huge;
    huge.directory = true;
    huge.children.push_back({"big.vob", false, uint64_t{1} << 32, {}, ""});
    EXPECT_FALSE(image.Lay(huge, "", &error));

    IsoSourceNode deep;
    deep.directory = true;
    IsoSourceNode* at = &deep;
    for (int i = 0; i < 9; ++i) {
        at->children.push_back({"D" + std::to_string(i), true, 0, {}, ""});
        at = &at->children.back();
    }
    EXPECT_FALSE(image.Lay(deep, "", &error));
}

}  // namespace
