/*
 * Converts between times and frame counts, and limits an upstream source to a span of frames.
 * RangeSource counts its position in upstream frames, so the span holds across reads of different
 * lengths.
 */
#include "source_range.h"

#include <algorithm>

namespace audio {

uint64_t FramesOf100ns(int64_t time, int sampleRate) {
    if (time <= 0 || sampleRate <= 0) return 0;
    // Split to stay within 64 bits for any time.
    const uint64_t t = static_cast<uint64_t>(time);
    // At 44100 Hz, 1.5 s is 15000000 units: 1 * 44100 plus 5000000 * 44100 / 10000000 = 22050, in
    // all 66150 frames.
    return t / 10000000u * static_cast<uint64_t>(sampleRate) + t % 10000000u * static_cast<uint64_t>(sampleRate) / 10000000u;
}

int64_t DurationIn100ns(uint64_t frames, int sampleRate) {
    if (sampleRate <= 0) return 0;
    const uint64_t rate = static_cast<uint64_t>(sampleRate);
    return static_cast<int64_t>(frames / rate * 10000000u + frames % rate * 10000000u / rate);
}

RangeSource::RangeSource(std::unique_ptr<PcmSource> upstream, uint64_t startFrame, uint64_t endFrame)
    : upstream_(std::move(upstream)), start_(startFrame), end_(endFrame) {}

uint64_t RangeSource::totalFrames() const {
    uint64_t total = upstream_->totalFrames();
    if (end_ != 0 && (total == 0 || end_ < total)) total = end_;
    return total > start_ ? total - start_ : 0;
}

long RangeSource::read(float* dst, long maxFrames) {
    // Skip to the start by reading: readers need not be able to seek.
    while (position_ < start_) {
        // Skipped frames land in dst, where later reads overwrite them, so a step may not exceed
        // maxFrames. An upstream that ends or fails before the start passes its result to the
        // caller.
        const long want = static_cast<long>(std::min<uint64_t>(start_ - position_, static_cast<uint64_t>(maxFrames)));
        const long got = upstream_->read(dst, want);
        if (got <= 0) return got;
        position_ += static_cast<uint64_t>(got);
    }
    long want = maxFrames;
    if (end_ != 0) {
        if (position_ >= end_) return 0;
        want = static_cast<long>(std::min<uint64_t>(end_ - position_, static_cast<uint64_t>(maxFrames)));
    }
    const long got = upstream_->read(dst, want);
    if (got > 0) position_ += static_cast<uint64_t>(got);
    return got;
}

}  // namespace audio
