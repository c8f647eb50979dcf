// The main window's layout arithmetic, portable.
#include "ui/MainLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeLimit, RefusesExactly610Or380AndRaisesSmallerProposals) {
    const struct {
        int w, h;
        bool accepted;
        int outW, outH;
    } cases[] = {
        {800, 600, true, 800, 600}, {610, 600, false, 610, 600}, {800, 380, false, 800, 380},
        {600, 600, true, 610, 600}, {800, 379, true, 800, 380},  {609, 0, true, 610, 380},
        {611, 381, true, 611, 381},
    };
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        EXPECT_EQ(c.accepted, ui::ApplySizeLimit(w, h)) << c.w << "x" << c.h;
        EXPECT_EQ(c.outW, w) << c.w << "x" << c.h;
        EXPECT_EQ(c.outH, h) << c.w << "x" << c.h;
    }
}

TEST(RulerHours, GigabytesAsPlayingTimeAtTheBitRate) {
    const struct {
        int k;
        int32_t kbps;
        const char* text;
    } cases[] = {{0, 192, "0.0h"},  {1, 192, "12.4h"}, {2, 192, "24.9h"}, {3, 192, "37.3h"}, {4, 192, "49.7h"},
                 {5, 192, "62.1h"}, {1, 224, "10.7h"}, {5, 128, "93.2h"}, {3, 0, ""},      {1, 7, "340.9h"}};
    for (const auto& c : cases) EXPECT_EQ(c.text, ui::RulerHoursText(c.k, c.kbps)) << c.k << "G at " << c.kbps;
}

TEST(CapacityGauge, WidthIsAMultipleOfTheTicksPlus13) {
    EXPECT_EQ(779 / 30 * 30 + 13, ui::CapacityGaugeWidth(1002, 30));
    EXPECT_EQ(569 / 30 * 30 + 13, ui::CapacityGaugeWidth(792, 30));
    EXPECT_EQ(100 - 223 + 13, ui::CapacityGaugeWidth(100, 0)) << "no ticks counts as one";
}

}  // namespace
