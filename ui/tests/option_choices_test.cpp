// The settings window's choices and their stored values.
#include "ui/OptionChoices.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using uitest::Device;

TEST(OptionChoices, SpeedsMapBothWaysWithZeroAsDefaultAndOthersAsNoEntry) {
    const struct {
        int32_t stored;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {8, 5}, {52, 17}, {3, -1}, {-8, -1}, {53, -1}, {100, -1}};
    // Each pair is checked in both directions: stored 8 is entry 5, and entry 5 gives 8 again. A
    // value off the list, such as 3, gives -1, and asking for the speed of entry -1 is then
    // refused.
    for (const auto& c : cases) {
        EXPECT_EQ(c.index, ui::SpeedEntryIndex(c.stored)) << c.stored;
        // A number that no entry stands for, so a refused call that wrote to the output anyway
        // would be noticed.
        int32_t back = -12345;
        EXPECT_EQ(c.index >= 0, ui::SpeedOfEntry(c.index, back)) << c.stored;
        if (c.index >= 0) EXPECT_EQ(c.stored, back);
        else EXPECT_EQ(-12345, back) << "no entry leaves the value alone";
    }
    int32_t unused = 0;
    // Entries run from 0 to kSpeedEntryCount - 1, so the count itself is the first index past the
    // end.
    EXPECT_FALSE(ui::SpeedOfEntry(ui::kSpeedEntryCount, unused));
}

TEST(OptionChoices, BitRateEntryIsTheExactStoredText) {
    const struct {
        const char16_t* stored;
        int index;
    } cases[] = {{u"128", 0}, {u"192", 1}, {u"224", 2}, {u"", -1}, {u"256", -1}, {u" 192", -1}, {u"0192", -1}};
    // The comparison is made on the text. Read as numbers, both " 192" and "0192" would be 192 and
    // give entry 1, but they must give -1.
    for (const auto& c : cases) EXPECT_EQ(c.index, ui::BitrateEntryIndex(c.stored));
    int32_t kbps = 0;
    ASSERT_TRUE(ui::BitrateOfEntry(2, kbps));
    EXPECT_EQ(224, kbps);
    EXPECT_FALSE(ui::BitrateOfEntry(-1, kbps));
    EXPECT_FALSE(ui::BitrateOfEntry(3, kbps));
    // The two refused calls, one on each side of the range 0 to 2, left the value of the call that
    // succeeded.
    EXPECT_EQ(224, kbps);
}

TEST(OptionChoices, LanguageEntriesAreTheStoredIndexAndNothingElse) {
    EXPECT_EQ(0, ui::LanguageEntryIndex(0));
    EXPECT_EQ(1, ui::LanguageEntryIndex(1));
    EXPECT_EQ(-1, ui::LanguageEntryIndex(2));
    EXPECT_EQ(-1, ui::LanguageEntryIndex(-1));
}

TEST(OptionChoices, RecorderEntriesShowTheDriveLetterAndKeepTheBareNameForMatching) {
    const std::vector<DeviceInfo> devices{Device(u"PLEXTOR DVDR   PX-760A  ", u'E'), Device(u"NEC \u6B4C", 0),
                                          Device(u"PLEXTOR DVDR   PX-760A  ", u'F')};
    const std::vector<ui::RecorderEntry> entries = ui::RecorderEntries(devices);
    ASSERT_EQ(3u, entries.size());
    // The two blanks that end the name are kept and the suffix brings one of its own, which makes
    // three before the bracket.
    EXPECT_EQ(u"PLEXTOR DVDR   PX-760A   ( E: )", entries[0].text);
    EXPECT_EQ(u"PLEXTOR DVDR   PX-760A  ", entries[0].name);
    EXPECT_EQ(u"NEC \u6B4C", entries[1].text) << "no letter: the bare name";
    EXPECT_EQ(u"NEC \u6B4C", entries[1].name);
    EXPECT_EQ(u"PLEXTOR DVDR   PX-760A   ( F: )", entries[2].text);

    EXPECT_EQ(1, ui::RecorderEntryIndex(entries, u"NEC \u6B4C"));
    EXPECT_EQ(0, ui::RecorderEntryIndex(entries, u"PLEXTOR DVDR   PX-760A  ")) << "the first of a name";
    // Entry 0 is also the answer for a miss, so these cases use names whose match would lie
    // elsewhere: the F: text belongs to entry 2, and the lower-case name would be entry 1 if case
    // were ignored.
    EXPECT_EQ(0, ui::RecorderEntryIndex(entries, u"PLEXTOR DVDR   PX-760A   ( F: )")) << "the shown text is no name";
    EXPECT_EQ(0, ui::RecorderEntryIndex(entries, u"")) << "nothing matches: entry 0";
    EXPECT_EQ(0, ui::RecorderEntryIndex(entries, u"nec \u6B4C")) << "exact comparison";
}

TEST(OptionChoices, WithoutRecordersThePlaceholderStandsForItself) {
    const std::vector<ui::RecorderEntry> entries = ui::RecorderEntries({});
    // The list holds one entry even without a device, so the fallback index 0 stays valid.
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(u"no useable device", entries[0].text);
    EXPECT_EQ(u"no useable device", entries[0].name);
    EXPECT_EQ(0, ui::RecorderEntryIndex(entries, u"no useable device"));
    EXPECT_EQ(0, ui::RecorderEntryIndex(entries, u"NoFoundDevice"));
}

TEST(OptionChoices, ANameThatFillsTheWholeFieldIsTakenWhole) {
    DeviceInfo d = Device(u"", u'G');
    // Every character of the field is filled, so the length must come from the field's size.
    // Reading on to a NUL would run past the array.
    for (size_t i = 0; i < kDeviceNameChars; ++i) d.name[i] = u'x';  // no NUL at all
    const std::vector<ui::RecorderEntry> entries = ui::RecorderEntries({d});
    EXPECT_EQ(kDeviceNameChars, entries[0].name.size());
    EXPECT_EQ(entries[0].name + u" ( G: )", entries[0].text);
}

TEST(OptionChoices, BackgroundStepKeepsStoresOrFallsBackToTheDefault) {
    EXPECT_EQ(ui::BackgroundStep::Keep, ui::ChooseBackgroundStep(u"", false));
    // With an empty path the flag makes no difference; it decides between Store and UseDefault
    // only when there is a path.
    EXPECT_EQ(ui::BackgroundStep::Keep, ui::ChooseBackgroundStep(u"", true));
    EXPECT_EQ(ui::BackgroundStep::Store, ui::ChooseBackgroundStep(u"C:\\b.bmp", true));
    EXPECT_EQ(ui::BackgroundStep::UseDefault, ui::ChooseBackgroundStep(u"C:\\b.bmp", false));
}

TEST(OptionChoices, VolumeLabelKeeps32CharactersAndNeverHalfACharacter) {
    const std::u16string exact(32, u'a');
    EXPECT_EQ(exact, ui::VolumeLabel(exact));
    EXPECT_EQ(exact, ui::VolumeLabel(exact + u"b"));
    EXPECT_EQ(u"", ui::VolumeLabel(u""));
    EXPECT_EQ(u"Disc \u6B4C", ui::VolumeLabel(u"Disc \u6B4C"));
    // A character outside the basic plane across the limit is left out whole.
    const std::u16string across = std::u16string(31, u'a') + u"\U0001F3B5";
    // The note takes two UTF-16 units, 33 in all with the 31 letters. A plain cut at 32 would keep
    // the first half of the pair, so the label ends at 31.
    EXPECT_EQ(std::u16string(31, u'a'), ui::VolumeLabel(across));
}

}  // namespace
