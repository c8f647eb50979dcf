#include "resample/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "resample/inner_product.h"

namespace audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The rejection promised from the stop-band edge on. Kaiser's estimate of the
// length for it holds: measured, the image of a 20 kHz tone raised from
// 44.1 kHz, right at the stop band's edge, is 91 dB down, in float.
constexpr double kStopbandDb = 90.0;
constexpr int kMaxExactPhases = 4096;
constexpr int kInterpolatedPhases = 4096;
constexpr long kChunkFrames = 4096;
// Rows are padded with zeros to a multiple of this many taps, so that the
// vector forms run without a scalar tail.
constexpr int kRowMultiple = 8;
constexpr double kAudibleHz = 20000.0;
// Frames the buffer holds before consumed input is dropped from its front.
constexpr int64_t kDropFrames = 8192;

double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

}  // namespace

ResamplerDesign DesignResampler(int inRate, int outRate) {
    ResamplerDesign d;
    const int g = std::gcd(inRate, outRate);
    d.upFactor = outRate / g;
    d.downFactor = inRate / g;
    const double nyquist = std::min(inRate, outRate) / 2.0;
    d.stopbandHz = nyquist;
    d.passbandHz = std::min(kAudibleHz, 0.9 * nyquist);
    // Raising the rate, the first image of an audible tone lies at
    // inRate - 20 kHz: rejecting from there on keeps the audible band clean
    // and lets only the input's band above hearing image into the band just
    // above its Nyquist frequency, still above hearing when that frequency is.
    // The transition twice as wide halves the filter.
    if (outRate > inRate && inRate / 2.0 >= kAudibleHz) d.stopbandHz = inRate - kAudibleHz;
    const double transition = (d.stopbandHz - d.passbandHz) / inRate;  // cycles per input sample
    const double taps = (kStopbandDb - 7.95) / (2.285 * 2.0 * kPi * transition) + 1.0;
    d.halfTaps = static_cast<int>(std::ceil(taps / 2.0));
    d.interpolated = d.upFactor > kMaxExactPhases;
    d.phases = d.interpolated ? kInterpolatedPhases : d.upFactor;
    return d;
}

ResamplingSource::ResamplingSource(std::unique_ptr<PcmSource> upstream, int outRate, Kernel kernel)
    : upstream_(std::move(upstream)), outRate_(outRate), channels_(upstream_->format().channels),
      design_(DesignResampler(upstream_->format().sampleRate, outRate)),
      taps_((2 * design_.halfTaps + kRowMultiple - 1) / kRowMultiple * kRowMultiple),
      innerProduct_(kernel == Kernel::Scalar ? resample::InnerProductScalar : resample::InnerProduct),
      bufferStart_(-design_.halfTaps) {
    const int inRate = upstream_->format().sampleRate;
    const double cutoff = (design_.passbandHz + design_.stopbandHz) / 2.0 / inRate;  // cycles per input sample
    const double beta = 0.1102 * (kStopbandDb - 8.7);
    const double i0Beta = BesselI0(beta);
    const int rows = design_.phases + (design_.interpolated ? 1 : 0);
    // Rows start on 16-byte boundaries: the storage is over-allocated by one
    // alignment's worth and the table begins at the first aligned float.
    tableStorage_.assign(static_cast<size_t>(rows) * taps_ + kRowMultiple, 0.0f);
    float* table = tableStorage_.data();
    while (reinterpret_cast<uintptr_t>(table) % 16 != 0) ++table;
    table_ = table;
    // Exact phases are stored in the order the outputs visit them (each
    // output moves the phase on by M mod L, a step coprime with L), so that
    // the rows stream through the cache one after the other instead of
    // jumping across a table larger than it.
    rowOfPhase_.resize(static_cast<size_t>(rows));
    if (design_.interpolated) {
        std::iota(rowOfPhase_.begin(), rowOfPhase_.end(), 0);
    } else {
        const int step = design_.downFactor % design_.upFactor;
        for (int visit = 0, phase = 0; visit < rows; ++visit, phase = (phase + step) % rows)
            rowOfPhase_[static_cast<size_t>(phase)] = visit;
    }
    for (int p = 0; p < rows; ++p) {
        const double frac = static_cast<double>(p) / design_.phases;
        double sum = 0.0;
        float* row = table + static_cast<size_t>(rowOfPhase_[static_cast<size_t>(p)]) * taps_;
        std::vector<double> values(taps_);  // zero beyond the filter's own taps
        for (int j = 0; j < 2 * design_.halfTaps; ++j) {
            const double tau = frac + design_.halfTaps - 1 - j;  // output instant minus input instant
            const double x = tau / design_.halfTaps;
            double v = 0.0;
            if (std::fabs(x) < 1.0) {
                const double arg = 2.0 * cutoff * tau;
                const double sinc = arg == 0.0 ? 1.0 : std::sin(kPi * arg) / (kPi * arg);
                v = 2.0 * cutoff * sinc * BesselI0(beta * std::sqrt(1.0 - x * x)) / i0Beta;
            }
            values[j] = v;
            sum += v;
        }
        // Unity gain at DC for every phase.
        for (int j = 0; j < taps_; ++j) row[j] = static_cast<float>(values[j] / sum);
    }
    rowSums_.resize(static_cast<size_t>(2) * channels_);
    // The history before the first sample is silence.
    bufferEnd_ = bufferStart_;
    appendSilence(design_.halfTaps);
}

size_t ResamplingSource::heldFrames() const { return static_cast<size_t>(bufferEnd_ - bufferStart_); }

// Makes room for `frames` frames in each plane, keeping what is held.
void ResamplingSource::reserve(size_t frames) {
    if (frames <= planeCapacity_) return;
    const size_t capacity = std::max({frames, 2 * planeCapacity_, static_cast<size_t>(kDropFrames + 2 * kChunkFrames)});
    std::vector<float> grown(capacity * channels_);
    const size_t held = heldFrames();
    for (int c = 0; c < channels_; ++c)
        std::copy_n(buffer_.data() + c * planeCapacity_, held, grown.data() + c * capacity);
    buffer_.swap(grown);
    planeCapacity_ = capacity;
}

void ResamplingSource::appendSilence(int64_t frames) {
    const size_t held = heldFrames();
    reserve(held + static_cast<size_t>(frames));
    for (int c = 0; c < channels_; ++c)
        std::fill_n(buffer_.data() + c * planeCapacity_ + held, static_cast<size_t>(frames), 0.0f);
    bufferEnd_ += frames;
}

// Splits interleaved frames into the planes.
void ResamplingSource::appendInterleaved(const float* frames, long count) {
    const size_t held = heldFrames();
    reserve(held + static_cast<size_t>(count));
    for (int c = 0; c < channels_; ++c) {
        float* dst = buffer_.data() + c * planeCapacity_ + held;
        for (long i = 0; i < count; ++i) dst[i] = frames[static_cast<size_t>(i) * channels_ + c];
    }
    bufferEnd_ += count;
}

void ResamplingSource::dropBefore(int64_t frame) {
    const size_t drop = static_cast<size_t>(frame - bufferStart_), keep = heldFrames() - drop;
    for (int c = 0; c < channels_; ++c) {
        float* p = buffer_.data() + c * planeCapacity_;
        std::memmove(p, p + drop, keep * sizeof(float));
    }
    bufferStart_ = frame;
}

ResamplingSource::~ResamplingSource() = default;

PcmFormat ResamplingSource::format() const { return PcmFormat{outRate_, channels_}; }

uint64_t ResamplingSource::totalFrames() const {
    const uint64_t in = upstream_->totalFrames();
    if (in == 0) return 0;
    // Outputs n with n * M / L below the input length.
    const uint64_t L = static_cast<uint64_t>(design_.upFactor), M = static_cast<uint64_t>(design_.downFactor);
    return (in * L + M - 1) / M;
}

std::string ResamplingSource::error() const { return error_; }

bool ResamplingSource::fill(int64_t needEnd) {
    while (bufferEnd_ < needEnd) {
        if (upstreamDone_) {
            // Silence after the last sample.
            appendSilence(needEnd - bufferEnd_);
            break;
        }
        chunk_.resize(static_cast<size_t>(kChunkFrames) * channels_);
        const long got = upstream_->read(chunk_.data(), kChunkFrames);
        if (got < 0) {
            error_ = upstream_->error();
            if (error_.empty()) error_ = "read error";
            return false;
        }
        if (got == 0) {
            upstreamDone_ = true;
            continue;
        }
        appendInterleaved(chunk_.data(), got);
        inputFrames_ += got;
    }
    return true;
}

long ResamplingSource::read(float* dst, long maxFrames) {
    if (!error_.empty()) return -1;
    const int half = design_.halfTaps;
    long produced = 0;
    while (produced < maxFrames) {
        // Output instants at or past the end of the input are not produced.
        const int64_t needEnd = base_ - half + 1 + taps_;
        if (bufferEnd_ < needEnd && !fill(needEnd)) return -1;
        if (upstreamDone_ && base_ >= inputFrames_) break;
        produced += produceHeld(dst + static_cast<size_t>(produced) * channels_, maxFrames - produced);

        // Drop input no later output needs, in large steps.
        const int64_t keepFrom = base_ - half + 1;
        if (keepFrom - bufferStart_ > kDropFrames) dropBefore(keepFrom);
    }
    return produced;
}

// The outputs, up to maxFrames, whose rows fit in the input held (and whose
// instants lie before the input's end, once that is known): at least one when
// read() calls it. The position is kept relative to the buffer in 32 bits,
// which its size allows, and advanced by M / L input frames without a 64-bit
// division (a library call in the 32-bit build).
long ResamplingSource::produceHeld(float* dst, long maxFrames) {
    const int half = design_.halfTaps;
    const int L = design_.upFactor, wholeStep = design_.downFactor / L, fractionStep = design_.downFactor % L;
    int pos = static_cast<int>(base_ - bufferStart_);
    const int lastFit = static_cast<int>(bufferEnd_ - bufferStart_) - taps_ + half - 1;
    const int lastInput = upstreamDone_ ? static_cast<int>(inputFrames_ - bufferStart_) - 1 : lastFit;
    const int last = std::min(lastFit, lastInput);
    int remainder = remainder_;
    const float* planes = buffer_.data();
    long n = 0;
    for (; n < maxFrames && pos <= last; ++n) {
        const float* x = planes + (pos - half + 1);
        float* out = dst + static_cast<size_t>(n) * channels_;
        if (!design_.interpolated) {
            const float* h = table_ + static_cast<size_t>(rowOfPhase_[static_cast<size_t>(remainder)]) * taps_;
            innerProduct_(x, planeCapacity_, h, taps_, channels_, out);
        } else {
            const double position = static_cast<double>(remainder) / L * design_.phases;
            const int p = std::min(static_cast<int>(position), design_.phases - 1);
            const float f = static_cast<float>(position - p);
            const float* h0 = table_ + static_cast<size_t>(p) * taps_;
            float* a0 = rowSums_.data();
            float* a1 = a0 + channels_;
            innerProduct_(x, planeCapacity_, h0, taps_, channels_, a0);
            innerProduct_(x, planeCapacity_, h0 + taps_, taps_, channels_, a1);
            for (int c = 0; c < channels_; ++c) out[c] = a0[c] + f * (a1[c] - a0[c]);
        }
        pos += wholeStep;
        remainder += fractionStep;
        if (remainder >= L) {
            remainder -= L;
            ++pos;
        }
    }
    base_ = bufferStart_ + pos;
    remainder_ = remainder;
    return n;
}

long MonoToStereoSource::read(float* dst, long maxFrames) {
    const long got = upstream_->read(dst, maxFrames);
    if (got <= 0) return got;
    for (long i = got - 1; i >= 0; --i) {
        dst[2 * i] = dst[i];
        dst[2 * i + 1] = dst[i];
    }
    return got;
}

}  // namespace audio
