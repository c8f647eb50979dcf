#include "ui/OptionChoices.h"

namespace ui {

namespace {

constexpr char16_t kNoUseableDeviceText[] = u"no useable device";

std::u16string Decimal(int32_t value) {
    const std::string narrow = std::to_string(value);
    return std::u16string(narrow.begin(), narrow.end());
}

// The decimal value of an entry's text (the entries are short digit strings).
int32_t ValueOf(const char16_t* text) {
    int32_t value = 0;
    for (const char16_t* c = text; *c; ++c) value = value * 10 + (*c - u'0');
    return value;
}

}  // namespace

int SpeedEntryIndex(int32_t speed) {
    if (speed == 0) return 0;
    const std::u16string text = Decimal(speed);
    for (int i = 1; i < kSpeedEntryCount; ++i)
        if (text == kSpeedEntries[i]) return i;
    return -1;
}

bool SpeedOfEntry(int index, int32_t& speed) {
    if (index < 0 || index >= kSpeedEntryCount) return false;
    speed = index == 0 ? 0 : ValueOf(kSpeedEntries[index]);
    return true;
}

int BitrateEntryIndex(const std::u16string& stored) {
    for (int i = 0; i < kBitrateEntryCount; ++i)
        if (stored == kBitrateEntries[i]) return i;
    return -1;
}

bool BitrateOfEntry(int index, int32_t& kbps) {
    if (index < 0 || index >= kBitrateEntryCount) return false;
    kbps = ValueOf(kBitrateEntries[index]);
    return true;
}

int LanguageEntryIndex(int32_t stored) { return stored == 0 || stored == 1 ? stored : -1; }

std::u16string DeviceName(const DeviceInfo& device) {
    size_t n = 0;
    while (n < kDeviceNameChars && device.name[n] != 0) ++n;
    return std::u16string(device.name, device.name + n);
}

std::vector<RecorderEntry> RecorderEntries(const std::vector<DeviceInfo>& devices) {
    std::vector<RecorderEntry> entries;
    for (const DeviceInfo& device : devices) {
        RecorderEntry entry;
        entry.name = DeviceName(device);
        entry.text = entry.name;
        if (device.driveLetter != 0) {
            entry.text += u" ( ";
            entry.text += static_cast<char16_t>(device.driveLetter);
            entry.text += u": )";
        }
        entries.push_back(entry);
    }
    if (entries.empty()) entries.push_back({kNoUseableDeviceText, kNoUseableDeviceText});
    return entries;
}

int RecorderEntryIndex(const std::vector<RecorderEntry>& entries, const std::u16string& stored) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == stored) return static_cast<int>(i);
    return 0;
}

BackgroundStep ChooseBackgroundStep(const std::u16string& entry, bool isFile) {
    if (entry.empty()) return BackgroundStep::Keep;
    return isFile ? BackgroundStep::Store : BackgroundStep::UseDefault;
}

std::u16string VolumeLabel(const std::u16string& typed) {
    if (typed.size() <= kVolumeLabelChars) return typed;
    size_t n = kVolumeLabelChars;
    // A character of two units is kept whole or not at all.
    if (typed[n - 1] >= 0xD800 && typed[n - 1] <= 0xDBFF) --n;
    return typed.substr(0, n);
}

}  // namespace ui
