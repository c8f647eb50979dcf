/*
 * Unpacks a 32-bit MPEG audio header into its fields and derives the channel count, samples per
 * frame and frame length from tables. Free-format headers pass with a length of 0, which the
 * caller has to measure.
 */
#include "frame_header.h"

namespace audio {

namespace {

// Bit rates in kbit/s by [lsf][layer-1][index].
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

constexpr int kSampleRates[3][3] = {
    {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

}  // namespace

int FrameBytesFor(const FrameHeader& h, int kbps) {
    int pad = h.padding ? 1 : 0;
    if (h.layer == 1) return (12000 * kbps / h.sampleRate + pad) * 4;
    if (h.layer == 3 && h.lsf()) return 72000 * kbps / h.sampleRate + pad;
    return 144000 * kbps / h.sampleRate + pad;
}

bool ParseFrameHeader(uint32_t w, FrameHeader* out) {
    if ((w & 0xFFE00000u) != 0xFFE00000u) return false;
    int versionBits = (w >> 19) & 3;
    int layerBits = (w >> 17) & 3;
    int bitrateIndex = (w >> 12) & 15;
    int rateIndex = (w >> 10) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3) return false;

    FrameHeader h;
    h.version = versionBits == 3 ? MpegVersion::Mpeg1
              : versionBits == 2 ? MpegVersion::Mpeg2
                                 : MpegVersion::Mpeg25;
    h.layer = 4 - layerBits;
    h.crc = ((w >> 16) & 1) == 0;
    h.bitrateIndex = bitrateIndex;
    h.sampleRateIndex = rateIndex;
    h.sampleRate = kSampleRates[static_cast<int>(h.version)][rateIndex];
    h.padding = (w >> 9) & 1;
    h.mode = static_cast<ChannelMode>((w >> 6) & 3);
    h.modeExtension = (w >> 4) & 3;
    h.emphasis = w & 3;
    if (h.emphasis == 2) return false;  // reserved
    h.channels = h.mode == kMono ? 1 : 2;
    h.bitrateKbps = kBitrates[h.lsf() ? 1 : 0][h.layer - 1][bitrateIndex];

    h.samplesPerFrame = h.layer == 1 ? 384 : (h.layer == 3 && h.lsf()) ? 576 : 1152;
    h.frameBytes = bitrateIndex ? FrameBytesFor(h, h.bitrateKbps) : 0;
    *out = h;
    return true;
}

// The bit rate itself may change between frames, but a stream may not switch between free format
// and a listed rate.
bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate &&
           (a.bitrateIndex == 0) == (b.bitrateIndex == 0);
}

}  // namespace audio
