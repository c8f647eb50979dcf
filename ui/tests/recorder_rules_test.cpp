// What a drive's record says about it, portable.
#include "ui/RecorderRules.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-made drive records to three predicates and compares each answer separately, without a
// drive or a tool process. The default speeds describe a DVD writer; rows for a CD writer or a
// plain reader pass their own.
CDROMInfo Disc(MediaKind kind, int complete, int32_t sectors, int cd = 0, int dvd = 8) {
    return CDROMInfo{cd, dvd, kind, complete, sectors};
}

TEST(RecorderRules, WritersUsableAndRewritableDiscs) {
    // 2048000 bytes, exactly 1000 sectors, so the rows with 1000 and 999 sectors sit on either
    // side of the limit.
    constexpr int64_t kNeed = int64_t(1000) * 2048;
    const struct {
        CDROMInfo info;
        // Independent answers: a complete CD-RW is rewritable but not usable as it is.
        bool writer, usable, rewritable;
    } cases[] = {
        {Disc(MediaKind::DvdPlusR, 0, 1000), true, true, false},  // room equal to the need is enough
        {Disc(MediaKind::DvdPlusR, 0, 999), true, false, false},
        {Disc(MediaKind::DvdPlusR, 1, 5000), true, false, false},  // complete
        {Disc(MediaKind::CdR, 0, 5000, 48, 0), true, true, false},
        {Disc(MediaKind::Other, 0, 5000), true, false, false},    // not a writable kind
        {Disc(MediaKind::None, 0, 5000, 0, 0), false, false, false},
        {Disc(MediaKind::CdRw, 1, 5000, 24, 0), true, false, true},
        {Disc(MediaKind::DvdRw, 0, 5000), true, true, true},
        {Disc(MediaKind::DvdPlusRw, 1, 5000), true, false, true},
        {Disc(MediaKind::DvdPlusR, 0, -1), true, false, false},  // a negative count is no room
    };
    for (const auto& c : cases) {
        // The kind is printed as a number to identify the failing row.
        EXPECT_EQ(c.writer, ui::IsWriter(c.info)) << int(c.info.mediaKind);
        EXPECT_EQ(c.usable, ui::IsUsableDisc(c.info, kNeed)) << int(c.info.mediaKind) << " " << c.info.capacitySectors;
        EXPECT_EQ(c.rewritable, ui::IsRewritable(c.info)) << int(c.info.mediaKind);
    }
}

}  // namespace
