/*
 * Decodes each four-byte frame header and jumps by the length computed from it, so a wrong length
 * shows as a missing sync word at the next position. Headers are appended to the caller's vector,
 * which is not cleared.
 */
#include "tests/mp2_stream.h"

#include <cstddef>

namespace audio::test {

bool ParseFrames(const std::vector<uint8_t>& s, std::vector<FrameHeader>* frames) {
    static const int kRates[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    static const int kFrequencies[3] = {44100, 48000, 32000};
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (pos + 4 > s.size()) return false;
        const uint32_t h = (uint32_t(s[pos]) << 24) | (uint32_t(s[pos + 1]) << 16) | (uint32_t(s[pos + 2]) << 8) | s[pos + 3];
        if ((h >> 20) != 0xFFF || ((h >> 19) & 1) != 1 || ((h >> 17) & 3) != 2) return false;  // MPEG-1 Layer II
        const int rateIndex = (h >> 12) & 15, freqIndex = (h >> 10) & 3;
        // Also keeps both table lookups below in range.
        if (rateIndex == 0 || rateIndex == 15 || freqIndex == 3) return false;
        FrameHeader f;
        f.bitrateKbps = kRates[rateIndex];
        f.sampleRate = kFrequencies[freqIndex];
        f.padding = (h >> 9) & 1;
        f.mode = (h >> 6) & 3;
        f.modeExtension = (h >> 4) & 3;
        // The division truncates: 128 kbit/s at 44100 Hz gives 417, or 418 with padding.
        f.bytes = 144000 * f.bitrateKbps / f.sampleRate + (f.padding ? 1 : 0);
        if (pos + f.bytes > s.size()) return false;
        frames->push_back(f);
        pos += f.bytes;
    }
    return true;
}

}  // namespace audio::test
