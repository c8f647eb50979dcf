#include "ui/WebAddress.h"

#include <algorithm>

namespace ui {

namespace {

// The control characters (C0, DEL, C1) and every Unicode blank: the space
// separators, the line and paragraph separators, and the zero-width ones a
// reader cannot see either.
bool IsBlankOrControl(char16_t c) {
    if (c <= u' ' || (c >= 0x7F && c <= 0xA0)) return true;
    switch (c) {
        case 0x1680: case 0x180E: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
            return true;
        default:
            return (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029;
    }
}

bool StartsWithNoCase(const std::u16string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(prefix[i])) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(const std::u16string& text) {
    if (!StartsWithNoCase(text, "http://") && !StartsWithNoCase(text, "https://")) return false;
    return std::none_of(text.begin(), text.end(), IsBlankOrControl);
}

bool IsMailAddress(const std::u16string& text) {
    if (std::count(text.begin(), text.end(), u'@') != 1) return false;
    const std::u16string refused = u":/\\?&%\"'<>";
    return std::none_of(text.begin(), text.end(),
                        [&](char16_t c) { return IsBlankOrControl(c) || refused.find(c) != std::u16string::npos; });
}

}  // namespace ui
