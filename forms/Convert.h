// Conversions between numbers and text as the user interface needs them.
// Portable: no Windows headers.
#pragma once

#include <cstdint>
#include <string>

namespace forms {

// Decimal (or "$"/"0x" hexadecimal) text to a signed 32-bit number, with
// optional blanks before and a sign. Anything else, an empty text and values
// out of range throw EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const std::u16string& text);

// A number in decimal.
std::u16string IntToStr(int64_t value);

// `value` with at least one digit before the point and exactly `decimals`
// after it, rounded half away from zero ("###0.0" is decimals = 1).
std::string FormatFixed(double value, int decimals);

}  // namespace forms
