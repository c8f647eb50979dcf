#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "resample/inner_product.h"
#include "resample/resampler.h"
#include "tests/test_signals.h"

namespace audio {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A source over samples held in memory.
class VectorSource final : public PcmSource {
public:
    VectorSource(std::vector<float> samples, int rate, int channels)
        : samples_(std::move(samples)), rate_(rate), channels_(channels) {}
    PcmFormat format() const override { return {rate_, channels_}; }
    uint64_t totalFrames() const override { return samples_.size() / channels_; }
    long read(float* dst, long maxFrames) override {
        const size_t left = samples_.size() / channels_ - pos_;
        const size_t n = std::min(left, static_cast<size_t>(maxFrames));
        std::copy(samples_.begin() + pos_ * channels_, samples_.begin() + (pos_ + n) * channels_, dst);
        pos_ += n;
        return static_cast<long>(n);
    }
    std::string error() const override { return {}; }

private:
    std::vector<float> samples_;
    int rate_, channels_;
    size_t pos_ = 0;
};

std::vector<float> Resample(std::vector<float> in, int inRate, int channels, int outRate, uint64_t* declared,
                            Kernel kernel = Kernel::Fastest) {
    ResamplingSource r(std::make_unique<VectorSource>(std::move(in), inRate, channels), outRate, kernel);
    *declared = r.totalFrames();
    std::vector<float> out, chunk(777 * channels);
    for (long got; (got = r.read(chunk.data(), 777)) > 0;) out.insert(out.end(), chunk.begin(), chunk.begin() + got * channels);
    return out;
}

struct Fit {
    double gainDb;      // amplitude of the tone found, relative to the input's
    double phaseError;  // radians, against the input's phase at the same instant
    double residualDb;  // everything else, relative to the tone
};

// Least-squares fit of a sine of known frequency to the middle of a signal.
Fit FitSine(const std::vector<float>& x, int rate, double hz, double amplitude) {
    const size_t n = x.size(), from = n / 4, to = 3 * n / 4;
    double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;
    for (size_t i = from; i < to; ++i) {
        const double w = 2 * kPi * hz * static_cast<double>(i) / rate;
        const double s = std::sin(w), c = std::cos(w);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        xs += x[i] * s;
        xc += x[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det, b = (xc * ss - xs * sc) / det;
    double residual = 0;
    for (size_t i = from; i < to; ++i) {
        const double w = 2 * kPi * hz * static_cast<double>(i) / rate;
        const double e = x[i] - (a * std::sin(w) + b * std::cos(w));
        residual += e * e;
    }
    const double amp = std::hypot(a, b);
    Fit f;
    f.gainDb = 20 * std::log10(amp / amplitude);
    f.phaseError = std::atan2(b, a);
    f.residualDb = 10 * std::log10(residual / (to - from) / (amp * amp / 2));
    return f;
}

struct ToneCase {
    int inRate;
    double hz;
    bool passes;  // in the pass band (else: must be gone)
};

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.inRate << " Hz, tone " << c.hz << " Hz"; }

class ResamplerTones : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ResamplerTones, PassBandFlatStopBandGone) {
    const ToneCase c = GetParam();
    const double amplitude = 0.5;
    const double seconds = 0.5;
    uint64_t declared = 0;
    const std::vector<float> out = Resample(test::Sine(c.inRate, seconds, c.hz, amplitude, 1), c.inRate, 1, 48000, &declared);
    const size_t inFrames = static_cast<size_t>(c.inRate * seconds);
    // Output n stands for the input at n * inRate / 48000: as many as fit before the end.
    const size_t expected = (inFrames * 48000 + c.inRate - 1) / c.inRate;
    EXPECT_EQ(out.size(), expected);
    EXPECT_EQ(declared, expected);
    if (c.passes) {
        const Fit f = FitSine(out, 48000, c.hz, amplitude);
        EXPECT_NEAR(f.gainDb, 0.0, 0.1) << c.inRate << " Hz input, tone " << c.hz;
        EXPECT_NEAR(f.phaseError, 0.0, 1e-3) << "the output must stay aligned with the input";
        EXPECT_LT(f.residualDb, -90.0) << "images and aliases of the tone";
    } else {
        // An input tone above the output's Nyquist frequency must not fold back.
        double energy = 0;
        for (size_t i = out.size() / 4; i < 3 * out.size() / 4; ++i) energy += double(out[i]) * out[i];
        const double levelDb = 10 * std::log10(energy / (out.size() / 2) / (amplitude * amplitude / 2) + 1e-30);
        EXPECT_LT(levelDb, -90.0) << c.inRate << " Hz input, tone " << c.hz;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, ResamplerTones,
                         ::testing::Values(ToneCase{44100, 100, true}, ToneCase{44100, 1000, true},
                                           ToneCase{44100, 10000, true}, ToneCase{44100, 20000, true},
                                           ToneCase{22050, 100, true}, ToneCase{22050, 5000, true},
                                           ToneCase{22050, 9900, true}, ToneCase{96000, 1000, true},
                                           ToneCase{96000, 20000, true}, ToneCase{96000, 24500, false},
                                           ToneCase{96000, 40000, false}, ToneCase{44101, 15000, true},
                                           ToneCase{8000, 3000, true}),
                         [](const ::testing::TestParamInfo<ToneCase>& info) {
                             return "from" + std::to_string(info.param.inRate) + "_tone" +
                                    std::to_string(static_cast<int>(info.param.hz));
                         });

TEST(Resampler, RatiosAreExact) {
    const struct {
        int in, up, down;
        bool interpolated;
    } cases[] = {{44100, 160, 147, false}, {22050, 320, 147, false}, {96000, 1, 2, false},
                 {32000, 3, 2, false}, {44101, 48000, 44101, true}};
    for (const auto& c : cases) {
        const ResamplerDesign d = DesignResampler(c.in, 48000);
        EXPECT_EQ(d.upFactor, c.up) << c.in;
        EXPECT_EQ(d.downFactor, c.down) << c.in;
        EXPECT_EQ(d.interpolated, c.interpolated) << c.in;
        EXPECT_LE(d.passbandHz, 20000.0);
        // Raising the rate from 40 kHz or more, the stop band may begin at the
        // first image of a 20 kHz tone; otherwise at the lower Nyquist frequency.
        const double stopband = c.in < 48000 && c.in >= 40000 ? c.in - 20000.0 : std::min(c.in, 48000) / 2.0;
        EXPECT_LE(d.stopbandHz, stopband) << c.in;
    }
}

TEST(Resampler, StereoChannelsStaySeparate) {
    std::vector<float> in;
    const std::vector<float> left = test::Sine(44100, 0.3, 1000, 0.5, 1), right = test::Sine(44100, 0.3, 3000, 0.25, 1);
    for (size_t i = 0; i < left.size(); ++i) {
        in.push_back(left[i]);
        in.push_back(right[i]);
    }
    uint64_t declared = 0;
    const std::vector<float> out = Resample(in, 44100, 2, 48000, &declared);
    std::vector<float> l, r;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        l.push_back(out[i]);
        r.push_back(out[i + 1]);
    }
    EXPECT_LT(FitSine(l, 48000, 1000, 0.5).residualDb, -90.0);
    EXPECT_LT(FitSine(r, 48000, 3000, 0.25).residualDb, -90.0);
}

// The vector inner product against the scalar reference, over lengths that
// exercise every tail of the unrolled loops, over unaligned addresses and
// over channel counts with and without a plane left over from the pairs.
TEST(ResamplerInnerProduct, MatchesTheScalarFormWithinFloatRounding) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (int channels : {1, 2, 3, 4}) {
        for (int taps : {1, 2, 3, 5, 8, 9, 15, 16, 17, 30, 64, 116, 130, 141}) {
            for (int offset : {0, 1, 3}) {
                const size_t stride = static_cast<size_t>(taps) + 5;
                std::vector<float> x(stride * channels + offset), h(taps + offset);
                for (float& v : x) v = uniform(random);
                for (float& v : h) v = uniform(random) / taps;
                const float* xs = x.data() + offset;
                const float* hs = h.data() + offset;
                float scalar[4], fast[4];
                resample::InnerProductScalar(xs, stride, hs, taps, channels, scalar);
                resample::InnerProduct(xs, stride, hs, taps, channels, fast);
                for (int c = 0; c < channels; ++c) {
                    double exact = 0, magnitude = 0;
                    for (int j = 0; j < taps; ++j) {
                        exact += double(xs[c * stride + j]) * hs[j];
                        magnitude += std::fabs(double(xs[c * stride + j]) * hs[j]);
                    }
                    // The bound each form keeps to the exact sum (see inner_product.h).
                    const double bound = taps * std::ldexp(1.0, -24) * magnitude;
                    const std::string where = std::to_string(channels) + " channels, " + std::to_string(taps) +
                                              " taps, offset " + std::to_string(offset) + ", channel " + std::to_string(c);
                    EXPECT_NEAR(scalar[c], exact, bound) << where;
                    EXPECT_NEAR(fast[c], exact, bound) << where;
                    if (!resample::InnerProductIsVectorized()) EXPECT_EQ(fast[c], scalar[c]) << where;
                }
            }
        }
    }
}

// A whole conversion through the fastest inner product against the same one
// through the scalar reference: the same number of frames, every sample
// within the rounding bound, the difference far below a 16-bit step.
TEST(ResamplerInnerProduct, ConversionsMatchTheScalarReference) {
    const struct {
        int inRate, channels;
    } cases[] = {{44100, 2}, {44100, 1}, {22050, 2}, {96000, 2}, {32000, 1}, {44101, 2}, {8000, 1}, {44100, 3}};
    for (const auto& c : cases) {
        const std::vector<float> in = test::PinkNoise(c.inRate, 0.4, 0.9f, c.channels, 11);
        uint64_t declaredFast = 0, declaredScalar = 0;
        const std::vector<float> fast = Resample(in, c.inRate, c.channels, 48000, &declaredFast);
        const std::vector<float> scalar = Resample(in, c.inRate, c.channels, 48000, &declaredScalar, Kernel::Scalar);
        ASSERT_EQ(fast.size(), scalar.size()) << c.inRate;
        EXPECT_EQ(declaredFast, declaredScalar);
        const int taps = 2 * DesignResampler(c.inRate, 48000).halfTaps;
        // |x| <= 1 and a row's sum of |h| stays below 3 (2.64 at most for
        // these designs): twice the bound of inner_product.h.
        const double bound = 2.0 * taps * std::ldexp(1.0, -24) * 3.0;
        double maxDiff = 0, diffEnergy = 0, energy = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            const double d = double(fast[i]) - scalar[i];
            maxDiff = std::max(maxDiff, std::fabs(d));
            diffEnergy += d * d;
            energy += double(scalar[i]) * scalar[i];
        }
        EXPECT_LE(maxDiff, bound) << c.inRate << " Hz, " << c.channels << " channels";
        EXPECT_LT(10 * std::log10(diffEnergy / energy + 1e-30), -120.0) << c.inRate << " Hz, " << c.channels << " channels";
    }
}

TEST(MonoToStereo, DuplicatesTheChannel) {
    MonoToStereoSource s(std::make_unique<VectorSource>(std::vector<float>{0.1f, -0.2f, 0.3f}, 48000, 1));
    EXPECT_EQ(s.format().channels, 2);
    float out[6];
    ASSERT_EQ(s.read(out, 3), 3);
    const float expected[6] = {0.1f, 0.1f, -0.2f, -0.2f, 0.3f, 0.3f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]);
    EXPECT_EQ(s.read(out, 3), 0);
}

}  // namespace
}  // namespace audio
