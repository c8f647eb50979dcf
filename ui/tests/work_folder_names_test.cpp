// The names inside the job's work folder, portable.
#include "ui/WorkFolderNames.h"

#include <gtest/gtest.h>

namespace {

// The ending decides, not the stem: ".mp2" alone counts, "mp2" without the dot does not, and
// "0.mp2.txt" fails because its last ending is another. A ".part" name counts when an audio ending
// stands before it, as in "3.mp2.part", but "notes.part" does not.
TEST(LeftoverFiles, OnlyConvertedAudioWhateverTheCase) {
    const struct {
        std::u16string name;
        bool leftover;
    } cases[] = {{u"0.mp2", true},  {u"1.MP2", true},   {u"x.Wav", true},    {u"a.txt", false},
                 {u"mp2", false},   {u".mp2", true},    {u"song.mp3", false}, {u"0.mp2.txt", false},
                 {u"3.mp2.part", true}, {u"3.MP2.PART", true}, {u"notes.part", false}};
    for (const auto& c : cases) EXPECT_EQ(c.leftover, ui::IsLeftoverWorkFile(c.name));
}

}  // namespace

namespace {

// The numbers are written one after another with no separator: 2008, 9, 6, 14, 5, 3 gives
// 2008961453. A zero still writes one digit, so midnight on 2009-1-1 ends in 000.
TEST(ResultFolderNames, EveryPartOfTheTimeInDecimalWithoutLeadingZeros) {
    const struct {
        // All six are plain ints in the order the function takes them, so the compiler would not
        // notice two swapped.
        int year, month, day, hour, minute, second;
        std::u16string name;
    } cases[] = {
        {2008, 9, 6, 14, 5, 3, u"VIDEO_TS_2008961453"},
        {2010, 12, 31, 23, 59, 59, u"VIDEO_TS_20101231235959"},
        {2009, 1, 1, 0, 0, 0, u"VIDEO_TS_200911000"},
        {2011, 10, 20, 10, 30, 40, u"VIDEO_TS_20111020103040"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, ui::TimeStampedFolderName(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.hour << ":" << c.minute << ":" << c.second;
}

TEST(ResultFolderNames, TwoTimesOfOneDayCanGiveTheSameName) {
    // 9:05:13 and 9:51:03 both write "9513": the step must not take the folder for new.
    const std::u16string early = ui::TimeStampedFolderName(2008, 9, 6, 9, 5, 13);
    const std::u16string late = ui::TimeStampedFolderName(2008, 9, 6, 9, 51, 3);
    // Checked against the literal first, so that the equality below cannot hold merely because
    // both names are wrong in the same way.
    EXPECT_EQ(u"VIDEO_TS_2008969513", early);
    EXPECT_EQ(early, late);
}

// A backslash already at the end of the folder, as in a drive root, serves as the separator;
// otherwise one is added. A backslash at the end of the name is kept.
TEST(WorkFolderPaths, JoinPutsExactlyOneBackslashBetween) {
    const struct {
        std::u16string folder, name, joined;
    } cases[] = {
        {u"D:\\Out", u"VIDEO_TS_2008961453", u"D:\\Out\\VIDEO_TS_2008961453"},
        {u"D:\\Out\\", u"VIDEO_TS_2008961453", u"D:\\Out\\VIDEO_TS_2008961453"},
        {u"D:\\", u"VIDEO_TS", u"D:\\VIDEO_TS"},
        {u"D:\\Out", u"VIDEO_TS\\", u"D:\\Out\\VIDEO_TS\\"},
    };
    for (const auto& c : cases) {
        const std::u16string joined = ui::JoinPath(c.folder, c.name);
        EXPECT_EQ(c.joined, joined);
        // Looks for two backslashes in a row anywhere in the result, so rows must use drive paths;
        // a \\server\share folder would fail here even if joined correctly.
        EXPECT_EQ(std::u16string::npos, joined.find(u"\\\\"));
    }
}

// The conversion folder is the given path without its closing backslash, and the root is that
// folder's parent. Both come out the same whether or not the input ends in a backslash. The third
// row has an earlier "Temp", which must stay: only the last part is removed.
TEST(WorkFolderPaths, ConversionFolderAndWorkRootOfTheJobsWorkFolder) {
    const struct {
        std::u16string temp, conversion, root;
    } cases[] = {
        {u"C:\\DO3Zurarer\\temp\\", u"C:\\DO3Zurarer\\temp", u"C:\\DO3Zurarer"},
        {u"E:\\DO3Zurarer\\temp", u"E:\\DO3Zurarer\\temp", u"E:\\DO3Zurarer"},
        {u"C:\\users\\x\\Temp\\DO3Zurarer\\temp\\", u"C:\\users\\x\\Temp\\DO3Zurarer\\temp",
         u"C:\\users\\x\\Temp\\DO3Zurarer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.conversion, ui::ConversionFolder(c.temp));
        EXPECT_EQ(c.root, ui::WorkRoot(c.temp));
    }
}

}  // namespace

namespace {

// Number 1 returns the base unchanged; from 2 on, an underscore and the whole decimal number
// follow, with no padding at 10 or 100.
TEST(ResultFolderNames, LaterChoicesOfOneFolderAreNumberedFromTwo) {
    const std::u16string base = u"D:\\Out\\VIDEO_TS_2008961453";
    EXPECT_EQ(base, ui::NumberedFolder(base, 1));
    EXPECT_EQ(base + u"_2", ui::NumberedFolder(base, 2));
    EXPECT_EQ(base + u"_10", ui::NumberedFolder(base, 10));
    EXPECT_EQ(base + u"_100", ui::NumberedFolder(base, 100));
}

}  // namespace
