#include "forms/Convert.h"

#include "forms/Exception.h"

#include <cmath>
#include <cstdio>

namespace forms {

namespace {

[[noreturn]] void NotAnInteger(const std::u16string& text) {
    throw EConvertError(u"'" + text + u"' is not a valid integer value");
}

int DigitValue(char16_t c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9') v = c - u'0';
    else if (c >= u'a' && c <= u'f') v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') v = c - u'A' + 10;
    return v < base ? v : -1;
}

}  // namespace

int32_t StrToInt(const std::u16string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) NotAnInteger(text);
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0) NotAnInteger(text);
        value = value * base + d;
        if (value > int64_t(INT32_MAX) + 1) NotAnInteger(text);
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) NotAnInteger(text);
    return static_cast<int32_t>(value);
}

std::u16string IntToStr(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::string FormatFixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding on a value nudged by a relative epsilon, so that 12.45 stored as
    // 12.4499999... still rounds up as the decimal text says.
    double scaled = std::fabs(value) * scale;
    scaled = std::floor(scaled * (1 + 1e-12) + 0.5);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%.*f", (value < 0 && scaled != 0) ? "-" : "", decimals, scaled / scale);
    return buffer;
}

}  // namespace forms
