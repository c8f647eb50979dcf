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

// Each granule's 32 x 20 outputs of a run of granules.
std::vector<float> RunHybrid(const HybridCase& c, Kernel kernel) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> line(-1.0f, 1.0f);
    float overlap[32][l3::kSubbandColumn] = {};
    std::vector<float> all;
    for (const Granule& g : c.granules) {
        float xr[576];
        for (float& x : xr) x = line(random);
        // Every other subband ends in zero lines (down to all of them), as
        // the upper lines of coded subbands often do.
        for (int sb = 0; sb < 32; sb += 2)
            for (int j = static_cast<int>(random() % 19); j < 18; ++j) xr[18 * sb + j] = 0.0f;
        float out[32][l3::kSubbandColumn];
        l3::HybridFilter(xr, g.subbands, g.blockType, g.longSubbands, overlap, out, kernel);
        all.insert(all.end(), &out[0][0], &out[0][0] + 32 * l3::kSubbandColumn);
    }
    return all;
}

// The vector IMDCT accumulates four outputs a lane in the scalar form's
// order: the same bits for every block type, the padding slots zero.
TEST(Layer3Hybrid, VectorFormGivesTheScalarReferenceExactly) {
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
        const std::vector<float> scalar = RunHybrid(c, Kernel::Scalar);
        ASSERT_EQ(fast.size(), scalar.size());
        double energy = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            const size_t granule = i / (32 * l3::kSubbandColumn), sb = i / l3::kSubbandColumn % 32,
                         t = i % l3::kSubbandColumn;
            ASSERT_EQ(0, std::memcmp(&fast[i], &scalar[i], sizeof(float)))
                << "granule " << granule << ", subband " << sb << ", t " << t << ": " << fast[i] << " against "
                << scalar[i];
            if (t >= size_t(l3::kSubbandSlots)) {
                ASSERT_EQ(0.0f, fast[i]) << "padding of subband " << sb;
            }
            energy += double(scalar[i]) * scalar[i];
        }
        EXPECT_GT(energy, 1.0);  // the comparison saw a real signal
    }
}

// ---- synthesis filter ----

// The vector DCT (four blocks a lane) and windowing do each output's
// operations in the scalar order: the same bits, over enough blocks to wrap
// the ring several times, at both output strides, one block at a time or
// from columns (also a count of blocks that is no multiple of four).
TEST(SynthesisFilter, VectorFormGivesTheScalarReferenceExactly) {
    for (bool columns : {false, true}) {
        for (int stride : {1, 2}) {
            SCOPED_TRACE(std::string(columns ? "columns" : "blocks") + ", stride " + std::to_string(stride));
            SynthesisFilter fast(Kernel::Fastest), scalar(Kernel::Scalar);
            std::mt19937 random(5);
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            constexpr int kBlocks = 18, kColumn = 20;
            std::vector<float> a(32 * stride * kBlocks), b(a.size());
            for (int round = 0; round < 4; ++round) {
                std::vector<float> in(32 * kColumn);  // in[k * kColumn + block]
                for (float& x : in) x = sample(random);
                if (columns) {
                    fast.runColumns(in.data(), kColumn, kBlocks, a.data(), stride);
                    scalar.runColumns(in.data(), kColumn, kBlocks, b.data(), stride);
                } else {
                    for (int blk = 0; blk < kBlocks; ++blk) {
                        float s[32];
                        for (int k = 0; k < 32; ++k) s[k] = in[k * kColumn + blk];
                        fast.run(s, a.data() + 32 * stride * blk, stride);
                        scalar.run(s, b.data() + 32 * stride * blk, stride);
                    }
                }
                for (int blk = 0; blk < kBlocks; ++blk)
                    for (int j = 0; j < 32; ++j) {
                        const size_t at = size_t(32 * stride * blk + j * stride);
                        ASSERT_EQ(0, std::memcmp(&a[at], &b[at], sizeof(float)))
                            << "round " << round << ", block " << blk << ", sample " << j << ": " << a[at]
                            << " against " << b[at];
                    }
            }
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
