/*
 * Checks the key, number and text rules of SettingsText.h directly, without COM or files. Most
 * tests walk a table that pairs an input with the expected answer, and refused inputs stand beside
 * accepted ones so that each limit is tried from both sides. Ill-formed UTF-16 is put together
 * from single units. The number tests also feed the output of FormatInt32 back into ParseInt32.
 */
#include "outside/settings-xml/SettingsText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using settingsxml::FormatInt32;
using settingsxml::IsXmlText;
using settingsxml::ParseInt32;
using settingsxml::SplitKey;
using Names = std::vector<std::u16string>;

namespace {

std::u16string Units(std::initializer_list<char16_t> units) { return std::u16string(units); }

}  // namespace

TEST(SettingsKey, SplitsAtBackslashesIntoElementNamesOrRefuses) {
    // The explicit length 3 keeps the zero unit inside "a\0b"; without it the text would end after
    // "a". The pair DB80 DC00 is 0x10000 + (0x380 << 10) = U+F0000, one past U+EFFFF, the last
    // character a name may contain.
    const struct {
        std::u16string key;
        Names names;  // empty: refused
    } cases[] = {
        {u"single_key", {u"single_key"}},
        {u"Outer\\inner", {u"Outer", u"inner"}},
        {u"a\\b\\c", {u"a", u"b", u"c"}},
        {u"_x-1.y", {u"_x-1.y"}},
        {u"\u97f3\u4e50", {u"\u97f3\u4e50"}},
        {u"a\U0001F3B5", {u"a\U0001F3B5"}},
        {u"", {}},
        {u"\\a", {}},
        {u"a\\", {}},
        {u"a\\\\b", {}},
        {u"1abc", {}},
        {u"-a", {}},
        {u".a", {}},
        {u"a b", {}},
        {u"a:b", {}},
        {u"a/b", {}},
        {u"a'b", {}},
        {u"a\"b", {}},
        {u"a[1]", {}},
        {u"a<b", {}},
        {u"a&b", {}},
        {std::u16string(u"a\0b", 3), {}},
        {Units({u'a', 0xD800}), {}},
        {Units({u'a', 0xDC00, u'b'}), {}},
        {Units({u'a', 0xDB80, 0xDC00}), {}},  // U+F0000 lies beyond the name planes
    };
    for (const auto& c : cases) {
        // Reports only the length, as some of these keys are not valid UTF-16 and would not print
        // sensibly.
        EXPECT_EQ(c.names, SplitKey(c.key)) << "key of " << c.key.size() << " units";
    }
}

TEST(SettingsNumber, ReadsSignedDecimalTextOnly) {
    // The limits are tried one step to either side. The twenty nines don't fit into 64 bits
    // either, so a parser that sums up first and checks the range afterwards would wrap around.
    const struct {
        std::u16string text;
        bool ok;
        int32_t value;
    } cases[] = {
        {u"0", true, 0},
        {u"192", true, 192},
        {u"-5", true, -5},
        {u"+3", true, 3},
        {u" \t\r\n42\n ", true, 42},
        {u"0007", true, 7},
        {u"2147483647", true, INT32_MAX},
        {u"-2147483648", true, INT32_MIN},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"99999999999999999999", false, 0},
        {u"", false, 0},
        {u"   ", false, 0},
        {u"-", false, 0},
        {u"+", false, 0},
        {u"- 1", false, 0},
        {u"1 2", false, 0},
        {u"1.5", false, 0},
        {u"0x10", false, 0},
        {u"12abc", false, 0},
        {u"abc", false, 0},
        {u"--1", false, 0},
        {u"\u0661", false, 0},  // an Arabic-Indic digit is not a decimal digit here
        {u"\u00a05", false, 0},  // no-break space is not XML white space
    };
    for (const auto& c : cases) {
        int32_t value = 77;
        EXPECT_EQ(c.ok, ParseInt32(c.text, &value)) << "text of " << c.text.size() << " units";
        EXPECT_EQ(c.ok ? c.value : 77, value) << "a refused text leaves the value alone";
    }
}

TEST(SettingsNumber, FormatsWhatItReadsBack) {
    // INT32_MIN is the hard one: its positive counterpart does not fit into int32_t, so formatting
    // can't simply negate the value. 9 and 10 lie on either side of the step to two digits.
    for (int32_t value : {0, 1, -1, 9, 10, 192, -2147483647, INT32_MIN, INT32_MAX}) {
        const std::u16string text = FormatInt32(value);
        int32_t back = 0;
        ASSERT_TRUE(ParseInt32(text, &back));
        EXPECT_EQ(value, back);
    }
    // The round trip alone would also pass for a different but readable form such as "+192" or
    // "0192", so two exact texts are fixed here.
    EXPECT_EQ(u"-2147483648", FormatInt32(INT32_MIN));
    EXPECT_EQ(u"192", FormatInt32(192));
}

TEST(SettingsText, AcceptsWhatAnXmlDocumentCanHold) {
    // D7FF and E000 are the neighbours of the surrogate range, and FFFD is the last unit allowed
    // before FFFE and FFFF. Surrogates fail when alone, in the wrong order or followed by an
    // ordinary letter. Markup characters pass, since a document can hold them escaped.
    const struct {
        std::u16string text;
        bool ok;
    } cases[] = {
        {u"", true},
        {u"plain text", true},
        {u"tab\tcr\rlf\n", true},
        {u"<&>\"'", true},
        {u"\u4e2d\u6587 \U0001F3B5", true},
        {Units({0xD7FF, 0xE000, 0xFFFD}), true},
        {Units({u'a', 0x01}), false},
        {Units({0x1F}), false},
        {std::u16string(u"a\0b", 3), false},
        {Units({0xFFFE}), false},
        {Units({0xFFFF}), false},
        {Units({0xD800}), false},
        {Units({0xDC00, 0xD800}), false},
        {Units({0xD800, u'a'}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ok, IsXmlText(c.text)) << "text of " << c.text.size() << " units";
    }
}
