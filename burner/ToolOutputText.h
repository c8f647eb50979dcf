// Reading numbers out of tool output the way the burner parsers need it:
// leading blanks skipped, reading stops at the first character that cannot
// continue the number, and no number at all reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace burner {

// The decimal integer that starts at `from` (blanks and tabs skipped, an
// optional sign, then digits up to `to`). Values beyond int32 saturate.
int32_t LeadingInteger(const std::u16string& text, std::size_t from = 0, std::size_t to = std::u16string::npos);

// The decimal fraction (sign, digits, one point, digits) that starts at
// `from`, read no further than `to`.
double LeadingDecimal(const std::u16string& text, std::size_t from = 0, std::size_t to = std::u16string::npos);

// Position of `needle` at or after `from`, npos when missing or when `from`
// lies beyond the text.
std::size_t FindFrom(const std::u16string& text, const char16_t* needle, std::size_t from = 0);

// The text from `from` up to the next line feed (without it), or to the end.
std::u16string RestOfLine(const std::u16string& text, std::size_t from);

}  // namespace burner
