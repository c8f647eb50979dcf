/*
 * Finds the format and length of a RIFF WAVE file by walking its chunk headers. ProbeWav gathers
 * the format, the data size and the fact count in whatever order the chunks come, and chooses only
 * after the walk how to count frames, since that choice depends on all three.
 */
#include "wav_probe.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
constexpr uint16_t kExtensible = 0xFFFE;
constexpr int kMaxChunks = 4096;
}  // namespace

bool ProbeWav(ByteSource& src, WavProbeResult* out) {
    *out = WavProbeResult{};
    uint8_t riff[12];
    if (src.readAt(0, riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    const uint64_t size = src.size();
    bool haveFormat = false, haveData = false;
    uint16_t blockAlign = 0;
    uint64_t factFrames = 0;
    bool haveFact = false;
    uint64_t pos = 12;
    // The chunk limit bounds the work on a file full of tiny chunks. Since pos + 8 <= size holds
    // inside the loop, size - body below cannot wrap.
    for (int n = 0; n < kMaxChunks && pos + 8 <= size && !(haveFormat && haveData && haveFact); ++n) {
        uint8_t ch[8];
        if (src.readAt(pos, ch, 8) != 8) break;
        const uint64_t length = Le32(ch + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(ch, "fmt ", 4) == 0 && length >= 16) {
            uint8_t f[40] = {};
            const size_t want = static_cast<size_t>(std::min<uint64_t>(length, sizeof f));
            if (src.readAt(body, f, want) < 16) return false;
            out->formatTag = Le16(f);
            out->channels = Le16(f + 2);
            // The cap keeps a 32-bit rate from turning negative in an int.
            out->sampleRate = static_cast<int>(std::min<uint32_t>(Le32(f + 4), 1u << 30));
            out->avgBytesPerSecond = Le32(f + 8);
            blockAlign = Le16(f + 12);
            out->bitsPerSample = Le16(f + 14);
            if (out->formatTag == kExtensible && want >= 26) out->formatTag = Le16(f + 24);  // sub-format GUID's first bytes
            haveFormat = true;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            // A streaming writer leaves the size at its maximum: the data
            // then runs to the end of the file.
            out->dataBytes = std::min<uint64_t>(length, size - body);
            haveData = true;
            if (length > size - body) break;  // nothing useful can follow
        } else if (std::memcmp(ch, "fact", 4) == 0 && length >= 4) {
            uint8_t f[4];
            if (src.readAt(body, f, 4) == 4) {
                factFrames = Le32(f);
                haveFact = true;
            }
        }
        // A 5-byte body is followed by one pad byte, so the next header starts at body + 6.
        pos = body + length + (length & 1);  // chunks are word aligned
    }
    if (!haveFormat || !haveData || out->channels <= 0 || out->sampleRate <= 0) return false;
    // PCM and float blocks hold one frame each: 176400 bytes in blocks of 4 are 44100 frames.
    // Other formats may pack many frames into a block, so the fact count and then the average byte
    // rate go first.
    if (blockAlign && (out->formatTag == 1 || out->formatTag == 3)) {
        out->frames = out->dataBytes / blockAlign;
    } else if (haveFact) {
        out->frames = factFrames;
    } else if (out->avgBytesPerSecond) {
        // The product fits 64 bits: dataBytes is below 2^32 and the rate at most 2^30.
        out->frames = out->dataBytes * static_cast<uint64_t>(out->sampleRate) / out->avgBytesPerSecond;
    } else if (blockAlign) {
        out->frames = out->dataBytes / blockAlign;
    }
    return true;
}

}  // namespace audio
