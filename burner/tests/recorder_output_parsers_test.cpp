// The parsers fed with output in the layouts that cdrecord and mkisofs print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "burner/RecorderOutputParsers.h"

namespace {

using burner::ParseBusScan;
using burner::ParseCapabilities;

// Put in front of each scan body. Its scsibus line and quoted words resemble device lines, and the
// parser must make no record of them.
const char16_t kScanHeader[] =
    u"Cdrecord-Clone 2.01.01a36 (i686-pc-cygwin) Copyright (C) 1995-2007 J. Schilling\n"
    u"scsidev: 'ATAPI'\n"
    u"devname: 'ATAPI'\n"
    u"scsibus: -1 target: -1 lun: -1\n"
    u"Using libscg version 'schily-0.9'.\n";

// Addresses and names are parallel lists: entry i of both describes the i-th device expected.
struct ScanCase {
    const char* what;
    std::u16string body;
    std::vector<std::u16string> addresses;
    std::vector<std::u16string> names;
};

// Only lines with "Removable CD-ROM" make a record; disks and the empty slots marked with an
// asterisk are passed over. The name joins the first two quoted texts with their padding blanks
// and leaves out the third, so 'HL-DT-ST' and 'DVDRAM GH22NS50 ' become "HL-DT-STDVDRAM GH22NS50
// ".
TEST(BusScanParser, RecordersInOutputOrder) {
    const ScanCase cases[] = {
        {"no recorder",
         u"scsibus0:\n\t0,0,0\t  0) 'ATA     ' 'ST3250410AS     ' '3.AA' Disk\n\t0,1,0\t  1) *\n",
         {},
         {}},
        {"one recorder among empty slots",
         u"scsibus0:\n\t0,0,0\t  0) 'HL-DT-ST' 'DVDRAM GH22NS50 ' 'TN02' Removable CD-ROM\n\t0,1,0\t  1) *\n"
         u"\t0,2,0\t  2) *\n",
         {u"0,0,0"},
         {u"HL-DT-STDVDRAM GH22NS50 "}},
        {"two recorders on two buses, one disk between",
         u"scsibus0:\n\t0,0,0\t  0) 'ATA     ' 'ST3250410AS     ' '3.AA' Disk\n"
         u"\t0,1,0\t  1) 'TSSTcorp' 'CDDVDW SH-S223F ' 'SB01' Removable CD-ROM\n"
         u"scsibus1:\n\t1,0,0\t100) 'PLEXTOR ' 'DVDR   PX-760A  ' '1.07' Removable CD-ROM\n",
         {u"0,1,0", u"1,0,0"},
         {u"TSSTcorpCDDVDW SH-S223F ", u"PLEXTOR DVDR   PX-760A  "}},
        {"two drives of one model differ by address only",
         u"\t2,0,0\t200) 'TSSTcorp' 'CDDVDW SH-S223F ' 'SB01' Removable CD-ROM\n"
         u"\t2,1,0\t201) 'TSSTcorp' 'CDDVDW SH-S223F ' 'SB01' Removable CD-ROM\n",
         {u"2,0,0", u"2,1,0"},
         {u"TSSTcorpCDDVDW SH-S223F ", u"TSSTcorpCDDVDW SH-S223F "}},
        // A two-digit target keeps its whole address, so the drive can be
        // queried and matched to its letter.
        {"two-digit target and bus",
         u"scsibus1:\n\t1,10,0\t110) 'ASUS    ' 'DRW-24B1ST   a  ' '1.00' Removable CD-ROM\n"
         u"scsibus12:\n\t12,0,0\t1200) 'LITE-ON ' 'DVDRW SHM-165P6S' 'MS0R' Removable CD-ROM\n",
         {u"1,10,0", u"12,0,0"},
         {u"ASUS    DRW-24B1ST   a  ", u"LITE-ON DVDRW SHM-165P6S"}},
        {"line without quotes gives an empty name", u"\t3,0,0\t300) Removable CD-ROM\n", {u"3,0,0"}, {u""}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DeviceInfo> devices = ParseBusScan(kScanHeader + c.body);
        // Stops the test on a different count, because the loop below uses the same index for the
        // expected lists.
        ASSERT_EQ(devices.size(), c.addresses.size());
        for (size_t i = 0; i < devices.size(); ++i) {
            EXPECT_EQ(FieldText(devices[i].address), c.addresses[i]);
            EXPECT_EQ(FieldText(devices[i].name), c.names[i]);
            // The scan output holds no drive letters, so the field has to stay 0 here.
            EXPECT_EQ(devices[i].driveLetter, 0);
        }
    }
}

TEST(BusScanParser, KeepsAtMostTheRecordsCallersHaveRoomFor) {
    std::u16string output = kScanHeader;
    // Produces eight more recorder lines than the limit. The target is taken modulo 10 to keep the
    // lines in one form, so addresses repeat, and only the number of records is checked.
    for (int target = 0; target < kMaxDeviceInfos + 8; ++target) {
        const std::string n = std::to_string(target % 10);
        output += u"\t0," + std::u16string(n.begin(), n.end()) + u",0\t  0) 'V' 'P' 'R' Removable CD-ROM\n";
    }
    EXPECT_EQ(ParseBusScan(output).size(), static_cast<size_t>(kMaxDeviceInfos));
}

// The capabilities output of `cdrecord dev=... -prcap`, built around the
// lines that vary.
std::u16string Capabilities(const std::u16string& speedLine, const std::u16string& profiles,
                            const std::u16string& atip = u"") {
    // The read speed line stands before the varying line and also has CD and DVD figures, 48 and
    // 6, which must not be taken for write speeds. The closing "Features" text matters too:
    // without it after the current profile, the parser does not check the speeds against the
    // profiles.
    return u"Cdrecord-Clone 2.01.01a36 (i686-pc-cygwin) Copyright (C) 1995-2007 J. Schilling\n"
           u"scsidev: '0,1,0'\nscsibus: 0 target: 1 lun: 0\n"
           u"Device type    : Removable CD-ROM\nVendor_info    : 'TSSTcorp'\nIdentification : 'CDDVDW SH-S223F '\n"
           u"Drive capabilities, per MMC-3 page 2A:\n\n  Does read CD-R media\n  Does write CD-R media\n"
           u"  Maximum read  speed: 8467 kB/s (CD  48x, DVD  6x)\n" +
           speedLine + u"\n  Buffer size in KB: 2048\n" + atip +
           u"\nSupported profiles according to MMC-4 feature 0x0000:\n" + profiles +
           u"\nFeatures according to MMC-4 feature 0x0000:\n  Feature: 'Profile List' (current) (persistent)\n";
}

// Lists writable profiles of both CD and DVD, so the profile check keeps both speeds and a test
// can look at other values alone.
const char16_t kAllProfiles[] =
    u"  Profile: DVD+R/DL \n  Profile: DVD+R \n  Profile: DVD+RW \n  Profile: DVD-R sequential recording \n"
    u"  Profile: DVD-RW sequential recording \n  Profile: DVD-ROM \n  Profile: CD-RW \n  Profile: CD-R \n"
    u"  Profile: CD-ROM \n";

// The figures follow "CD" and "DVD" after a varying number of blanks and end at the x. A line
// without a DVD part gives 0 for DVD. The current write speed has the same layout but is not used
// in place of a missing maximum.
TEST(CapabilitiesParser, SpeedsFromTheMaximumWriteSpeedLine) {
    struct Case {
        std::u16string line;
        int32_t cd, dvd;
    } cases[] = {
        {u"  Maximum write speed: 7056 kB/s (CD  40x, DVD  8x)", 40, 8},
        {u"  Maximum write speed: 22160 kB/s (CD 125x, DVD 16x)", 125, 16},
        {u"  Maximum write speed: 1764 kB/s (CD  10x)", 10, 0},
        {u"  Current write speed: 7056 kB/s (CD  40x, DVD  8x)", 0, 0},  // no maximum line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        const CDROMInfo info = ParseCapabilities(Capabilities(c.line, u"  Current: DVD+R\n" + std::u16string(kAllProfiles)));
        EXPECT_EQ(info.maxCdSpeed, c.cd);
        EXPECT_EQ(info.maxDvdSpeed, c.dvd);
        // The capabilities output says nothing about whether the disc is complete; that is read
        // from the medium output by ParseDiscComplete.
        EXPECT_EQ(info.discComplete, 0);
    }
}

// Several names contain a shorter one: "DVD+R/DL" and "DVD+RW" contain "DVD+R", and "CD-RW"
// contains "CD-R". The longer names must therefore be tried first, or a rewritable disc would be
// reported as write-once. An absent line gives NotDetermined, which is distinct from None, the
// answer when the drive prints "none".
TEST(CapabilitiesParser, MediumKindAndCapacityFromTheCurrentLine) {
    // The lead-out time 79:59/71 is 359996 frames at 75 per second; less the 150 frames of the
    // first two seconds, that is 359846. The lead-in line has a number of its own, which must not
    // be picked up.
    const std::u16string atip =
        u"ATIP info from disk:\n  Indicated writing power: 5\n  ATIP start of lead in:  -11634 (97:26/66)\n"
        u"  ATIP start of lead out: 359846 (79:59/71)\n";
    struct Case {
        std::u16string current;
        MediaKind kind;
        int32_t capacity;
    } cases[] = {
        {u"  Current: none\n", MediaKind::None, 0},
        {u"  Current: DVD+R/DL\n", MediaKind::DvdPlusRDualLayer, 4173824},
        {u"  Current: DVD+RW\n", MediaKind::DvdPlusRw, 2295104},
        {u"  Current: DVD+R\n", MediaKind::DvdPlusR, 2295104},
        {u"  Current: DVD-R/DL layer jump recording\n", MediaKind::DvdRDualLayer, 4171712},
        {u"  Current: DVD-RW sequential recording\n", MediaKind::DvdRw, 2298496},
        {u"  Current: DVD-R sequential recording\n", MediaKind::DvdR, 2298496},
        {u"  Current: DVD-ROM\n", MediaKind::DvdR, 2298496},  // "DVD-R" is found in it
        {u"  Current: CD-RW\n", MediaKind::CdRw, 359846},
        {u"  Current: CD-R\n", MediaKind::CdR, 359846},
        {u"  Current: BD-R sequential recording\n", MediaKind::Other, 0},
        {u"", MediaKind::NotDetermined, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current.begin(), c.current.end()));
        // The lead-out text is passed in each case, so the DVD rows also show that it is ignored
        // for them. Their capacities are fixed per kind: 2295104 sectors of 2048 bytes are
        // 4700372992 bytes.
        const CDROMInfo info = ParseCapabilities(
            Capabilities(u"  Maximum write speed: 7056 kB/s (CD  40x, DVD  8x)", c.current + kAllProfiles, atip));
        EXPECT_EQ(info.mediaKind, c.kind);
        EXPECT_EQ(info.capacitySectors, c.capacity);
    }
    // A CD without the lead-out line has no known room.
    const CDROMInfo noAtip = ParseCapabilities(
        Capabilities(u"  Maximum write speed: 7056 kB/s (CD  40x, DVD  8x)", u"  Current: CD-R\n" + std::u16string(kAllProfiles)));
    EXPECT_EQ(noAtip.mediaKind, MediaKind::CdR);
    EXPECT_EQ(noAtip.capacitySectors, 0);
}

// A speed survives only if the drive lists a writable profile of that family. "DVD-ROM" contains
// "DVD-R" but must not count as writable here, although the same match does decide the medium kind
// on the current line.
TEST(CapabilitiesParser, ProfileCheckDropsSpeedsOfReadOnlyFamilies) {
    const std::u16string speed = u"  Maximum write speed: 7056 kB/s (CD  40x, DVD  8x)";
    struct Case {
        const char* what;
        std::u16string profiles;
        int32_t cd, dvd;
    } cases[] = {
        {"writer of both", u"  Current: DVD-R\n" + std::u16string(kAllProfiles), 40, 8},
        {"CD writer that only reads DVD", u"  Current: CD-R\n  Profile: DVD-ROM \n  Profile: CD-RW \n  Profile: CD-R \n  Profile: CD-ROM \n", 40, 0},
        {"DVD-R writer without plus profiles", u"  Current: none\n  Profile: DVD-ROM \n  Profile: DVD-R sequential recording \n  Profile: CD-ROM \n", 0, 8},
        {"reader only", u"  Current: none\n  Profile: DVD-ROM \n  Profile: CD-ROM \n", 0, 0},
        {"no profiles of a family at all", u"  Current: none\n  Profile: Removable Disk \n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The speed line is the same in each case, so any difference in the result comes from the
        // profiles alone.
        const CDROMInfo info = ParseCapabilities(Capabilities(speed, c.profiles));
        EXPECT_EQ(info.maxCdSpeed, c.cd);
        EXPECT_EQ(info.maxDvdSpeed, c.dvd);
    }
    // Without a "Feature" after the current profile the speeds stay as read.
    const CDROMInfo unchecked =
        ParseCapabilities(u"  Maximum write speed: 7056 kB/s (CD  40x, DVD  8x)\n  Current: none\n  Profile: CD-ROM \n");
    EXPECT_EQ(unchecked.maxCdSpeed, 40);
    EXPECT_EQ(unchecked.maxDvdSpeed, 8);
}

// Anything on the disk status line that contains "complete" gives 1. An empty disc, a missing line
// or a line about the session gives 0.
TEST(MediumParser, DiscCompleteFromTheDiskStatusLine) {
    const std::u16string head = u"Mounted media class:      DVD\nMounted media type:       DVD+R\nDisk Is not erasable\n";
    const struct {
        std::u16string status;
        int32_t complete;
    } cases[] = {
        {u"disk status:              empty\n", 0},
        {u"disk status:              complete\n", 1},
        {u"disk status:              incomplete/appendable\n", 1},  // "incomplete" holds "complete"
        {u"session status:           complete\n", 0},               // not the disk's line
        {u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status.begin(), c.status.end()));
        EXPECT_EQ(burner::ParseDiscComplete(head + c.status + u"first track:              1\n"), c.complete);
    }
}

// The sector count skips leading blanks and ends at the first character that is not a digit, here
// the line end. An error message from mkisofs starts with a letter and so reads as 0, which
// callers cannot tell from a printed 0.
TEST(BurnOutputParsers, SectorCountAndPercentages) {
    EXPECT_EQ(burner::ParseSectorCount(u"2299\n"), 2299);
    EXPECT_EQ(burner::ParseSectorCount(u"   1833456\r\n"), 1833456);
    EXPECT_EQ(burner::ParseSectorCount(u"mkisofs: No such file or directory.\n"), 0);
    EXPECT_EQ(burner::ParseSectorCount(u""), 0);

    const struct {
        std::u16string chunk;
        bool found;
        std::u16string text;
        float value;
    } cases[] = {
        {u" 12.34% done, estimate finish Thu Jan  1 00:00:05 1970\n", true, u"12.34", 12.34f},
        {u"  9.98% done, estimate finish Thu Jan  1 00:00:05 1970\n", true, u" 9.98", 9.98f},
        {u"  5.01% done\n 10.02% done\n 15.03% done, estimate", true, u"15.03", 15.03f},  // the last one counts
        {u"9.9% done", false, u"", 0.0f},                                                // four characters before it
        {u"Track 01:    4 of   30 MB written.\r", false, u"", 0.0f},
        {u"abc12% x", true, u"abc12", 0.0f},  // no number at the start of the five
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chunk.begin(), c.chunk.end()));
        // The reading takes exactly the five characters before the percent sign, so "  9.98%"
        // gives " 9.98" with its blank, and "9.9%" has too few. A value of 0 can also come from
        // text that is no number, as in "abc12", so found has to be looked at separately.
        const burner::PercentReading reading = burner::ReadPercent(c.chunk);
        EXPECT_EQ(reading.found, c.found);
        EXPECT_EQ(reading.text, c.text);
        // The value is built from decimal digits, so it is compared within a few units of float
        // precision and not bit for bit.
        EXPECT_FLOAT_EQ(reading.value, c.value);
    }
}

// Each text breaks off at or right after a marker the parsers search for, where reading on without
// a bounds check would run past the end. Every piece goes through all three parsers, not only the
// one that knows its marker.
TEST(ParsersSurviveGarbage, TruncatedMarkersReadAsZero) {
    const std::u16string pieces[] = {u"Maximum write speed:", u"Maximum write speed: CD", u"Current:", u"Current:\n",
                                     u"ATIP start of lead out:", u"Current: CD-R\nATIP start of lead out:",
                                     u"disk status:", u"Removable CD-ROM", u"'''Removable CD-ROM", u"\n\tRemovable CD-ROM"};
    for (const std::u16string& text : pieces) {
        const CDROMInfo info = ParseCapabilities(text);
        EXPECT_EQ(info.maxCdSpeed, 0);
        EXPECT_EQ(info.capacitySectors, 0);
        EXPECT_EQ(burner::ParseDiscComplete(text), 0);
        // Whether such a line makes a record is left open; if it does, the name must be empty,
        // even with three quotes in front of the marker.
        for (const DeviceInfo& d : ParseBusScan(text)) EXPECT_EQ(FieldText(d.name), u"");
    }
}

}  // namespace
