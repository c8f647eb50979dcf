// The ".AudioList" file: writing, reading back, and reading what other hands
// (or damage) left in it. Portable.
#include "ui/AudioListFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::AudioListRow;

// UTF-16LE bytes of a text, as a list file holds them.
std::string Le(const std::u16string& text) {
    // Works on single UTF-16 units, low byte first: U+6B4C becomes 4C 6B. A character outside the
    // basic plane is already two units in the string and gives four bytes.
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Puts the byte order mark in front, which makes the result a whole file as the encoder writes it.
// Tests that need a file without the mark call Le directly.
std::string File(const std::u16string& text) { return std::string("\xFF\xFE", 2) + Le(text); }

// Keeps only the low byte of each unit, so it is fit for messages and not for comparisons: ASCII
// comes out unchanged, while U+6B4C would print as the letter L.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

}  // namespace

// For the tables only; found by the comparisons of std::vector and by gtest.
namespace ui {

// Has to stand in the namespace of AudioListRow, because code inside std and gtest finds it
// through the type of its arguments. In the unnamed namespace of the tests it would not be found.
bool operator==(const AudioListRow& a, const AudioListRow& b) {
    return a.path == b.path && a.fileName == b.fileName && a.title == b.title && a.length == b.length &&
           a.status == b.status;
}

// Without this gtest would print a failed row as raw bytes.
void PrintTo(const AudioListRow& r, std::ostream* out) {
    *out << '{' << Narrow(r.path) << " | " << Narrow(r.fileName) << " | " << Narrow(r.title) << " | "
               << Narrow(r.length) << " | " << Narrow(r.status) << '}';
}

}  // namespace ui

namespace {

// A row as the add commands show a file they have not looked into.
AudioListRow Unprobed(const std::u16string& path, const std::u16string& fileName) {
    // These three values are also what the decoder puts in for fields a line does not have, so the
    // decoding table uses this helper for rows cut short after the path or name.
    return {path, fileName, u"--------", u"00:00:00", u"Ready"};
}

TEST(AudioListEncode, AnEmptyListIsTheByteOrderMarkAlone) {
    EXPECT_EQ(std::string("\xFF\xFE", 2), ui::EncodeAudioList({}));
}

TEST(AudioListEncode, TwoRowsByteForByte) {
    const std::vector<AudioListRow> rows = {
        {u"C:\\a.mp3", u"a.mp3", u"Song", u"00:01:00", u"Ready"},
        {u"C:\\\u6B4C.wav", u"\u6B4C.wav", u"--------", u"00:00:02", u"done"}};
    const std::string bytes = ui::EncodeAudioList(rows);
    EXPECT_EQ(File(u"C:\\a.mp3 || a.mp3 || Song || 00:01:00 || Ready || \r\n"
                   u"C:\\\u6B4C.wav || \u6B4C.wav || -------- || 00:00:02 || done || \r\n"),
              bytes);
    // The byte order and the line end, spelled out.
    EXPECT_EQ(std::string("\xFF\xFE" "C\0:\0\\\0a\0", 10), bytes.substr(0, 10));
    // Byte offset of the second row: 2 for the mark and 2 for each unit of the first line. That
    // line has 52 units with its CR LF, so the offset is 106.
    const size_t secondRow = 2 + 2 * std::u16string(u"C:\\a.mp3 || a.mp3 || Song || 00:01:00 || Ready || \r\n").size();
    // Every second byte of ASCII text is zero here, so the expected strings are given with their
    // length; without it they would end at the first zero byte. The 12 bytes are the last
    // separator and the line end, six units.
    EXPECT_EQ(std::string(" \0|\0|\0 \0\r\0\n\0", 12), bytes.substr(secondRow - 12, 12));
    EXPECT_EQ(std::string("C\0:\0\\\0\x4C\x6B", 8), bytes.substr(secondRow, 8));
    EXPECT_EQ(std::string("\n\0", 2), bytes.substr(bytes.size() - 2));
}

TEST(AudioListEncode, TextsCannotBreakALineOrAField) {
    // The title holds what could be taken for a separator or a line end. Each bar is replaced by
    // U+00A6, and each CR and each LF by a space, so CR LF leaves two spaces. The length of the
    // text does not change.
    const AudioListRow row{u"C:\\m\\x.mp3", u"x|y.mp3", u"A || B\r\nC|D\rE\nF", u"00:01:00", u"Ready"};
    // The row is written twice, so a line end slipping through would also show as a wrong number
    // of rows.
    const std::vector<AudioListRow> read = ui::DecodeAudioList(ui::EncodeAudioList({row, row}));
    ASSERT_EQ(2u, read.size());
    for (const AudioListRow& r : read)
        EXPECT_EQ((AudioListRow{row.path, u"x\u00A6y.mp3", u"A \u00A6\u00A6 B  C\u00A6D E F", u"00:01:00", u"Ready"}),
                  r);
}

TEST(AudioListEncode, UnicodeNamesRoundTrip) {
    // The last row has a single bar with spaces in its path, and the path comes back unchanged:
    // only two bars between spaces separate fields. Its name already holds U+00A6, which is kept.
    // The second row carries a surrogate pair through both directions.
    const std::vector<AudioListRow> rows = {
        {u"D:\\\u97F3\u4E50\\\u591C\u66F2.mp3", u"\u591C\u66F2.mp3", u"\u591C\u66F2", u"00:04:33", u"Ready"},
        {u"E:\\\U0001D11E\\\u00E9t\u00E9.wma", u"\u00E9t\u00E9.wma", u"\U0001D11E \u00E9t\u00E9", u"01:00:00",
         u"done"},
        {u"C:\\a | b.mp3", u"a \u00A6 b.mp3", u"T", u"00:00:01", u"Ready"}};
    EXPECT_EQ(rows, ui::DecodeAudioList(ui::EncodeAudioList(rows)));
}

TEST(AudioListDecode, LinesAndFields) {
    const AudioListRow a{u"C:\\m\\a.mp3", u"a.mp3", u"Song A", u"00:01:00", u"Ready"};
    const AudioListRow b{u"C:\\m\\b.mp3", u"b.mp3", u"Song B", u"00:02:00", u"done"};
    const std::u16string lineA = u"C:\\m\\a.mp3 || a.mp3 || Song A || 00:01:00 || Ready || \r\n";
    const std::u16string lineB = u"C:\\m\\b.mp3 || b.mp3 || Song B || 00:02:00 || done || \r\n";
    // The rules behind the cases: the first two bytes are skipped whatever they are, so without a
    // mark the first path loses its C. A line counts only with its full CR LF, and one shorter
    // than three units ends the list. A field after the path is read only if it is not empty and a
    // separator follows it; the first that fails leaves itself and the rest at their defaults. The
    // default name is the part of the path after the last backslash.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<AudioListRow> rows;
    } cases[] = {
        {"two rows", File(lineA + lineB), {a, b}},
        {"no byte order mark: two bytes dropped anyway", Le(lineA + lineB),
         {{a.path.substr(1), a.fileName, a.title, a.length, a.status}, b}},
        {"no bytes", "", {}},
        {"one byte", "\xFF", {}},
        {"the mark alone", File(u""), {}},
        {"an empty line ends the list", File(lineA + u"\r\n" + lineB), {a}},
        {"a line of two units ends the list", File(lineA + u"ab\r\n" + lineB), {a}},
        {"a line of three units is a row", File(u"abc\r\n"), {Unprobed(u"abc", u"abc")}},
        {"no line end after the last row", File(lineA + lineB.substr(0, lineB.size() - 2)), {a}},
        {"CR alone does not end a line", File(u"C:\\a.mp3\rC:\\b.mp3\r\n"),
         {Unprobed(u"C:\\a.mp3\rC:\\b.mp3", u"b.mp3")}},
        {"nor does LF alone", File(u"C:\\a.mp3\nC:\\b.mp3\r\n"), {Unprobed(u"C:\\a.mp3\nC:\\b.mp3", u"b.mp3")}},
        {"CR CR LF", File(u"C:\\a.mp3\r\r\n"), {Unprobed(u"C:\\a.mp3\r", u"a.mp3\r")}},
        {"an odd byte at the end is dropped", File(lineA + lineB) + "\x41", {a, b}},
        {"a cut line end", File(lineA + lineB).substr(0, File(lineA + lineB).size() - 1), {a}},
        {"the text ends at a NUL", File(lineA + u'\0' + lineB), {a}},
        {"a NUL inside a line", File(lineA + std::u16string(u"C:\\m\\b\0.mp3\r\n", 12) + lineB), {a}},
        {"a separator inside the path cuts it there", File(u"C:\\m || x\\c.mp3\r\n"), {Unprobed(u"C:\\m", u"m")}},
        {"path only", File(u"C:\\m\\c.mp3\r\n"), {Unprobed(u"C:\\m\\c.mp3", u"c.mp3")}},
        {"path and name", File(u"C:\\m\\c.mp3 || c.mp3 || \r\n"), {Unprobed(u"C:\\m\\c.mp3", u"c.mp3")}},
        {"path, name and title", File(u"C:\\m\\c.mp3 || n || T || \r\n"),
         {{u"C:\\m\\c.mp3", u"n", u"T", u"00:00:00", u"Ready"}}},
        {"a text without a separator after it is not read", File(u"C:\\m\\c.mp3 || n || T\r\n"),
         {{u"C:\\m\\c.mp3", u"n", u"--------", u"00:00:00", u"Ready"}}},
        {"an empty text ends the fields", File(u"C:\\m\\c.mp3 ||  || T || 00:01:00 || done || \r\n"),
         {Unprobed(u"C:\\m\\c.mp3", u"c.mp3")}},
        {"text after the last separator is ignored",
         File(u"C:\\m\\c.mp3 || n || T || 00:01:00 || done || more\r\n"),
         {{u"C:\\m\\c.mp3", u"n", u"T", u"00:01:00", u"done"}}},
        {"a fifth text is ignored", File(u"C:\\m\\c.mp3 || n || T || 00:01:00 || done || x || \r\n"),
         {{u"C:\\m\\c.mp3", u"n", u"T", u"00:01:00", u"done"}}},
        {"an empty path", File(u" || n || T || 00:01:00 || done || \r\n"),
         {{u"", u"n", u"T", u"00:01:00", u"done"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rows, ui::DecodeAudioList(c.bytes)) << c.what;
}

// `count` lines of `units` units each, CR LF included, each path naming its line.
std::u16string Lines(int count, size_t units, int first = 0) {
    std::u16string text;
    for (int i = first; i < first + count; ++i) {
        // The fill is what remains after CR LF, the three units of the drive prefix and the four
        // digits: 55 for a line of 64. The argument must be at least 9, since the subtraction is
        // unsigned and would wrap around.
        std::u16string line = u"C:\\" + std::u16string(units - 2 - 3 - 4, u'x');
        // Adding 10000 and cutting the first digit keeps the leading zeros: 37 gives 10037 and
        // then 0037. This holds for numbers from 0 to 9999.
        const std::string n = std::to_string(10000 + i).substr(1);  // four digits
        line.append(n.begin(), n.end());
        text += line + u"\r\n";
    }
    return text;
}

TEST(AudioListDecode, ReadsOnlyTheLinesWithinTheFirst262143Units) {
    // 4095 lines of 64 units are 262080 units; the 4096th would end at 262144.
    const std::vector<AudioListRow> rows = ui::DecodeAudioList(File(Lines(4100, 64)));
    ASSERT_EQ(4095u, rows.size());
    // Numbering starts at 0, so the 4095th line is the one named 4094.
    EXPECT_EQ(u"4094", rows.back().path.substr(rows.back().path.size() - 4));

    // A last line of 63 units ends at the very last unit read: it counts.
    const std::vector<AudioListRow> exact = ui::DecodeAudioList(File(Lines(4095, 64) + Lines(1, 63, 4095) + Lines(3, 64)));
    // 262080 units and the 63 of the extra line make exactly 262143. The three lines after it lie
    // wholly beyond the limit and add no rows.
    ASSERT_EQ(4096u, exact.size());
    EXPECT_EQ(u"4095", exact.back().path.substr(exact.back().path.size() - 4));
}

TEST(AudioListName, AppendsTheExtensionUnlessItIsThereExactly) {
    // The comparison is by exact case and only at the end of the name, so list.audiolist gets a
    // second extension and so does a name with .bak after it. The dot belongs to the extension:
    // AudioList alone is a plain name, while .AudioList is left as it is.
    const struct {
        std::u16string path, saved;
    } cases[] = {{u"list", u"list.AudioList"},
                 {u"list.AudioList", u"list.AudioList"},
                 {u"list.audiolist", u"list.audiolist.AudioList"},
                 {u".AudioList", u".AudioList"},
                 {u"AudioList", u"AudioList.AudioList"},
                 {u"", u".AudioList"},
                 {u"C:\\a.AudioList.bak", u"C:\\a.AudioList.bak.AudioList"}};
    for (const auto& c : cases) EXPECT_EQ(c.saved, ui::WithAudioListExtension(c.path)) << Narrow(c.path);
}

}  // namespace
