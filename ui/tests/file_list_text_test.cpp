// The texts of the file list, the size estimate and the ID3v1 title, portable.
#include "ui/FileListText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// A kilobit counts as 1024 bits here, so 192 kbps is 24576 bytes per second.
constexpr int64_t kBytesPerSecondAt192 = 192 * 1024 / 8;

// Each unit is cut down to one char, so text beyond ASCII comes out garbled. It serves only the
// failure messages and takes no part in a comparison.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(Duration, ReadsBackWhatItWrites) {
    // Hours have at least two digits and grow as needed: 3725 is 1 h, 2 min and 5 s, while 360000
    // needs three hour digits.
    const struct {
        int64_t seconds;
        std::u16string text;
    } cases[] = {{0, u"00:00:00"},        {2, u"00:00:02"},        {59, u"00:00:59"},
                 {3599, u"00:59:59"},     {3725, u"01:02:05"},     {359999, u"99:59:59"},
                 {360000, u"100:00:00"},  {3600000, u"1000:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, ui::DurationText(c.seconds)) << c.seconds;
        EXPECT_EQ(c.seconds, ui::DurationSeconds(c.text)) << Narrow(c.text);
    }
}

TEST(Duration, NegativeShowsZeroAndTheLargestCountDoesNotOverflow) {
    EXPECT_EQ(u"00:00:00", ui::DurationText(-1));
    EXPECT_EQ(u"00:00:00", ui::DurationText(std::numeric_limits<int64_t>::min()));
    // 2562047788015215 hours leave 1807 seconds, which is 30 min 7 s. This text does not read
    // back, as the reader takes at most nine hour digits.
    EXPECT_EQ(u"2562047788015215:30:07", ui::DurationText(kMax));
}

TEST(Duration, AnythingButHoursMinutesSecondsReadsAsZero) {
    // Hours need at least two digits, minutes and seconds exactly two and below 60, with no sign,
    // blank or further character. The last entry is nine units long, so the zero unit after the
    // valid text belongs to it and spoils it.
    const std::u16string malformed[] = {
        u"",          u"--",         u"1:2:3",       u"00:00:0x",     u"00:00",      u"00:00:00 ",
        u" 00:00:00", u"00:00:00:00", u"00-00-00",   u":00:00",       u"00:000:00",  u"-1:00:00",
        u"+1:00:00",  u"00:60:00",   u"00:00:60",    u"00:99:99",     u"1234567890:00:00",
        u"\uFF10\uFF11:00:00",  // full-width digits are not digits here
        std::u16string(u"00:00:01\0", 9)};
    for (const auto& text : malformed) EXPECT_EQ(0, ui::DurationSeconds(text)) << Narrow(text);
    // The factor is made 64 bits wide before multiplying, because 123456789 hours in seconds do
    // not fit in 32 bits.
    EXPECT_EQ(int64_t{123456789} * 3600 + 61, ui::DurationSeconds(u"123456789:01:01")) << "nine hour digits";
    EXPECT_EQ(3600, ui::DurationSeconds(u"0001:00:00")) << "leading zeros are digits";
}

TEST(Estimate, BytesAtTheRateSaturating) {
    // The division rounds down, so this is the last count of seconds whose product still fits. One
    // second more must give kMax instead of wrapping round.
    const int64_t largestExact = kMax / kBytesPerSecondAt192;
    // Three minutes at 192 kbps are 180 * 24576 = 4423680 bytes, and one second at 1 kbps is 1024
    // / 8 = 128. A zero or negative time or rate gives 0.
    const struct {
        int64_t seconds;
        int32_t kbps;
        int64_t bytes;
    } cases[] = {{3 * 60, 192, 4423680},
                 {0, 192, 0},
                 {60, 0, 0},
                 {60, -192, 0},
                 {-60, 192, 0},
                 {1, 1, 128},
                 {largestExact, 192, largestExact * kBytesPerSecondAt192},
                 {largestExact + 1, 192, kMax},
                 {kMax, std::numeric_limits<int32_t>::max(), kMax}};
    for (const auto& c : cases) EXPECT_EQ(c.bytes, ui::EstimateOutputBytes(c.seconds, c.kbps)) << c.seconds << " s at " << c.kbps;
}

TEST(TotalTime, TheTimeAnEstimateStandsFor) {
    // The bytes are divided by the rate's bytes per second and rounded down, so one byte short of
    // 3787 seconds shows 3786. A rate of zero or below gives zero time, with no division by it. At
    // the largest rate the bytes per second need 64 bits: kMax then stands for 33554432 seconds,
    // or 9320:40:32.
    const struct {
        int64_t bytes;
        int32_t kbps;
        std::u16string text;
    } cases[] = {{3725 * kBytesPerSecondAt192, 192, u"01:02:05"},
                 {3787 * kBytesPerSecondAt192, 192, u"01:03:07"},
                 {3787 * kBytesPerSecondAt192 - 1, 192, u"01:03:06"},  // a part second is not counted
                 {360000 * kBytesPerSecondAt192, 192, u"100:00:00"},
                 {4423680, 192, u"00:03:00"},
                 {4423680, 0, u"00:00:00"},
                 {4423680, -1, u"00:00:00"},
                 {-1, 192, u"00:00:00"},
                 {kMax, 1, u"20015998343868:52:15"},
                 {kMax, std::numeric_limits<int32_t>::max(), u"9320:40:32"}};
    for (const auto& c : cases) EXPECT_EQ(c.text, ui::TotalTimeText(c.bytes, c.kbps)) << c.bytes << " at " << c.kbps;
}

TEST(TotalTime, ShowsTheLengthTheEstimateWasMadeFrom) {
    // Every rate is a whole number of bytes per second, kbps * 128, so the estimate divides back
    // without a remainder. Rounding in either direction would show here as a second lost or
    // gained.
    for (int32_t kbps : {32, 64, 128, 192, 224, 256, 320, 384, 448})
        for (int64_t seconds : {int64_t{1}, int64_t{59}, int64_t{3725}, int64_t{359999}, int64_t{360000}})
            EXPECT_EQ(ui::DurationText(seconds), ui::TotalTimeText(ui::EstimateOutputBytes(seconds, kbps), kbps))
                << seconds << " s at " << kbps;
}

// The last bytes of a file: `lead` bytes of 0xEE, then the 128 of the tag.
std::vector<uint8_t> Tail(const char (&marker)[4], const char* title, size_t titleSize, size_t lead = 0) {
    std::vector<uint8_t> bytes(lead, 0xEE);
    // The filler is not zero, so a title read past its 30 bytes would pick up visible characters.
    std::vector<uint8_t> tag(128, 0x55);
    // Three of the four chars are copied, as the marker's own terminator is no part of the tag.
    // The title follows at offset 3 and may take at most the 125 bytes that are left.
    std::memcpy(tag.data(), marker, 3);
    std::memcpy(tag.data() + 3, title, titleSize);
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    return bytes;
}

// The vector is taken by value, so the caller's bytes stay whole. `n` must not exceed its size.
std::vector<uint8_t> WithoutFirst(std::vector<uint8_t> bytes, size_t n) {
    bytes.erase(bytes.begin(), bytes.begin() + n);
    return bytes;
}

TEST(Id3v1, TitleAfterTagInAnyCase) {
    const char padded[] = "Night Song                    ";  // 30 bytes, blanks kept
    const char nuls[30] = {};
    // The rest of the array is zero, so the title ends after four characters although all 30 bytes
    // go into the tag.
    const char shortTitle[30] = "Dawn";
    const struct {
        std::vector<uint8_t> bytes;
        bool found;
        std::string title;
    } cases[] = {
        {Tail("TAG", padded, 30), true, padded},
        {Tail("tAg", padded, 30), true, padded},
        {Tail("TAG", padded, 30, 72), true, padded},  // only the last 128 count
        {Tail("TAG", nuls, 30), true, ""},
        {Tail("TAG", shortTitle, 30), true, "Dawn"},
        {Tail("TAX", padded, 30), false, "unchanged"},
        {Tail("TA\xC7", padded, 30), false, "unchanged"},  // 'G' | 0x80 is not 'G'
        {WithoutFirst(Tail("TAG", padded, 30), 1), false, "unchanged"},  // 127 bytes
    };
    for (const auto& c : cases) {
        // Thirty title bytes and the terminator.
        char title[31];
        // A failed read must leave the buffer as it was, and this text, expected again in the
        // cases without a tag, shows whether it did.
        std::strcpy(title, "unchanged");
        EXPECT_EQ(c.found, ui::ReadId3v1Title(c.bytes.data(), c.bytes.size(), title)) << c.title;
        EXPECT_EQ(c.title, std::string(title)) << c.title;
    }
}

TEST(Id3v1, ATitleOfThirtyBytesIsEndedAndTagNotAtTheEndIsNoTag) {
    const char full[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    auto bytes = Tail("TAG", full, 30);
    // The marker takes bytes 0 to 2 and the title 3 to 32, so 33 is the first byte behind it.
    bytes[33] = 'Z';  // the byte after the title is not part of it
    char title[31];
    // With no zero in the buffer beforehand, the terminator can only come from the call.
    std::memset(title, 'x', sizeof title);
    ASSERT_TRUE(ui::ReadId3v1Title(bytes.data(), bytes.size(), title));
    EXPECT_EQ(std::string(full), std::string(title));

    std::vector<uint8_t> early = Tail("TAG", full, 30);
    // The last 128 of 200 bytes start at offset 72, in the middle of the old tag, where no marker
    // stands.
    early.resize(200, 0);  // the tag is no longer in the last 128 bytes
    EXPECT_FALSE(ui::ReadId3v1Title(early.data(), early.size(), title));
    EXPECT_FALSE(ui::ReadId3v1Title(nullptr, 128, title));
}

TEST(FileNames, AudioByTheLastFourCharacters) {
    // Only the ending counts, in any case of its letters: ".wav" alone passes, "wav" is too short,
    // and a blank after the extension spoils it.
    const struct {
        std::u16string name;
        bool audio;
    } cases[] = {{u"a.mp3", true},     {u"A.MP3", true},        {u"x.Mp2", true},      {u"song.wma", true},
                 {u"C:\\m\\b.WAV", true}, {u".wav", true},      {u"wav", false},       {u"a.ogg", false},
                 {u"a.mp3.txt", false}, {u"a.mp3 ", false},     {u"a.mp4", false},     {u"", false},
                 {u"a\u00B7mp3", false}, {u"a.\uFF4Dp3", false}};  // full-width 'm' is not 'm'
    for (const auto& c : cases) EXPECT_EQ(c.audio, ui::IsAudioFileName(c.name)) << Narrow(c.name);
}

TEST(FileNames, NameAfterTheLastBackslash) {
    // Only a backslash separates. A path with forward slashes comes back whole, and one that ends
    // in a backslash has an empty name.
    const struct {
        std::u16string path, name;
    } cases[] = {{u"C:\\Music\\a.mp3", u"a.mp3"}, {u"a.mp3", u"a.mp3"},       {u"C:\\Music\\", u""},
                 {u"", u""},                       {u"\\\\srv\\s\\b.wav", u"b.wav"}, {u"C:/m/c.mp3", u"C:/m/c.mp3"},
                 {u"D:\\\u97F3\u4E50\\\u6B4C.mp3", u"\u6B4C.mp3"}};
    for (const auto& c : cases) EXPECT_EQ(c.name, ui::FileNameOf(c.path)) << Narrow(c.path);
}

TEST(FileNames, JoinPutsOneBackslashBetween) {
    // A backslash is added unless the folder already ends in one. An empty folder gets one too, so
    // "x" becomes "\x".
    const struct {
        std::u16string folder, name, path;
    } cases[] = {{u"C:\\", u"x", u"C:\\x"},
                 {u"C:\\Music", u"x.mp2", u"C:\\Music\\x.mp2"},
                 {u"C:\\Music\\", u"x.mp2", u"C:\\Music\\x.mp2"},
                 {u"", u"x", u"\\x"}};
    for (const auto& c : cases) EXPECT_EQ(c.path, ui::JoinPath(c.folder, c.name)) << Narrow(c.folder);
}

TEST(TrackTitle, TheTitleColumnUnlessItShowsNoTitleThenTheNameWithoutItsLastExtension) {
    // Only exactly eight hyphens mean no title. Seven, or eight and a blank, are taken as a title,
    // and an empty column gives an empty title, not the file name. Only the last extension is cut,
    // so ".mp3" leaves nothing.
    const struct {
        std::u16string titleColumn, fileName, title;
    } cases[] = {
        {u"--------", u"Song.final.mp3", u"Song.final"},
        {u"--------", u"Song", u"Song"},
        {u"--------", u".mp3", u""},
        {u"--------", u"\u6B4C.wma", u"\u6B4C"},
        {u"My Song", u"Song.final.mp3", u"My Song"},
        {u"", u"Song.mp3", u""},
        {u"-------", u"Song.mp3", u"-------"},
        {u"-------- ", u"Song.mp3", u"-------- "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.title, ui::TrackTitle(c.titleColumn, c.fileName)) << Narrow(c.titleColumn) << " / " << Narrow(c.fileName);
}

}  // namespace
