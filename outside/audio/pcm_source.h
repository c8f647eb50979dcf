// A pull source of decoded audio: what every input format's reader offers to
// the resampler and the encoder. Portable: no platform headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace audio {

struct PcmFormat {
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 or 2 after any down-mix the reader does
};

class PcmSource {
public:
    virtual ~PcmSource() = default;

    PcmSource() = default;
    PcmSource(const PcmSource&) = delete;
    PcmSource& operator=(const PcmSource&) = delete;

    // Valid after a successful open; constant for the life of the source.
    virtual PcmFormat format() const = 0;

    // Frames the source expects to deliver, 0 when unknown. Used for progress only.
    virtual uint64_t totalFrames() const = 0;

    // Reads up to maxFrames interleaved frames as floats in [-1, 1] into dst
    // (room for maxFrames * channels values). Returns the number of frames
    // read; 0 means the end of the stream. Returns -1 on an unrecoverable read
    // or decode error; error() then says why.
    virtual long read(float* dst, long maxFrames) = 0;

    virtual std::string error() const = 0;
};

}  // namespace audio
