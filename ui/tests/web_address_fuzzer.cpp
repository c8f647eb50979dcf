// Any text of the settings file: what the predicates let through names the
// scheme it claims and nothing else. A web address starts with http:// or
// https:// and has no character that would end a command-line argument; a
// mail address makes a "mailto:" target with one scheme, one "@" and no path,
// query or quoting.
#include "ui/WebAddress.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool HasPrefix(const std::u16string& text, const std::u16string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    if (ui::IsWebAddress(text)) {
        Require(HasPrefix(text, u"http://") || HasPrefix(text, u"https://"));
        Require(std::none_of(text.begin(), text.end(), [](char16_t c) { return c <= u' ' || c == 0x7F; }));
        // A blank anywhere makes it no address.
        Require(!ui::IsWebAddress(text + u' '));
        Require(!ui::IsWebAddress(u' ' + text));
    }
    if (ui::IsMailAddress(text)) {
        const std::u16string target = u"mailto:" + text;
        Require(std::count(target.begin(), target.end(), u':') == 1);
        Require(std::count(target.begin(), target.end(), u'@') == 1);
        for (char16_t refused : std::u16string(u" \t\r\n/\\?&%\"'<>"))
            Require(target.find(refused) == std::u16string::npos);
        Require(!ui::IsMailAddress(text + u'@'));
    }
    return 0;
}
