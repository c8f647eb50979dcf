#include "ui/WorkFolderNames.h"

namespace ui {

bool IsLeftoverWorkFile(const std::u16string& name) {
    std::u16string lower = name;
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    const auto endsWith = [&lower](const std::u16string& tail) {
        return lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    // A conversion cut short leaves its unfinished file under a name of its own.
    return endsWith(u".mp2") || endsWith(u".wav") || endsWith(u".mp2.part");
}

}  // namespace ui

namespace ui {

namespace {

std::u16string WithoutTrailingBackslashes(std::u16string path) {
    while (!path.empty() && path.back() == u'\\') path.pop_back();
    return path;
}

std::u16string Decimal(int value) {
    // Written out here: std::to_string gives char, and this file stays in UTF-16.
    if (value == 0) return u"0";
    const bool negative = value < 0;
    long long v = value;
    if (negative) v = -v;
    std::u16string digits;
    for (; v > 0; v /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    return negative ? u"-" + digits : digits;
}

}  // namespace

std::u16string ConversionFolder(const std::u16string& tempFolder) { return WithoutTrailingBackslashes(tempFolder); }

std::u16string WorkRoot(const std::u16string& tempFolder) {
    const std::u16string conversion = ConversionFolder(tempFolder);
    const std::size_t cut = conversion.rfind(u'\\');
    if (cut == std::u16string::npos) return conversion;
    return WithoutTrailingBackslashes(conversion.substr(0, cut));
}

std::u16string TimeStampedFolderName(int year, int month, int day, int hour, int minute, int second) {
    return u"VIDEO_TS_" + Decimal(year) + Decimal(month) + Decimal(day) + Decimal(hour) + Decimal(minute) +
           Decimal(second);
}

}  // namespace ui

namespace ui {

std::u16string NumberedFolder(const std::u16string& folder, int attempt) {
    return attempt <= 1 ? folder : folder + u"_" + Decimal(attempt);
}

}  // namespace ui
