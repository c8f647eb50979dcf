// The completion window's figures: the size in whole MiB with the reserve
// added, and the playing time the estimate stands for.
#include "ui/CompletionFigures.h"
#include "ui/FileListText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(CompletionFigures, SizeInWholeMiBWithTheReserveAndTheTimeTheEstimateStandsFor) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMiB = 1048576;
    const struct {
        const char* what;
        int64_t estimate;
        int32_t kbps;
        const char* size;
        const char* time;
    } cases[] = {
        {"1:02:03 at 192", ui::EstimateOutputBytes(3723, 192), 192, "287", "01:02:03"},
        {"10 hours at 224", ui::EstimateOutputBytes(36000, 224), 224, "1184", "10:00:00"},
        {"100 hours at 192", ui::EstimateOutputBytes(360000, 192), 192, "8637", "100:00:00"},
        {"a rate of 0", ui::EstimateOutputBytes(3723, 192), 0, "287", "00:00:00"},
        {"a negative rate", ui::EstimateOutputBytes(3723, 192), -192, "287", "00:00:00"},
        {"nothing", 0, 192, "200", "00:00:00"},
        {"a negative estimate", -5 * kMiB, 192, "200", "00:00:00"},
        {"a byte short of a MiB", 87 * kMiB - 1, 192, "286", "01:01:51"},
        {"exactly a MiB more", 87 * kMiB, 192, "287", "01:01:52"},
        {"the largest estimate", kMax, 192, "8796093022207", "104249991374:19:01"},
    };
    for (const auto& c : cases) {
        const ui::CompletionFigures f = ui::MakeCompletionFigures(c.estimate, c.kbps);
        EXPECT_EQ(c.size, Narrow(f.sizeText)) << c.what;
        EXPECT_EQ(c.time, Narrow(f.timeText)) << c.what;
    }
    EXPECT_EQ(91496448, ui::EstimateOutputBytes(3723, 192)) << "the estimate of 1:02:03 at 192 kbit/s";
}

}  // namespace
