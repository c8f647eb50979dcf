#include "ui/FileListText.h"

#include "ui/FileListModel.h"

#include <cstring>
#include <limits>

namespace ui {

namespace {

void AppendDecimal(std::u16string& out, int64_t value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

// h/10 in full, then h%10, m/10, m%10, c/10, c%10: the two-digit form of
// every part with hours allowed to grow past 99.
std::u16string ClockText(int64_t t) {
    if (t < 0) t = 0;
    const int64_t h = t / 3600;
    const int64_t m = t / 60 - 60 * h;
    const int64_t c = t - 3600 * h - 60 * m;
    std::u16string out;
    AppendDecimal(out, h / 10);
    out.push_back(static_cast<char16_t>(u'0' + h % 10));
    out.push_back(u':');
    out.push_back(static_cast<char16_t>(u'0' + m / 10));
    out.push_back(static_cast<char16_t>(u'0' + m % 10));
    out.push_back(u':');
    out.push_back(static_cast<char16_t>(u'0' + c / 10));
    out.push_back(static_cast<char16_t>(u'0' + c % 10));
    return out;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

std::u16string DurationText(int64_t seconds) { return ClockText(seconds); }

int64_t DurationSeconds(const std::u16string& text) {
    constexpr size_t kMaxHourDigits = 9;  // 999999999 h still fits with room to spare
    size_t hourDigits = 0;
    while (hourDigits < text.size() && IsDigit(text[hourDigits])) ++hourDigits;
    if (hourDigits == 0 || hourDigits > kMaxHourDigits) return 0;
    // What follows the hours is exactly ":mm:ss".
    if (text.size() != hourDigits + 6) return 0;
    const char16_t* rest = text.data() + hourDigits;
    if (rest[0] != u':' || rest[3] != u':') return 0;
    for (int i : {1, 2, 4, 5})
        if (!IsDigit(rest[i])) return 0;
    int64_t hours = 0;
    for (size_t i = 0; i < hourDigits; ++i) hours = hours * 10 + (text[i] - u'0');
    const int64_t minutes = (rest[1] - u'0') * 10 + (rest[2] - u'0');
    const int64_t seconds = (rest[4] - u'0') * 10 + (rest[5] - u'0');
    if (minutes > 59 || seconds > 59) return 0;
    return hours * 3600 + minutes * 60 + seconds;
}

int64_t EstimateOutputBytes(int64_t totalSeconds, int32_t kbps) {
    if (kbps <= 0 || totalSeconds <= 0) return 0;
    // kbps * 1024 / 8 bytes a second, exactly.
    const int64_t bytesPerSecond = int64_t{kbps} * 128;
    if (totalSeconds > std::numeric_limits<int64_t>::max() / bytesPerSecond)
        return std::numeric_limits<int64_t>::max();
    return totalSeconds * bytesPerSecond;
}

std::u16string TotalTimeText(int64_t estimateBytes, int32_t kbps) {
    // estimate * 8 / (kbps * 1024) without the product that could overflow.
    const int64_t t = (kbps <= 0 || estimateBytes < 0) ? 0 : estimateBytes / (int64_t{kbps} * 128);
    return ClockText(t);
}

bool ReadId3v1Title(const uint8_t* tail, size_t size, char (&title)[31]) {
    constexpr size_t kTagSize = 128;
    if (!tail || size < kTagSize) return false;
    const uint8_t* tag = tail + (size - kTagSize);
    if ((tag[0] | 0x20) != 't' || (tag[1] | 0x20) != 'a' || (tag[2] | 0x20) != 'g') return false;
    std::memcpy(title, tag + 3, 30);
    title[30] = '\0';
    return true;
}

bool IsAudioFileName(const std::u16string& name) {
    if (name.size() < 4) return false;
    char16_t ext[4];
    for (size_t i = 0; i < 4; ++i) ext[i] = AsciiLower(name[name.size() - 4 + i]);
    const std::u16string_view e(ext, 4);
    return e == u".mp3" || e == u".mp2" || e == u".wma" || e == u".wav";
}

std::u16string FileNameOf(const std::u16string& path) {
    const size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string TrackTitle(const std::u16string& titleColumn, const std::u16string& fileName) {
    if (titleColumn != kNoTitle) return titleColumn;
    return fileName.substr(0, fileName.rfind(u'.'));
}

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
    if (!folder.empty() && folder.back() == u'\\') return folder + name;
    return folder + u'\\' + name;
}

}  // namespace ui
