// The 32-bit header in front of every MPEG audio frame.
#pragma once

#include <cstdint>

namespace audio {

enum class MpegVersion : uint8_t { Mpeg1, Mpeg2, Mpeg25 };

enum ChannelMode : uint8_t { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kMono = 3 };

struct FrameHeader {
    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 0;             // 1, 2 or 3
    bool crc = false;          // a 16-bit check word follows the header
    int bitrateIndex = 0;      // 0 = free format
    int bitrateKbps = 0;       // 0 for free format until the frame length is known
    int sampleRateIndex = 0;   // 0..2 within the version
    int sampleRate = 0;
    bool padding = false;
    ChannelMode mode = kStereo;
    int modeExtension = 0;
    int emphasis = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    // Whole frame in bytes, header included; 0 for free format (found by scanning).
    int frameBytes = 0;

    bool lsf() const { return version != MpegVersion::Mpeg1; }
    // Index into per-rate tables: MPEG-1 0..2, MPEG-2 3..5, MPEG-2.5 6..8.
    int rateTableIndex() const {
        return (version == MpegVersion::Mpeg1 ? 0 : version == MpegVersion::Mpeg2 ? 3 : 6) +
               sampleRateIndex;
    }
    // Bytes of Layer III side information after the header (and check word).
    int sideInfoBytes() const {
        if (version == MpegVersion::Mpeg1) return channels == 1 ? 17 : 32;
        return channels == 1 ? 9 : 17;
    }
};

// Parses a header word; false for anything that is not a valid header
// (no sync, or a reserved version, layer, rate, bit-rate index or emphasis).
bool ParseFrameHeader(uint32_t word, FrameHeader* out);

// Frame length in bytes for a given bit rate (also used for free format,
// where the bit rate comes from the measured length).
int FrameBytesFor(const FrameHeader& h, int bitrateKbps);

// True when two headers belong to the same stream: the fields that must
// not change from frame to frame agree.
bool SameStream(const FrameHeader& a, const FrameHeader& b);

// The bits that stay constant in a stream (sync, version, layer, rate),
// used to look for the next frame.
constexpr uint32_t kStreamMask = 0xFFFE0C00u;

inline uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace audio
