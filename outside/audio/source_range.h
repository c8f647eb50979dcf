// A part of a source: the frames from a start up to an end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pcm_source.h"

namespace audio {

// Frames of a time in 100-nanosecond units at a sample rate.
uint64_t FramesOf100ns(int64_t time, int sampleRate);
// The duration of a number of frames in 100-nanosecond units.
int64_t DurationIn100ns(uint64_t frames, int sampleRate);

class RangeSource final : public PcmSource {
public:
    // endFrame 0 means up to the end of the upstream.
    RangeSource(std::unique_ptr<PcmSource> upstream, uint64_t startFrame, uint64_t endFrame);

    PcmFormat format() const override { return upstream_->format(); }
    uint64_t totalFrames() const override;
    long read(float* dst, long maxFrames) override;
    std::string error() const override { return upstream_->error(); }

private:
    std::unique_ptr<PcmSource> upstream_;
    uint64_t start_, end_;
    uint64_t position_ = 0;  // of the upstream
};

}  // namespace audio
