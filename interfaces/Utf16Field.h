// Fixed-size UTF-16 text fields of the records that cross module and process
// boundaries, and the two ways in and out of them.
//
// On Windows a field is an array of wchar_t, so it goes straight to the wide
// API. Elsewhere wchar_t is 32 bits wide, so the same records use char16_t
// there: the layout stays byte for byte the same in both builds, and the
// portable parsers that fill these records can be built and tested natively.
#pragma once

#include <cstddef>
#include <string>

#if defined(_WIN32)
using Utf16Unit = wchar_t;
#else
using Utf16Unit = char16_t;
#endif
static_assert(sizeof(Utf16Unit) == 2, "record text fields hold UTF-16 code units");

// Copies text (NUL-terminated UTF-16, or null for empty) into field: at most
// N - 1 units, then zeros to the end, so the field is always terminated and
// never carries stale bytes. Returns false when the text had to be cut.
template <typename CharT, std::size_t N>
bool CopyToField(Utf16Unit (&field)[N], const CharT* text) {
    static_assert(sizeof(CharT) == 2, "UTF-16 text expected");
    static_assert(N > 0, "a text field needs room for its NUL");
    std::size_t i = 0;
    if (text != nullptr) {
        for (; i + 1 < N && text[i] != 0; ++i) field[i] = static_cast<Utf16Unit>(text[i]);
    }
    const bool complete = text == nullptr || text[i] == 0;
    for (std::size_t k = i; k < N; ++k) field[k] = 0;
    return complete;
}

template <std::size_t N>
bool CopyToField(Utf16Unit (&field)[N], const std::u16string& text) {
    return CopyToField(field, text.c_str());
}

// The text of a field up to its first NUL, or all N units when a peer left it
// unterminated: a field is never read beyond its end.
template <std::size_t N>
std::u16string FieldText(const Utf16Unit (&field)[N]) {
    std::u16string text;
    for (std::size_t i = 0; i < N && field[i] != 0; ++i) text.push_back(static_cast<char16_t>(field[i]));
    return text;
}
