// Sample-rate conversion by a windowed-sinc polyphase filter, and the channel
// adaptors the encoder input needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel.h"
#include "pcm_source.h"

namespace audio {

// The filter a conversion between two rates uses.
struct ResamplerDesign {
    int upFactor = 1;      // L: output rate / gcd
    int downFactor = 1;    // M: input rate / gcd
    double passbandHz = 0; // flat up to here
    double stopbandHz = 0; // attenuated from here on
    int halfTaps = 0;      // taps on each side of the output instant, in input samples
    int phases = 0;        // rows of the coefficient table
    bool interpolated = false;  // phases between table rows are interpolated
};

ResamplerDesign DesignResampler(int inRate, int outRate);

// Delivers the upstream source at `outRate`; output sample n is the input
// evaluated at time n * inRate / outRate, so the two stay aligned.
class ResamplingSource final : public PcmSource {
public:
    // `kernel` picks the form of the inner product (see resample/inner_product.h).
    ResamplingSource(std::unique_ptr<PcmSource> upstream, int outRate,
                     Kernel kernel = Kernel::Fastest);
    ~ResamplingSource() override;

    PcmFormat format() const override;
    uint64_t totalFrames() const override;
    long read(float* dst, long maxFrames) override;
    std::string error() const override;

    const ResamplerDesign& design() const { return design_; }

private:
    bool fill(int64_t needEnd);
    long produceHeld(float* dst, long maxFrames);
    size_t heldFrames() const;
    void reserve(size_t frames);
    void appendSilence(int64_t frames);
    void appendInterleaved(const float* frames, long count);
    void dropBefore(int64_t frame);

    std::unique_ptr<PcmSource> upstream_;
    int outRate_;
    int channels_;
    ResamplerDesign design_;
    int taps_;  // the row length: the filter's taps and zeros up to a multiple of eight
    void (*innerProduct_)(const float* x, size_t planeStride, const float* h, int taps, int channels, float* out);
    std::vector<float> tableStorage_;
    const float* table_ = nullptr;  // phases (+1 when interpolated) rows of taps_, aligned
    std::vector<int> rowOfPhase_;   // the table row of each exact phase
    // Input frames [bufferStart_, bufferEnd_), each channel a plane of
    // planeCapacity_ frames, so that a row meets contiguous samples.
    std::vector<float> buffer_;
    size_t planeCapacity_ = 0;
    std::vector<float> chunk_;
    std::vector<float> rowSums_;  // the two rows' sums per channel, when interpolating
    int64_t bufferStart_;
    int64_t bufferEnd_ = 0;
    int64_t inputFrames_ = 0;   // real frames read so far
    bool upstreamDone_ = false;
    int64_t base_ = 0;          // floor of the current output instant, in input frames
    int remainder_ = 0;         // its fraction, in units of 1 / upFactor
    std::string error_;
};

// Presents a one-channel source as two identical channels.
class MonoToStereoSource final : public PcmSource {
public:
    explicit MonoToStereoSource(std::unique_ptr<PcmSource> upstream) : upstream_(std::move(upstream)) {}
    PcmFormat format() const override { return PcmFormat{upstream_->format().sampleRate, 2}; }
    uint64_t totalFrames() const override { return upstream_->totalFrames(); }
    long read(float* dst, long maxFrames) override;
    std::string error() const override { return upstream_->error(); }

private:
    std::unique_ptr<PcmSource> upstream_;
};

}  // namespace audio
