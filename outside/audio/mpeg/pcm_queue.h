// Decoded frames waiting to be read: appended a block at a time, taken in
// whatever amounts the reader asks for.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

namespace audio {

class PcmQueue {
public:
    explicit PcmQueue(int channels = 1) : channels_(channels) {}
    void setChannels(int channels) { channels_ = channels; }

    size_t frames() const { return (samples_.size() - first_) / channels_; }

    // Room for `frames` more frames at the end, to be filled by the caller.
    float* grow(size_t frames) {
        if (first_ > 0 && first_ == samples_.size()) {
            samples_.clear();
            first_ = 0;
        } else if (first_ > samples_.size() / 2) {
            samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(first_));
            first_ = 0;
        }
        const size_t at = samples_.size();
        samples_.resize(at + frames * channels_);
        return samples_.data() + at;
    }

    // Moves up to maxFrames frames to dst; returns how many.
    size_t take(float* dst, size_t maxFrames) {
        const size_t n = maxFrames < frames() ? maxFrames : frames();
        std::memcpy(dst, samples_.data() + first_, sizeof(float) * n * channels_);
        first_ += n * channels_;
        return n;
    }

private:
    int channels_;
    std::vector<float> samples_;
    size_t first_ = 0;
};

}  // namespace audio
