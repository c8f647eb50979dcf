// Text helpers of the conversion tests and their scripted converter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace conversiontest {

// Bytes as lower-case hexadecimal text, for comparing records byte for byte.
inline std::string HexText(const void* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// ASCII text as UTF-16.
inline std::u16string AsciiText(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace conversiontest
