#include "settings/BitrateRule.h"

#include <gtest/gtest.h>

namespace {

TEST(BitrateRule, UsableStereoLayerTwoRatesAreKeptAndEverythingElseBecomesTheDefault) {
    const struct {
        int stored, used;
    } cases[] = {
        {128, 128}, {192, 192}, {224, 224}, {64, 64}, {384, 384},  // stereo Layer II rates
        {0, 192},                                                  // absent
        {100, 192}, {-192, 192}, {1 << 30, 192},                   // no Layer II rate at all
        {32, 192}, {48, 192}, {56, 192}, {80, 192},                // Layer II, but mono only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.used, settings::UsableBitrate(c.stored)) << c.stored;
        EXPECT_EQ(c.used == c.stored, settings::IsUsableBitrate(c.stored)) << c.stored;
    }
}

}  // namespace
