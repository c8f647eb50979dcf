#include "burner/RecorderOutputParsers.h"

#include "burner/ToolOutputText.h"

namespace burner {

namespace {

constexpr std::size_t npos = std::u16string::npos;

// The text between the (2k+1)-th and (2k+2)-th single quote of the line.
std::u16string QuotedField(const std::u16string& line, int index) {
    std::size_t open = npos;
    std::size_t from = 0;
    for (int quote = 0; quote <= 2 * index; ++quote) {
        open = line.find(u'\'', from);
        if (open == npos) return std::u16string();
        from = open + 1;
    }
    const std::size_t close = line.find(u'\'', from);
    if (close == npos) return std::u16string();
    return line.substr(from, close - from);
}

// The device address that starts a scan line: its first word, as cdrecord
// prints and takes it ("1,0,0", also "1,10,0"), cut to what the field holds.
std::u16string LeadingAddress(const std::u16string& line) {
    std::size_t end = 0;
    while (end < line.size() && line[end] != u'\t' && line[end] != u' ') ++end;
    return line.substr(0, std::min<std::size_t>(end, kDeviceAddressChars - 1));
}

// A speed factor in the speed line: the number that starts `skip` characters
// after the first `label` and ends before the next "x".
int32_t SpeedAfter(const std::u16string& line, const char16_t* label, std::size_t skip) {
    const std::size_t at = line.find(label);
    if (at == npos) return 0;
    const std::size_t x = FindFrom(line, u"x", at + 1);
    return LeadingInteger(line, at + skip, x);
}

// The profile check: a speed stays only when the profile list names a
// writable profile of its family, not just the read-only one.
bool NamesWritableProfile(const std::u16string& section, const char16_t* plus, const char16_t* minus,
                          const char16_t* readOnly) {
    if (section.find(plus) != npos) return true;
    const std::size_t firstMinus = section.find(minus);
    if (firstMinus == npos) return false;
    if (firstMinus == section.find(readOnly)) return FindFrom(section, minus, firstMinus + 1) != npos;
    return true;
}

struct MediumRule {
    const char16_t* text;
    MediaKind kind;
    int32_t capacity;  // -1: from the lead-out line
};

// First match wins, so the longer names come before their prefixes.
constexpr MediumRule kMediumRules[] = {
    {u"none", MediaKind::None, 0},
    {u"DVD+R/DL", MediaKind::DvdPlusRDualLayer, 4173824},
    {u"DVD+RW", MediaKind::DvdPlusRw, 2295104},
    {u"DVD+R", MediaKind::DvdPlusR, 2295104},
    {u"DVD-R/DL", MediaKind::DvdRDualLayer, 4171712},
    {u"DVD-RW", MediaKind::DvdRw, 2298496},
    {u"DVD-R", MediaKind::DvdR, 2298496},
    {u"CD-RW", MediaKind::CdRw, -1},
    {u"CD-R", MediaKind::CdR, -1},
};

int32_t LeadOutSectors(const std::u16string& output) {
    const char16_t kLeadOut[] = u"ATIP start of lead out:";
    const std::size_t at = output.find(kLeadOut);
    if (at == npos) return 0;
    const std::size_t paren = FindFrom(output, u"(", at + 1);
    const std::size_t colon = output.find(u':', at);
    return LeadingInteger(output, colon + 1, paren);
}

}  // namespace

std::vector<DeviceInfo> ParseBusScan(const std::u16string& output) {
    std::vector<DeviceInfo> devices;
    const char16_t kRemovable[] = u"Removable CD-ROM";
    for (std::size_t at = output.find(kRemovable); at != npos && devices.size() < static_cast<std::size_t>(kMaxDeviceInfos);
         at = FindFrom(output, kRemovable, at + 1)) {
        // A device line starts after a line feed and cdrecord's tab.
        const std::size_t lf = at == 0 ? npos : output.rfind(u'\n', at - 1);
        std::size_t start = lf == npos ? 0 : lf + 1;
        while (start < at && (output[start] == u'\t' || output[start] == u' ')) ++start;
        const std::u16string line = output.substr(start, at - start);

        DeviceInfo device{};
        CopyToField(device.address, LeadingAddress(line));
        CopyToField(device.name, QuotedField(line, 0) + QuotedField(line, 1));
        device.driveLetter = 0;
        devices.push_back(device);
    }
    return devices;
}

CDROMInfo ParseCapabilities(const std::u16string& output) {
    CDROMInfo info{};
    const std::size_t speedAt = output.find(u"Maximum write speed:");
    if (speedAt != npos) {
        std::u16string line = RestOfLine(output, speedAt);
        // Without the line feed and the character just before it.
        const bool endsInLine = output.find(u'\n', speedAt) != npos;
        if (endsInLine && !line.empty()) line.pop_back();
        info.maxCdSpeed = SpeedAfter(line, u"CD", 2);
        info.maxDvdSpeed = SpeedAfter(line, u"DVD", 3);
    }

    const std::size_t currentAt = output.find(u"Current:");
    if (currentAt == npos) return info;
    const std::u16string medium = RestOfLine(output, currentAt + 1);
    info.mediaKind = MediaKind::Other;
    for (const MediumRule& rule : kMediumRules) {
        if (medium.find(rule.text) == npos) continue;
        info.mediaKind = rule.kind;
        info.capacitySectors = rule.capacity >= 0 ? rule.capacity : LeadOutSectors(output);
        break;
    }

    const std::size_t featureAt = FindFrom(output, u"Feature", currentAt + 1);
    if (featureAt != npos) {
        const std::u16string section = output.substr(currentAt, featureAt - 1 - currentAt);
        if (info.maxDvdSpeed > 0 && !NamesWritableProfile(section, u"DVD+R", u"DVD-R", u"DVD-ROM")) info.maxDvdSpeed = 0;
        if (info.maxCdSpeed > 0 && !NamesWritableProfile(section, u"CD+R", u"CD-R", u"CD-ROM")) info.maxCdSpeed = 0;
    }
    return info;
}

int32_t ParseDiscComplete(const std::u16string& output) {
    const std::size_t at = output.find(u"disk status:");
    if (at == npos) return 0;
    return RestOfLine(output, at + 1).find(u"complete") != npos ? 1 : 0;
}

int32_t ParseSectorCount(const std::u16string& chunk) { return LeadingInteger(chunk); }

PercentReading ReadPercent(const std::u16string& chunk) {
    PercentReading reading;
    const std::size_t percent = chunk.rfind(u'%');
    if (percent == npos || percent < 5) return reading;
    reading.found = true;
    reading.text = chunk.substr(percent - 5, 5);
    reading.value = static_cast<float>(LeadingDecimal(reading.text));
    return reading;
}

}  // namespace burner
