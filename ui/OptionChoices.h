// What the settings dialog offers and how its choices map onto the stored
// values: the write speeds, the bit rates, the recorder entries and the
// background picture step. Portable: no Windows headers, UTF-16 as char16_t.
#pragma once

#include "interfaces/DiscRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The write speed list: entry 0 "default" stands for the stored 0.
constexpr const char16_t* kSpeedEntries[] = {u"default", u"1",  u"2",  u"4",  u"6",  u"8",  u"10", u"12", u"16",
                                             u"20",      u"24", u"32", u"36", u"40", u"42", u"48", u"50", u"52"};
constexpr int kSpeedEntryCount = static_cast<int>(sizeof(kSpeedEntries) / sizeof(kSpeedEntries[0]));

// The bit rate list, in kbit/s.
constexpr const char16_t* kBitrateEntries[] = {u"128", u"192", u"224"};
constexpr int kBitrateEntryCount = static_cast<int>(sizeof(kBitrateEntries) / sizeof(kBitrateEntries[0]));

// The language list: its index is the stored languages_set.
constexpr const char16_t* kLanguageEntries[] = {u"English", u"Chinese"};
constexpr int kLanguageEntryCount = 2;

// What the volume label edit takes: a disc's volume name holds at most 32 characters.
constexpr size_t kVolumeLabelChars = 32;

// The entry a stored speed selects: 0 selects "default", another value the
// entry equal to its decimal text; -1 when none is.
int SpeedEntryIndex(int32_t speed);
// The speed an entry stands for; false for no entry (a stored speed outside the list).
bool SpeedOfEntry(int index, int32_t& speed);

// The entry whose text equals the stored bit-rate text; -1 when none does.
int BitrateEntryIndex(const std::u16string& stored);
bool BitrateOfEntry(int index, int32_t& kbps);

// The language entry a stored languages_set selects: 0 and 1 are entries, any other value none (-1).
int LanguageEntryIndex(int32_t stored);

// One entry of the recorder list: what the list shows and the name that is
// stored and matched (the device record's UTF-16 name, without the drive letter).
struct RecorderEntry {
    std::u16string text;
    std::u16string name;
};

// The record's name as UTF-16 text, up to its NUL.
std::u16string DeviceName(const DeviceInfo& device);
// "NAME ( E: )" for a recorder with a drive letter, the bare name without one;
// with no recorder, the one entry "no useable device", which stands for itself.
std::vector<RecorderEntry> RecorderEntries(const std::vector<DeviceInfo>& devices);
// The entry whose name equals the stored DVD_Device; entry 0 when none does.
int RecorderEntryIndex(const std::vector<RecorderEntry>& entries, const std::u16string& stored);

// What OK does with entry 0 of the background list.
enum class BackgroundStep {
    Keep,         // empty: DVDBackGround unchanged
    Store,        // an existing file: stored as it is
    UseDefault,   // missing (or not a file): the default picture, and BackGroundvalue 1
};
BackgroundStep ChooseBackgroundStep(const std::u16string& entry, bool isFile);

// The volume label as it is stored: at most kVolumeLabelChars characters.
std::u16string VolumeLabel(const std::u16string& typed);

}  // namespace ui
