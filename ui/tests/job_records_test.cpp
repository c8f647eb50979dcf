// The records each conversion cycle hands over, byte for byte, and the
// names of the folders a job makes.
#include "ui/FileListModel.h"
#include "ui/JobRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies unit by unit up to the first zero, so the field must hold a terminator.
std::u16string FieldText(const Utf16Unit* field) {
    std::u16string text;
    for (; *field; ++field) text.push_back(static_cast<char16_t>(*field));
    return text;
}

TEST(JobRecords, ATaskIsTheWholeFileToTheConvertedFileOfItsRowAndZerosElsewhere) {
    const auto entry = ui::FileListModel::NewEntry(u"D:\\Music\\Song.mp3");
    ItemInfo task;
    // The record starts out full of nonzero bytes, so any byte the call does not write shows up in
    // the checks below.
    std::memset(&task, 0xAB, sizeof task);
    ASSERT_TRUE(ui::MakeTaskRecord(*entry, u"D:\\DO3Zurarer\\temp\\", 3, task));
    // Packed fields are copied out before they are compared.
    const int32_t index = task.taskIndex;
    const int64_t start = task.rangeStart, end = task.rangeEnd;
    EXPECT_EQ(0, index);
    EXPECT_EQ(u"D:\\Music\\Song.mp3", FieldText(task.sourcePath));
    EXPECT_EQ(0, start);
    EXPECT_EQ(0, end);
    // Row 3 gives the file name 3.mp2, appended directly to the folder, which must therefore end
    // in a backslash.
    EXPECT_EQ(u"D:\\DO3Zurarer\\temp\\3.mp2", FieldText(task.destinationPath));
    EXPECT_EQ(0, int{task.flag});

    // Every byte after each text's end is zero: nothing of an earlier record travels.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&task);
    // Two bytes per unit, without the terminator, so the terminator is the first zero the loop
    // checks.
    const size_t sourceEnd = offsetof(ItemInfo, sourcePath) + 2 * (std::char_traits<char16_t>::length(u"D:\\Music\\Song.mp3"));
    const size_t destinationEnd =
        offsetof(ItemInfo, destinationPath) + 2 * std::char_traits<char16_t>::length(u"D:\\DO3Zurarer\\temp\\3.mp2");
    for (size_t i = sourceEnd; i < offsetof(ItemInfo, rangeStart); ++i) ASSERT_EQ(0, bytes[i]) << i;
    // This range runs to the end of the record and so takes in whatever follows the destination
    // text.
    for (size_t i = destinationEnd; i < sizeof task; ++i) ASSERT_EQ(0, bytes[i]) << i;
}

TEST(JobRecords, APathTheTaskCannotHoldGivesNoTaskRatherThanAnotherFile) {
    // 3 + 256 units. The list's own record holds up to 519, so one character more still fits there
    // and is refused only by the task.
    const std::u16string longest = u"C:\\" + std::u16string(256, u'a');  // 259 characters: fits
    ItemInfo task;
    EXPECT_TRUE(ui::MakeTaskRecord(*ui::FileListModel::NewEntry(longest), u"C:\\DO3Zurarer\\temp\\", 0, task));
    EXPECT_EQ(longest, FieldText(task.sourcePath));
    EXPECT_FALSE(ui::MakeTaskRecord(*ui::FileListModel::NewEntry(longest + u"b"), u"C:\\DO3Zurarer\\temp\\", 0, task));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&task);
    // The same record held a good task just before. After the refusal none of it is left, not even
    // the part of the path that would fit.
    for (size_t i = 0; i < sizeof task; ++i) ASSERT_EQ(0, bytes[i]) << i;
}

TEST(JobRecords, TheOptionsOfEveryCycle) {
    const TransmuteOptions o = ui::JobOptions();
    const unsigned char expected[30] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        160, 0, 0, 0, 0, 1};
    // The comparison below reads 30 bytes from both sides, so the sizes must agree first.
    static_assert(sizeof(TransmuteOptions) == sizeof expected, "the options are 30 bytes");
    EXPECT_EQ(0, std::memcmp(expected, &o, sizeof expected));
}

TEST(JobRecords, TheJobsFoldersAndATracksPlayingTime) {
    EXPECT_EQ(u"E:\\DO3Zurarer\\temp", ui::WorkFolderOnDrive(u'E'));
    // The comparison covers the order as well, with the temp folder first. The root is passed
    // without a backslash at its end.
    EXPECT_EQ((std::vector<std::u16string>{u"E:\\DO3Zurarer\\temp", u"E:\\DO3Zurarer\\muxmanfile",
                                           u"E:\\DO3Zurarer\\VIDEO_TS"}),
              ui::JobFolders(u"E:\\DO3Zurarer"));
    // A duration above zero is taken as it is. Otherwise the length text counts, at ten million
    // units per second: 00:03:05 is 185 seconds, or 1850000000. A text that cannot be read gives
    // 0.
    const struct {
        int64_t duration;
        std::u16string length;
        int64_t expected;
    } cases[] = {{0, u"00:03:05", 1850000000}, {123456789, u"00:03:05", 123456789}, {0, u"garbage", 0},
                 {-5, u"01:00:00", 36000000000}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, ui::TrackDuration(c.duration, c.length));
}

}  // namespace
