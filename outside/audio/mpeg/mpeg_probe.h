// Duration and format of an MPEG audio file from its headers alone: the
// information frame's count when there is one, else a walk over the frame
// headers (no decoding).
#pragma once

#include <cstdint>
#include <string>

#include "byte_reading.h"
#include "frame_header.h"

namespace audio {

struct MpegProbeResult {
    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 0;
    int sampleRate = 0;
    int channels = 0;
    int bitrateKbps = 0;      // average over the stream
    bool variableRate = false;
    uint64_t frames = 0;      // audio frames
    uint64_t samples = 0;     // playable samples per channel
    std::u16string title;
    std::u16string artist;
};

// False when the bytes hold no MPEG audio stream.
bool ProbeMpegAudio(ByteSource& src, MpegProbeResult* out);

}  // namespace audio
