#include "outside/muxman/BmpProbe.h"

namespace muxman {

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr int32_t kLargestSide = 32768;

}  // namespace

BmpFacts ProbeBmp(ByteSource& source) {
    BmpFacts facts;
    uint8_t h[26];
    if (source.ReadAt(0, h, sizeof h) != sizeof h || h[0] != 'B' || h[1] != 'M') {
        facts.problem = "it is not a BMP picture";
        return facts;
    }
    const uint32_t headerSize = U32(h + 14);
    int64_t width = 0, height = 0;
    int bits = 0;
    if (headerSize == 12) {  // the old core header
        width = U16(h + 18);
        height = U16(h + 20);
        bits = U16(h + 24);
    } else if (headerSize >= 40 && headerSize <= 124) {
        uint8_t more[4];
        if (source.ReadAt(26, more, 4) != 4) {
            facts.problem = "its headers are cut short";
            return facts;
        }
        width = static_cast<int32_t>(U32(h + 18));
        height = static_cast<int32_t>(U32(h + 22));
        bits = U16(more + 2);
    } else {
        facts.problem = "its information header is of no known kind";
        return facts;
    }
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        facts.problem = "its size is impossible";
        return facts;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        facts.problem = "its pixel depth is impossible";
        return facts;
    }
    facts.isBmp = true;
    facts.width = static_cast<int32_t>(width);
    facts.height = static_cast<int32_t>(height);
    facts.bitsPerPixel = bits;
    return facts;
}

}  // namespace muxman
