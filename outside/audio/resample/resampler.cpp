#include "resample/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "resample/inner_product.h"

namespace audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The rejection promised from the stop-band edge on. Kaiser's estimate of the
// length for it holds with room: measured, the edge of the stop band is 95 dB
// down and the images of pass-band tones more than 100 dB, in float.
constexpr double kStopbandDb = 90.0;
constexpr int kMaxExactPhases = 4096;
constexpr int kInterpolatedPhases = 4096;
constexpr long kChunkFrames = 4096;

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
    d.passbandHz = std::min(20000.0, 0.9 * nyquist);
    const double transition = (d.stopbandHz - d.passbandHz) / inRate;  // cycles per input sample
    const double taps = (kStopbandDb - 7.95) / (2.285 * 2.0 * kPi * transition) + 1.0;
    d.halfTaps = static_cast<int>(std::ceil(taps / 2.0));
    d.interpolated = d.upFactor > kMaxExactPhases;
    d.phases = d.interpolated ? kInterpolatedPhases : d.upFactor;
    return d;
}

ResamplingSource::ResamplingSource(std::unique_ptr<PcmSource> upstream, int outRate, Kernel kernel)
    : upstream_(std::move(upstream)), outRate_(outRate), channels_(upstream_->format().channels),
      design_(DesignResampler(upstream_->format().sampleRate, outRate)), taps_(2 * design_.halfTaps),
      innerProduct_(kernel == Kernel::Scalar ? resample::InnerProductScalar : resample::InnerProduct),
      bufferStart_(-design_.halfTaps) {
    const int inRate = upstream_->format().sampleRate;
    const double cutoff = (design_.passbandHz + design_.stopbandHz) / 2.0 / inRate;  // cycles per input sample
    const double beta = 0.1102 * (kStopbandDb - 8.7);
    const double i0Beta = BesselI0(beta);
    const int rows = design_.phases + (design_.interpolated ? 1 : 0);
    table_.resize(static_cast<size_t>(rows) * taps_);
    for (int p = 0; p < rows; ++p) {
        const double frac = static_cast<double>(p) / design_.phases;
        double sum = 0.0;
        float* row = &table_[static_cast<size_t>(p) * taps_];
        std::vector<double> values(taps_);
        for (int j = 0; j < taps_; ++j) {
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
    buffer_.assign(static_cast<size_t>(design_.halfTaps) * channels_, 0.0f);
    bufferEnd_ = 0;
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
            const int64_t pad = needEnd - bufferEnd_;
            buffer_.resize(buffer_.size() + static_cast<size_t>(pad) * channels_, 0.0f);
            bufferEnd_ = needEnd;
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
        buffer_.insert(buffer_.end(), chunk_.begin(), chunk_.begin() + static_cast<size_t>(got) * channels_);
        bufferEnd_ += got;
        inputFrames_ += got;
    }
    return true;
}

long ResamplingSource::read(float* dst, long maxFrames) {
    if (!error_.empty()) return -1;
    const int half = design_.halfTaps;
    const int64_t L = design_.upFactor, M = design_.downFactor;
    const int64_t wholeStep = M / L, fractionStep = M % L;
    long produced = 0;
    while (produced < maxFrames) {
        // Output instants at or past the end of the input are not produced.
        if (bufferEnd_ < base_ + half + 1 && !fill(base_ + half + 1)) return -1;
        if (upstreamDone_ && base_ >= inputFrames_) break;

        const float* x = &buffer_[static_cast<size_t>(base_ - half + 1 - bufferStart_) * channels_];
        float* out = dst + static_cast<size_t>(produced) * channels_;
        if (!design_.interpolated) {
            innerProduct_(x, &table_[static_cast<size_t>(remainder_) * taps_], taps_, channels_, out);
        } else {
            const double position = static_cast<double>(remainder_) / static_cast<double>(L) * design_.phases;
            const int p = std::min(static_cast<int>(position), design_.phases - 1);
            const float f = static_cast<float>(position - p);
            const float* h0 = &table_[static_cast<size_t>(p) * taps_];
            float* a0 = rowSums_.data();
            float* a1 = a0 + channels_;
            innerProduct_(x, h0, taps_, channels_, a0);
            innerProduct_(x, h0 + taps_, taps_, channels_, a1);
            for (int c = 0; c < channels_; ++c) out[c] = a0[c] + f * (a1[c] - a0[c]);
        }
        ++produced;

        // Advance by M / L input frames; no 64-bit division per sample (a
        // library call in the 32-bit build).
        base_ += wholeStep;
        remainder_ += fractionStep;
        if (remainder_ >= L) {
            remainder_ -= L;
            ++base_;
        }

        // Drop input no later output needs, in large steps.
        const int64_t keepFrom = base_ - half + 1;
        if (keepFrom - bufferStart_ > 8192) {
            const size_t drop = static_cast<size_t>(keepFrom - bufferStart_) * channels_;
            buffer_.erase(buffer_.begin(), buffer_.begin() + drop);
            bufferStart_ = keepFrom;
        }
    }
    return produced;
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
