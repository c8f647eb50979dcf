// Layer III scale factor bands and small constant tables.
#pragma once

#include <cstdint>

namespace audio {
namespace l3 {

struct BandTable {
    int16_t longEdges[23];   // line where long band i starts; [22] = 576
    int16_t shortEdges[14];  // line within a window where short band i starts; [13] = 192
};

// By FrameHeader::rateTableIndex(): 44.1, 48, 32, 22.05, 24, 16, 11.025, 12, 8 kHz.
extern const BandTable kBands[9];

// Boost of the upper long bands when preflag is set.
extern const uint8_t kPretab[22];

// Scale factor bit lengths of MPEG-1 by scalefac_compress.
extern const uint8_t kSlen1[16];
extern const uint8_t kSlen2[16];

// Number of scale factors in the four partitions of the MPEG-2 scheme:
// [table][long, short, mixed][partition].
extern const uint8_t kLsfPartitions[6][3][4];

}  // namespace l3
}  // namespace audio
