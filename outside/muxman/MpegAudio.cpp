#include "outside/muxman/MpegAudio.h"

namespace muxman {

namespace {

// Bit rates in kbit/s by table and index; index 0 (free format) and 15 are not used.
constexpr int kBitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 layers II, III
};
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

constexpr uint64_t kId3v1Size = 128;

bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

// Length of an ID3v2 tag at the start, 0 when there is none.
uint64_t Id3v2Length(WindowedReader& reader) {
    uint8_t h[10];
    if (!reader.Read(0, h, sizeof h) || h[0] != 'I' || h[1] != 'D' || h[2] != '3') return 0;
    if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return 0;  // not a synchsafe size: no tag
    const uint64_t body = static_cast<uint64_t>(h[6]) << 21 | h[7] << 14 | h[8] << 7 | h[9];
    return 10 + body + ((h[5] & 0x10) ? 10 : 0);
}

bool IsId3v1At(WindowedReader& reader, uint64_t offset) {
    uint8_t t[3];
    return offset + kId3v1Size == reader.Size() && reader.Read(offset, t, 3) && t[0] == 'T' && t[1] == 'A' && t[2] == 'G';
}

}  // namespace

std::optional<FrameHeader> ParseFrameHeader(const uint8_t b[4]) {
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    const int padding = (b[2] >> 1) & 1;
    const int mode = b[3] >> 6;
    const int emphasis = b[3] & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 ||
        emphasis == 2)
        return std::nullopt;

    FrameHeader h;
    h.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    h.layer = 4 - layerBits;
    const bool mpeg1 = h.version == 10;
    const int table = mpeg1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
    h.bitrateKbps = kBitrates[table][bitrateIndex];
    h.sampleRate = kSampleRates[mpeg1 ? 0 : h.version == 20 ? 1 : 2][rateIndex];
    h.channels = mode == 3 ? 1 : 2;
    const uint32_t bitsPerSecond = static_cast<uint32_t>(h.bitrateKbps) * 1000;
    const uint32_t rate = static_cast<uint32_t>(h.sampleRate);
    if (h.layer == 1) {
        h.samples = 384;
        h.frameBytes = (12 * bitsPerSecond / rate + padding) * 4;
    } else if (h.layer == 2 || mpeg1) {
        h.samples = 1152;
        h.frameBytes = 144 * bitsPerSecond / rate + padding;
    } else {
        h.samples = 576;
        h.frameBytes = 72 * bitsPerSecond / rate + padding;
    }
    return h;
}

MpegAudioInfo ScanMpegAudio(ByteSource& source) {
    MpegAudioInfo info;
    WindowedReader reader(source);
    uint64_t offset = Id3v2Length(reader);
    uint8_t bytes[4];
    std::optional<FrameHeader> first;
    if (reader.Read(offset, bytes, 4)) first = ParseFrameHeader(bytes);
    if (!first) {
        info.problem = "it does not start with an MPEG audio frame";
        return info;
    }
    info.first = *first;
    const uint64_t size = reader.Size();
    while (offset + first->frameBytes <= size) {
        uint8_t b[4];
        if (!reader.Read(offset, b, 4)) break;
        const std::optional<FrameHeader> frame = ParseFrameHeader(b);
        if (!frame || !SameStream(*frame, *first)) break;
        ++info.frames;
        info.samples += frame->samples;
        offset += frame->frameBytes;
    }
    // One frame alone may be chance; a real stream goes on, or ends cleanly.
    const bool endsCleanly = offset == size || IsId3v1At(reader, offset);
    if (info.frames == 0 || (info.frames == 1 && !endsCleanly)) {
        info.frames = 0;
        info.samples = 0;
        info.problem = "its first frame is not followed by another";
        return info;
    }
    info.isMpegAudio = true;
    info.seconds = static_cast<double>(info.samples) / first->sampleRate;
    return info;
}

std::string DescribeStream(const FrameHeader& header) {
    static const char* const kLayers[] = {"", "I", "II", "III"};
    const std::string version = header.version == 10 ? "MPEG-1" : header.version == 20 ? "MPEG-2" : "MPEG-2.5";
    return version + " layer " + kLayers[header.layer];
}

}  // namespace muxman
