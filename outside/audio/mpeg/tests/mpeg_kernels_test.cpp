// The decoder's signal kernels: the fast forms against their scalar
// references, and the bit reader's word reads against bit-by-bit reading.
// Needs no outside program, so it also runs in the i686 build under Wine,
// where the vector forms are the shipped ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bit_reader.h"
#include "layer3_hybrid.h"
#include "synthesis.h"

namespace audio {
namespace {

// ---- hybrid filter ----

struct Granule {
    int blockType;
    int longSubbands;  // mixed blocks: the long subbands below the short ones
    int subbands;      // subbands holding lines; the rest only flush the overlap
};

struct HybridCase {
    const char* name;
    std::vector<Granule> granules;  // run in order, the overlap carried along
};

// Each granule's 18 x 32 outputs of a run of granules.
std::vector<float> RunHybrid(const HybridCase& c, Kernel kernel) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> line(-1.0f, 1.0f);
    float overlap[32][18] = {};
    std::vector<float> all;
    for (const Granule& g : c.granules) {
        float xr[576];
        for (float& x : xr) x = line(random);
        float out[18][32];
        l3::HybridFilter(xr, g.subbands, g.blockType, g.longSubbands, overlap, out, kernel);
        all.insert(all.end(), &out[0][0], &out[0][0] + 18 * 32);
    }
    return all;
}

// The folded IMDCT (an 18- or 6-point DCT-IV, then the window) against the
// direct cosine product. Both round at float precision; with lines of at most
// 1 an output sums 18 products (plus the overlap's 18), and the two orders of
// rounding stay within a few 1e-6 of each other. A wrong cosine, sign, window
// tap or output index errs by the order of the outputs themselves (about 1).
TEST(Layer3Hybrid, FoldedFormMatchesTheDirectProductForEveryBlockType) {
    const HybridCase cases[] = {
        {"normal", {{0, 0, 32}, {0, 0, 32}, {0, 0, 32}}},
        {"start, short, stop", {{0, 0, 32}, {1, 0, 32}, {2, 0, 32}, {2, 0, 32}, {3, 0, 32}, {0, 0, 32}}},
        {"mixed", {{1, 0, 32}, {2, 2, 32}, {2, 2, 32}, {3, 0, 32}}},
        {"short bands partly empty", {{2, 0, 9}, {2, 0, 32}, {2, 2, 5}, {2, 0, 1}}},
        {"long bands partly empty", {{0, 0, 21}, {0, 0, 3}, {3, 0, 0}, {0, 0, 32}}},
    };
    for (const HybridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> fast = RunHybrid(c, Kernel::Fastest);
        const std::vector<float> direct = RunHybrid(c, Kernel::Scalar);
        ASSERT_EQ(fast.size(), direct.size());
        double worst = 0, energy = 0;
        size_t at = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            const double d = std::fabs(double(fast[i]) - direct[i]);
            if (d > worst) { worst = d; at = i; }
            energy += double(direct[i]) * direct[i];
        }
        EXPECT_LT(worst, 1e-5) << "granule " << at / 576 << ", t " << at % 576 / 32 << ", subband " << at % 32
                               << ": " << fast[at] << " against " << direct[at];
        EXPECT_GT(energy, 1.0);  // the comparison saw a real signal
    }
}

// ---- synthesis filter ----

// The vector windowing does each output's operations in the scalar order:
// the same bits, over enough blocks to wrap the ring several times, at both
// output strides.
TEST(SynthesisFilter, VectorFormGivesTheScalarReferenceExactly) {
    for (int stride : {1, 2}) {
        SynthesisFilter fast(Kernel::Fastest), scalar(Kernel::Scalar);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        std::vector<float> a(32 * stride), b(32 * stride);
        for (int block = 0; block < 60; ++block) {
            float s[32];
            for (float& x : s) x = sample(random);
            fast.run(s, a.data(), stride);
            scalar.run(s, b.data(), stride);
            for (int j = 0; j < 32; ++j)
                ASSERT_EQ(0, std::memcmp(&a[j * stride], &b[j * stride], sizeof(float)))
                    << "stride " << stride << ", block " << block << ", sample " << j << ": " << a[j * stride]
                    << " against " << b[j * stride];
        }
    }
}

// ---- bit reader ----

// Bit p of the range, zero past its end.
uint32_t BitAt(const std::vector<uint8_t>& d, size_t p) {
    return p / 8 < d.size() ? (d[p / 8] >> (7 - p % 8)) & 1 : 0;
}

// Every width at every position, up to and past the end: the word reads give
// the bits one at a time would, and zeros past the end without reading there.
TEST(BitReader, ReadsAtEveryPositionAndWidthAsBitByBit) {
    std::mt19937 random(7);
    for (size_t bytes : {0, 1, 3, 4, 5, 9, 16}) {
        // The range sits at the end of its own allocation, so that a read
        // past it shows up under the address sanitizer.
        std::vector<uint8_t> data(bytes);
        for (uint8_t& b : data) b = static_cast<uint8_t>(random());
        for (size_t pos = 0; pos <= bytes * 8 + 40; ++pos) {
            for (int n = 0; n <= 32; ++n) {
                BitReader br(data.data(), bytes);
                br.seek(pos);
                uint32_t want = 0;
                for (int k = 0; k < n; ++k) want = (want << 1) | BitAt(data, pos + k);
                ASSERT_EQ(want, br.peek(n)) << bytes << " bytes, position " << pos << ", width " << n;
                ASSERT_EQ(want, br.read(n));
                EXPECT_EQ(pos + n > bytes * 8, br.overrun());
            }
        }
    }
}

}  // namespace
}  // namespace audio
