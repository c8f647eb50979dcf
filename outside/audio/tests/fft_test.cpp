#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "mp2/fft.h"

namespace audio::mp2 {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Signal {
    std::vector<float> re, im;
};

Signal Random(int n, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    Signal s{std::vector<float>(n), std::vector<float>(n)};
    for (int i = 0; i < n; ++i) {
        s.re[i] = uniform(random);
        s.im[i] = uniform(random);
    }
    return s;
}

// Sizes below, at and above the first stage the vector form takes.
const int kSizes[] = {2, 4, 8, 16, 64, 1024};

// The scalar reference against the definition, in double.
TEST(Fft, ScalarReferenceMatchesTheDefinition) {
    for (int n : kSizes) {
        const Signal in = Random(n, 17);
        Signal out = in;
        Fft(n, Kernel::Scalar).forward(out.re.data(), out.im.data());
        double worst = 0;
        for (int k = 0; k < n; ++k) {
            double re = 0, im = 0;
            for (int t = 0; t < n; ++t) {
                const double a = -2 * kPi * double(k) * t / n;
                re += in.re[t] * std::cos(a) - in.im[t] * std::sin(a);
                im += in.re[t] * std::sin(a) + in.im[t] * std::cos(a);
            }
            worst = std::max(worst, std::hypot(out.re[k] - re, out.im[k] - im));
        }
        // Rounding grows with log2(n) stages over values up to about sqrt(n).
        EXPECT_LT(worst, 1e-5 * std::sqrt(double(n)) * std::log2(double(n) + 1)) << n << " points";
    }
}

// Each butterfly of the vector form is the scalar one's float operations in
// its order: the same bits.
TEST(Fft, VectorFormGivesTheScalarReferenceExactly) {
    for (int n : kSizes) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            Signal fast = Random(n, seed), scalar = fast;
            Fft(n).forward(fast.re.data(), fast.im.data());
            Fft(n, Kernel::Scalar).forward(scalar.re.data(), scalar.im.data());
            EXPECT_EQ(std::memcmp(fast.re.data(), scalar.re.data(), n * sizeof(float)), 0) << n << " points";
            EXPECT_EQ(std::memcmp(fast.im.data(), scalar.im.data(), n * sizeof(float)), 0) << n << " points";
        }
    }
}

}  // namespace
}  // namespace audio::mp2
