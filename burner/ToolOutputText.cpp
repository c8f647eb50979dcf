/*
 * Walks UTF-16 console text by index and gives back numbers, positions and line tails. The two
 * number readers work in the same steps: cap the end at the text's length, skip blanks, take one
 * sign, then digits, so a start at or beyond the end reads as 0 without touching the text. The
 * functions keep no state between calls.
 */
#include "burner/ToolOutputText.h"

#include <algorithm>
#include <limits>

namespace burner {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::size_t ClampEnd(const std::u16string& text, std::size_t to) { return std::min(to, text.size()); }

}  // namespace

int32_t LeadingInteger(const std::u16string& text, std::size_t from, std::size_t to) {
    const std::size_t end = ClampEnd(text, to);
    std::size_t i = from;
    while (i < end && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < end && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - u'0');
        // Held at 2147483648 after each digit, so the int64 cannot overflow however many digits
        // follow. One above the maximum is enough for a negated value to reach -2147483648; the
        // clamp below brings a positive one down to 2147483647.
        if (value > std::numeric_limits<int32_t>::max()) value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
    if (negative) value = -value;
    value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

double LeadingDecimal(const std::u16string& text, std::size_t from, std::size_t to) {
    const std::size_t end = ClampEnd(text, to);
    std::size_t i = from;
    while (i < end && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    double value = 0.0;
    for (; i < end && IsDigit(text[i]); ++i) value = value * 10.0 + (text[i] - u'0');
    if (i < end && text[i] == u'.') {
        double scale = 0.1;
        // For "12.34" the loop above leaves 12, then this adds 3 * 0.1 and 4 * 0.01. A second
        // point ends the number.
        for (++i; i < end && IsDigit(text[i]); ++i, scale /= 10.0) value += (text[i] - u'0') * scale;
    }
    return negative ? -value : value;
}

std::size_t FindFrom(const std::u16string& text, const char16_t* needle, std::size_t from) {
    if (from > text.size()) return std::u16string::npos;
    return text.find(needle, from);
}

std::u16string RestOfLine(const std::u16string& text, std::size_t from) {
    // substr throws when the start lies beyond the text, so that case is answered here with an
    // empty string.
    if (from >= text.size()) return std::u16string();
    const std::size_t lf = text.find(u'\n', from);
    return text.substr(from, lf == std::u16string::npos ? std::u16string::npos : lf - from);
}

}  // namespace burner
