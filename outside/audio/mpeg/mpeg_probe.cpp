/*
 * Fills in the stream's format, length and average bitrate without decoding. The first frame
 * supplies the format; if it is an information frame with a frame count, the answer comes from
 * that at once. Otherwise the scanner runs on to the end and the frames are counted.
 */
#include "mpeg_probe.h"

#include "audio_tags.h"
#include "frame_scanner.h"
#include "vbr_header.h"

namespace audio {

bool ProbeMpegAudio(ByteSource& src, MpegProbeResult* out) {
    *out = MpegProbeResult{};
    const TagScan tags = ScanTags(src);
    FrameScanner scanner(src, tags.audioStart, tags.audioEnd);
    FrameRef first;
    if (!scanner.next(&first)) return false;

    const FrameHeader& h = first.header;
    out->version = h.version;
    out->layer = h.layer;
    out->sampleRate = h.sampleRate;
    out->channels = h.channels;
    out->title = tags.title;
    out->artist = tags.artist;
    const uint64_t spf = static_cast<uint64_t>(h.samplesPerFrame);

    VbrHeader vbr;
    const bool hasVbr = ReadVbrHeader(h, first.data, first.bytes, &vbr);
    if (hasVbr && vbr.frames) {
        out->frames = vbr.frames;
        out->samples = vbr.frames * spf;
        if (vbr.hasGapless) {
            // 100 frames of 1152 samples with a delay of 576 and a padding of 1152 leave 115200 -
            // 1728 = 113472; a trim beyond the total gives 0.
            const uint64_t trim = static_cast<uint64_t>(vbr.encoderDelay) + vbr.encoderPadding;
            out->samples = out->samples > trim ? out->samples - trim : 0;
        }
        uint64_t bytes = vbr.bytes ? vbr.bytes : tags.audioEnd - first.offset;
        // The bitrate uses the untrimmed length, since the bytes cover the trimmed samples too.
        const uint64_t durationSamples = vbr.frames * spf;
        out->bitrateKbps = static_cast<int>(bytes * 8 * h.sampleRate / durationSamples / 1000);
        out->variableRate = vbr.variable;
        return true;
    }

    // Walk the headers: every frame after the first adds its length.
    uint64_t frames = hasVbr ? 0 : 1;
    uint64_t bytes = hasVbr ? 0 : first.bytes;
    int firstRate = h.bitrateIndex;
    bool varies = false;
    FrameRef f;
    while (scanner.next(&f)) {
        ++frames;
        bytes += f.bytes;
        // The information frame's own rate says nothing about the audio's.
        if (hasVbr && frames == 1) firstRate = f.header.bitrateIndex;
        if (f.header.bitrateIndex != firstRate) varies = true;
    }
    // An information frame with nothing after it, or a read error midway, gives failure rather
    // than a partial count.
    if (frames == 0 || scanner.readFailed()) return false;
    out->frames = frames;
    out->samples = frames * spf;
    out->variableRate = varies;
    out->bitrateKbps = static_cast<int>(bytes * 8 * h.sampleRate / out->samples / 1000);
    return true;
}

}  // namespace audio
