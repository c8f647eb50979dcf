// Duration and format of a RIFF WAVE file from its chunks, without reading
// the samples.
#pragma once

#include <cstdint>

#include "byte_source.h"

namespace audio {

struct WavProbeResult {
    uint16_t formatTag = 0;  // 1 PCM, 3 float, 0xFFFE extensible (its sub-format's tag here)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t avgBytesPerSecond = 0;
    uint64_t dataBytes = 0;  // of the data chunk, as far as the file holds it
    uint64_t frames = 0;     // sample frames (from the block size, or the fact chunk)
};

// False when the bytes are not a WAVE file with a format and a data chunk.
bool ProbeWav(ByteSource& src, WavProbeResult* out);

}  // namespace audio
