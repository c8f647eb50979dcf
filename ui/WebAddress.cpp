#include "ui/WebAddress.h"

#include <algorithm>

namespace ui {

namespace {

bool IsBlankOrControl(char16_t c) { return c <= u' ' || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x3000; }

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
