// Which settings texts may reach the shell as a web page or a mail address.
#include "ui/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Shown(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else out += "\\u" + std::to_string(static_cast<unsigned>(c));
    }
    return out;
}

// The scheme matches in either case and needs its full "://", so "http:/" and "https:" alone fail.
// Blanks count wherever they stand, even in front, and include Unicode ones and the zero-width
// U+200B and U+FEFF. Other non-ASCII characters pass, as does a blank written as %20.
TEST(WebAddress, OnlyHttpAndHttpsAddressesWithoutBlanksOrControlsAreWebAddresses) {
    const struct {
        // A std::u16string can hold a null inside the text. The row with \0 gives its length
        // because a plain literal would end there: 26 units of address, the null and the x make
        // 28.
        std::u16string text;
        bool web;
    } cases[] = {
        {u"https://www.sonorvane.example/", true},
        {u"http://sonorvane.example/help/index.html?lang=en&x=%20", true},
        {u"HTTPS://WWW.SONORVANE.EXAMPLE/", true},
        {u"hTtP://sonorvane.example", true},
        {u"https://www.sonorvane.example/\u4E2D\u6587", true},
        {u"", false},
        {u"http", false},
        {u"http:/sonorvane.example", false},
        {u"https:sonorvane.example", false},
        {u"www.sonorvane.example", false},
        {u"ftp://sonorvane.example/", false},
        {u"file:///C:/Windows/notepad.exe", false},
        {u"C:\\Windows\\notepad.exe", false},
        {u"notepad.exe", false},
        {u"\\\\server\\share\\tool.exe", false},
        {u"cmd /c calc", false},
        {u" https://sonorvane.example/", false},
        {u"https://sonorvane.example/ --flag", false},
        {u"https://sonorvane.example/\t--flag", false},
        {u"https://sonorvane.example/\r\n", false},
        {std::u16string(u"https://sonorvane.example/\0x", 28), false},
        {u"https://sonorvane.example/\u007F", false},
        {u"https://sonorvane.example/\u0085", false},
        {u"https://sonorvane.example/\u00A0--flag", false},
        {u"https://sonorvane.example/\u2003--flag", false},
        {u"https://sonorvane.example/\u200B", false},
        {u"https://sonorvane.example/\u2028", false},
        {u"https://sonorvane.example/\u3000--flag", false},
        {u"https://sonorvane.example/\uFEFF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.web, ui::IsWebAddress(c.text)) << Shown(c.text);
}

// Exactly one at sign is needed: none and two both fail. A plus sign and non-ASCII letters pass,
// while a question mark, percent sign, colon, slash, quote or angle bracket refuses a text even
// when its single at sign is in place.
TEST(WebAddress, OnlyAddressesWithOneAtSignAndNoneOfTheRefusedCharactersAreMailAddresses) {
    const struct {
        std::u16string text;
        bool mail;
    } cases[] = {
        {u"support@sonorvane.example", true},
        {u"first.last+dvd@mail.sonorvane.example", true},
        {u"\u652F\u6301@sonorvane.example", true},
        {u"", false},
        {u"support.sonorvane.example", false},
        {u"a@b@sonorvane.example", false},
        {u"support @sonorvane.example", false},
        {u"support@sonorvane.example\t", false},
        {u"support@sonorvane.example\n", false},
        {u"support@sonorvane.example\u00A0", false},
        {u"support@sonorvane.example?subject=x", false},
        {u"support@sonorvane.example&cc=x@y", false},
        {u"support%40x@sonorvane.example", false},
        {u"file:support@sonorvane.example", false},
        {u"support@sonorvane.example/x", false},
        {u"C:\\support@x.exe", false},
        {u"\"support\"@sonorvane.example", false},
        {u"'support'@sonorvane.example", false},
        {u"<support@sonorvane.example>", false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row, each
    // named by its text.
    for (const auto& c : cases) EXPECT_EQ(c.mail, ui::IsMailAddress(c.text)) << Shown(c.text);
}

}  // namespace
