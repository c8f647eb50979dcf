// Portable text rules of the settings document: how a key names an element
// path, which names an element may carry, and how numbers are kept as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace settingsxml {

// The separator inside a key: "Group\value" names the element value inside
// the element Group of the current node.
constexpr char16_t kKeySeparator = u'\\';

// True when text may be used as an element name: an XML 1.0 Name without ':'
// (no namespace prefixes), so that every key maps onto a plain element.
bool IsElementName(std::u16string_view text);

// Splits a key into its element names. Empty when the key is empty, has an
// empty segment ("a\\b", "\a", "a\") or a segment that is not an element name.
std::vector<std::u16string> SplitKey(std::u16string_view key);

// Reads a signed 32-bit decimal number: optional surrounding XML white space
// (blank, tab, CR, LF), an optional '+' or '-', then one or more ASCII digits.
// False, with *value untouched, for anything else or a value out of range.
bool ParseInt32(std::u16string_view text, int32_t* value);

// True when every character of text may stand in an XML 1.0 document (tab,
// CR, LF, U+0020..U+D7FF, U+E000..U+FFFD and paired surrogates), so that a
// document holding it can be read back.
bool IsXmlText(std::u16string_view text);

// The decimal text of value, with '-' for negative numbers.
std::u16string FormatInt32(int32_t value);

}  // namespace settingsxml
