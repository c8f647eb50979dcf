/*
 * Checks and converts the texts that go into and come out of a settings file. SplitKey cuts a key
 * into parts and passes each through IsElementName, while IsXmlText judges values by the wider
 * rule for document text. ParseInt32 and FormatInt32 turn numbers into decimal text and back
 * without regard to the locale. The functions share no state and work on UTF-16 units, taking a
 * surrogate pair as one character.
 */
#include "outside/settings-xml/SettingsText.h"

namespace settingsxml {

namespace {

// NameStartChar of XML 1.0 (fifth edition) without ':', for one UTF-16 unit;
// characters beyond the basic plane are checked as surrogate pairs.
bool IsNameStartUnit(char16_t c) {
    // The gaps are deliberate: 0xD7 and 0xF7 are the multiplication and division signs, 0x37E is
    // the Greek question mark, and surrogates lie between 0xD7FF and 0xF900.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

// Digits, '-' and '.' may follow but not lead: "v1.0" is a name, "1v" is not.
bool IsNameUnit(char16_t c) {
    return IsNameStartUnit(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Planes 1 to 14 (U+10000..U+EFFFF) are name characters; a high surrogate
// of D800..DB7F starts such a pair.
bool IsNamePair(char16_t high, char16_t low) { return high <= 0xDB7F && IsLowSurrogate(low); }

bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

bool IsElementName(std::u16string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c)) {
            if (i + 1 >= text.size() || !IsNamePair(c, text[i + 1])) return false;
            // Steps over the low half, which would otherwise be refused below as unpaired.
            ++i;
            continue;
        }
        if (IsLowSurrogate(c)) return false;
        if (i == 0 ? !IsNameStartUnit(c) : !IsNameUnit(c)) return false;
    }
    return true;
}

// One bad part discards the whole key. "Group\value" is cut at 5 and goes on at 6. An empty key, a
// leading, doubled or trailing backslash each yield an empty part and so an empty result.
std::vector<std::u16string> SplitKey(std::u16string_view key) {
    std::vector<std::u16string> names;
    size_t start = 0;
    for (;;) {
        const size_t end = key.find(kKeySeparator, start);
        const std::u16string_view segment =
            key.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        if (!IsElementName(segment)) return {};
        names.emplace_back(segment);
        if (end == std::u16string_view::npos) return names;
        start = end + 1;
    }
}

// An empty text passes, so a value can be set to nothing.
bool IsXmlText(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c)) {
            if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return false;
            ++i;
        } else if (IsLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF || (c < 0x20 && !IsXmlSpace(c))) {
            return false;
        }
    }
    return true;
}

// Accepts blanks around the number and one sign, but none between sign and digits. *value is
// written only on success, and the pointer must not be null; GetInt checks that before calling.
bool ParseInt32(std::u16string_view text, int32_t* value) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsXmlSpace(text[begin])) ++begin;
    while (end > begin && IsXmlSpace(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        negative = text[begin] == u'-';
        ++begin;
    }
    // Nothing but blanks, or a sign without digits.
    if (begin == end) return false;
    // The magnitude may reach 2^31 only for a negative number.
    const int64_t limit = negative ? -int64_t(INT32_MIN) : int64_t(INT32_MAX);
    int64_t magnitude = 0;
    for (size_t i = begin; i < end; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "2147483648" fails at its last digit, while "-2147483648" just reaches its limit.
        if (magnitude > limit) return false;
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::u16string FormatInt32(int32_t value) {
    // Widened first, because the negation of INT32_MIN does not fit in 32 bits.
    int64_t magnitude = value;
    const bool negative = magnitude < 0;
    if (negative) magnitude = -magnitude;
    std::u16string digits;
    // The body runs at least once, so 0 gives "0". Digits come last first and go in front: -192
    // builds "2", "92", "192", then gets its sign.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits.insert(digits.begin(), u'-');
    return digits;
}

}  // namespace settingsxml
