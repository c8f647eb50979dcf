#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "mp2/filterbank.h"
#include "tests/test_signals.h"

namespace audio::mp2 {
namespace {

// Subband samples of a mono signal, 32 per block.
std::vector<float> Analyse(const std::vector<float>& in, Kernel kernel) {
    AnalysisFilterbank bank(kernel);
    std::vector<float> out(in.size() / 32 * 32);
    for (size_t b = 0; b + 32 <= in.size(); b += 32) bank.process(in.data() + b, out.data() + b);
    return out;
}

// Long enough to pass the history's wrap several times; loud white noise and
// pink noise, so every window tap and matrix entry counts.
std::vector<float> TestSignal() {
    std::vector<float> x = test::PinkNoise(48000, 0.5, 0.8f, 1, 5);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    for (int i = 0; i < 32 * 200; ++i) x.push_back(white(random));
    return x;
}

// The vector form does each output's float operations in the scalar form's
// order: the same bits, not merely close.
TEST(AnalysisFilterbank, VectorFormGivesTheScalarReferenceExactly) {
    const std::vector<float> x = TestSignal();
    const std::vector<float> fast = Analyse(x, Kernel::Fastest);
    const std::vector<float> scalar = Analyse(x, Kernel::Scalar);
    ASSERT_EQ(fast.size(), scalar.size());
    size_t differing = 0, first = fast.size();
    for (size_t i = 0; i < fast.size(); ++i) {
        if (std::memcmp(&fast[i], &scalar[i], sizeof(float)) != 0) {
            if (differing++ == 0) first = i;
        }
    }
    EXPECT_EQ(differing, 0u) << "first at block " << first / 32 << ", subband " << first % 32 << ": " << fast[first]
                             << " against " << scalar[first];
}

// A tone at the middle of a subband comes out of that subband only.
TEST(AnalysisFilterbank, ToneAtASubbandsCentreStaysInIt) {
    for (Kernel kernel : {Kernel::Scalar, Kernel::Fastest}) {
        for (int band : {0, 1, 7, 16, 30, 31}) {
            const double hz = (band + 0.5) * 48000 / 64.0;
            const std::vector<float> out = Analyse(test::Sine(48000, 0.2, hz, 0.5f, 1), kernel);
            double energy[32] = {}, total = 0;
            for (size_t i = 32 * 32; i < out.size(); ++i) energy[i % 32] += double(out[i]) * out[i];
            for (double e : energy) total += e;
            const char* name = kernel == Kernel::Scalar ? "scalar" : "fastest";
            ASSERT_GT(total, 0.0) << name << ", band " << band;
            EXPECT_GT(energy[band] / total, 0.9999) << name << ", band " << band;
            // Unity gain: a sine of amplitude a gives subband samples of RMS a / sqrt(2).
            const double rms = std::sqrt(energy[band] / ((out.size() - 32 * 32) / 32));
            EXPECT_NEAR(20 * std::log10(rms / (0.5 / std::sqrt(2.0))), 0.0, 0.1) << name << ", band " << band;
        }
    }
}

}  // namespace
}  // namespace audio::mp2
