// Number conversions and gauge arithmetic, portable.
#include "forms/Convert.h"
#include "forms/Exception.h"
#include "forms/GaugeMath.h"

#include <gtest/gtest.h>

namespace {

TEST(StrToInt, ReadsDecimalAndHexadecimalText) {
    const struct {
        std::u16string text;
        int32_t value;
    } cases[] = {{u"0", 0},      {u"192", 192}, {u"  -7", -7},   {u"+12", 12},
                 {u"$1F", 31},   {u"0x10", 16}, {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(c.value, forms::StrToInt(c.text));
}

TEST(StrToInt, RefusesWhatIsNotAnIntegerWithTheTextInTheMessage) {
    for (const std::u16string text : {u"", u"abc", u"12a", u"1.5", u"2147483648", u"-", u"12 ", u"0x"}) {
        try {
            forms::StrToInt(text);
            ADD_FAILURE() << "accepted a text that is not an integer";
        } catch (const forms::EConvertError& e) {
            EXPECT_EQ(u"'" + text + u"' is not a valid integer value", e.Message());
        }
    }
}

TEST(FormatFixed, RoundsHalfAwayFromZeroWithOneDigitBeforeThePoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0.0"}, {12.4275, "12.4"}, {24.855, "24.9"}, {0.05, "0.1"}, {-1.25, "-1.3"}, {1234.96, "1235.0"}};
    for (const auto& c : cases) EXPECT_EQ(c.text, forms::FormatFixed(c.value, 1)) << c.value;
}

TEST(GaugeMath, ClampsAndScales) {
    const struct {
        int32_t progress, min, max, clamped, percent, fill100;
    } cases[] = {
        {50, 0, 100, 50, 50, 50},   {-1, 0, 100, 0, 0, 0},      {101, 0, 100, 100, 100, 100},
        {5000, 0, 10000, 5000, 50, 50}, {3, 3, 3, 3, 0, 0}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.clamped, forms::ClampGauge(c.progress, c.min, c.max));
        EXPECT_EQ(c.percent, forms::GaugePercent(c.progress, c.min, c.max));
        EXPECT_EQ(c.fill100, forms::GaugeFill(100, c.progress, c.min, c.max));
    }
}

}  // namespace
