// The path rules and the room rule of the hard-disk output folder, portable.
#include "ui/OutputFolderRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string Printable(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '#';
    return out;
}

TEST(OutputFolderRules, OnlyAbsoluteDriveFoldersOutsideTheWorkRootWithoutWildcardsOrControlCharacters) {
    const struct {
        std::u16string folder;
        bool usable;
    } cases[] = {
        {u"", false},
        {u"Music", false},
        {u"C:", false},
        {u"C:Music", false},
        {u"C:\\", true},
        {u"d:\\", true},
        {u"C:\\Music", true},
        {u"C:\\Music\\", true},
        {u"z:\\a\\b c\\d", true},
        {u"C:/Music", false},
        {u"1:\\Music", false},
        {u"\\Music", false},
        {u"\\\\server\\share\\x", false},
        {u"\\\\?\\C:\\Music", false},
        {u"C:\\M\u00FAsica\\\u6B4C", true},
        // The job deletes the work root when it completes, whatever the case or the drive.
        {u"C:\\DO3Zurarer", false},
        {u"C:\\DO3Zurarer\\", false},
        {u"c:\\do3zurarer\\temp", false},
        {u"E:\\DO3ZURARER\\VIDEO_TS", false},
        {u"C:\\DO3Zurarerx", true},
        {u"C:\\xDO3Zurarer", true},
        {u"C:\\Music\\DO3Zurarer", true},
        // Names the file system resolves to the work root all the same.
        {u"C:\\DO3Zurarer.", false},
        {u"C:\\DO3Zurarer \\temp", false},
        {u"C:\\\\DO3Zurarer", false},
        {u"C:\\DO3Zurarer/temp", false},
        {u"C:\\Music\\..\\DO3Zurarer", false},
        {u"C:\\.\\DO3Zurarer", false},
        {u"C:\\..\\DO3Zurarer", false},
        {u"C:\\DO3Zurarer\\..", true},
        {u"C:\\DO3Zurarer\\..\\Music", true},
        // Wildcards and control characters.
        {u"C:\\Mu*sic", false},
        {u"C:\\Music?", false},
        {u"C:\\Mu\tsic", false},
        {u"C:\\Mu\nsic", false},
        {std::u16string(u"C:\\Mu") + char16_t(0) + u"sic", false},
        {u"C:\\Mu\x1Fsic", false},
        {u"C:\\Mu\x7Fsic", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.usable, ui::IsUsableOutputFolder(c.folder)) << Printable(c.folder);
}

TEST(OutputFolderRules, TheFolderLeavesRoomForTheResultFolderWithinMaxPath) {
    // "\VIDEO_TS_" + 20 digits + "_99\" + "VIDEO_TS\"
    EXPECT_EQ(43u, ui::kResultFolderChars);
    EXPECT_EQ(216u, ui::kMaxOutputFolderChars);
    const std::u16string atLimit = u"C:\\" + std::u16string(ui::kMaxOutputFolderChars - 3, u'a');
    ASSERT_EQ(ui::kMaxOutputFolderChars, atLimit.size());
    EXPECT_EQ(259u, (atLimit + ui::kResultFolderPattern).size());
    EXPECT_TRUE(ui::IsUsableOutputFolder(atLimit));
    EXPECT_FALSE(ui::IsUsableOutputFolder(atLimit + u"a"));
    EXPECT_FALSE(ui::IsUsableOutputFolder(atLimit + u"\\"));
    // The limit counts characters, not bytes: a folder of Chinese names is as long as its letters.
    EXPECT_TRUE(ui::IsUsableOutputFolder(u"C:\\" + std::u16string(ui::kMaxOutputFolderChars - 3, u'\u6B4C')));
    EXPECT_FALSE(ui::IsUsableOutputFolder(u"C:\\" + std::u16string(ui::kMaxOutputFolderChars - 2, u'\u6B4C')));
    EXPECT_FALSE(ui::IsUsableOutputFolder(u"C:\\" + std::u16string(1000, u'a')));
}

TEST(OutputFolderRules, TheDriveTakesANeedUpToItsFreeSpaceAndAnUnknownFreeSpaceTakesAny) {
    constexpr uint64_t kGiB = 1ull << 30;
    const struct {
        bool known;
        uint64_t free;
        int64_t need;
        bool room;
    } cases[] = {
        {true, 10 * kGiB, int64_t(10 * kGiB), true},  // equal is enough
        {true, 10 * kGiB, int64_t(10 * kGiB) - 1, true},
        {true, 10 * kGiB, int64_t(10 * kGiB) + 1, false},
        {true, 0, 1, false},
        {true, 0, 0, true},
        {true, 209715199, 209715200, false},
        {true, 209715200, 209715200, true},
        {true, 5 * kGiB, INT64_MAX, false},
        {true, UINT64_MAX, INT64_MAX, true},  // more free than a signed need can say
        {false, 0, INT64_MAX, true},          // the drive could not be asked
        {false, 0, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.room, ui::HasRoomFor(c.known, c.free, c.need)) << c.known << " " << c.free << " " << c.need;
}

}  // namespace
