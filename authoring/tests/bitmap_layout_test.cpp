// The BMP headers as a reader finds them, byte by byte.
#include <gtest/gtest.h>

#include <cstring>

#include "authoring/BitmapFileLayout.h"

namespace {

// Assembles the value from little-endian bytes, whatever the host's order or alignment. The top
// byte is widened to unsigned first, since shifting it as an int could reach the sign bit.
uint32_t U32At(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

TEST(BitmapFileLayout, PageHeadersForBothStandards) {
    struct Case {
        int32_t height;
        // A row takes 720 x 3 = 2160 bytes, so 480 rows give 1036800, and the 54 header bytes make
        // 1036854.
        uint32_t image, file;
    } cases[] = {{480, 1036800, 1036854}, {576, 1244160, 1244214}};
    for (const Case& c : cases) {
        const auto h = bmp::Headers24(720, c.height);
        EXPECT_EQ(0, std::memcmp(h.data(), "BM", 2));
        EXPECT_EQ(c.file, U32At(&h[2]));
        EXPECT_EQ(0u, U32At(&h[6])) << "both reserved fields";
        EXPECT_EQ(54u, U32At(&h[10]));
        EXPECT_EQ(40u, U32At(&h[14]));
        EXPECT_EQ(720u, U32At(&h[18]));
        EXPECT_EQ(static_cast<uint32_t>(c.height), U32At(&h[22])) << "positive: bottom-up";
        EXPECT_EQ(1, U16At(&h[26]));
        EXPECT_EQ(24, U16At(&h[28]));
        EXPECT_EQ(0u, U32At(&h[30]));
        EXPECT_EQ(c.image, U32At(&h[34]));
        // The last 16 header bytes are four 32-bit fields, all expected to be zero.
        for (size_t offset = 38; offset < 54; offset += 4) EXPECT_EQ(0u, U32At(&h[offset])) << offset;
    }
}

TEST(BitmapFileLayout, RowsArePaddedToFourBytes) {
    struct Case {
        int32_t width;
        uint32_t row;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {720, 2160}, {721, 2164}};
    for (const Case& c : cases) EXPECT_EQ(c.row, bmp::RowBytes24(c.width)) << c.width;
    const uint32_t fileSize = bmp::MakeFileHeader24(5, 3).fileSize;  // a packed field: read by value
    EXPECT_EQ(54u + 16u * 3u, fileSize);
}

}  // namespace
