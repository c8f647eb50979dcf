// The encoder's frame coding pieces: the subband kernels against their scalar
// references, the scale factor search against its definition, the bit writer
// against a plain reader and the bit allocation against a plain greedy search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "mp2/bit_allocation.h"
#include "mp2/bit_writer.h"
#include "mp2/subband_kernels.h"

namespace audio::mp2 {
namespace {

// Compares the representation, not the value: 0 and -0 differ here although == calls them equal,
// and a NaN matches a NaN of the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Subband blocks of random samples, with the values where rounding and
// clamping decide: exactly 0, -0, +-1 and far beyond, and values on and next
// to the scale factors.
std::vector<float> AwkwardBlocks(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-1.2f, 1.2f);
    std::vector<float> x(static_cast<size_t>(count) * kSubbands);
    for (float& v : x) v = sample(random);
    const float* scf = ScaleFactorTable();
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 1e6f, -1e6f, scf[5], -scf[5],
                             std::nextafter(scf[7], 1.0f), std::nextafter(scf[7], 0.0f)};
    // The step of 7 shares no factor with 32, so the special values move through all subbands
    // rather than staying in a few. The list of 12 starts over at index 84.
    for (size_t i = 0; i < x.size(); i += 7) x[i] = special[(i / 7) % (sizeof special / sizeof special[0])];
    return x;
}

TEST(SubbandKernels, VectorFormsGiveTheScalarBits) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<float> x = AwkwardBlocks(36, seed);
        const SubbandBlock* blocks = reinterpret_cast<const SubbandBlock*>(x.data());
        // A single block, then 12 and 36 blocks; 36 blocks of 32 subbands are the 1152 samples of
        // one Layer II frame.
        for (int count : {1, 12, 36}) {
            float peakFast[kSubbands], peakScalar[kSubbands], energyFast[kSubbands], energyScalar[kSubbands];
            SubbandPeaks(blocks, count, peakFast, Kernel::Fastest);
            SubbandPeaks(blocks, count, peakScalar, Kernel::Scalar);
            SubbandEnergies(blocks, count, energyFast, Kernel::Fastest);
            SubbandEnergies(blocks, count, energyScalar, Kernel::Scalar);
            for (int sb = 0; sb < kSubbands; ++sb) {
                EXPECT_TRUE(SameBits(peakFast[sb], peakScalar[sb])) << "peak, seed " << seed << ", subband " << sb;
                EXPECT_TRUE(SameBits(energyFast[sb], energyScalar[sb])) << "energy, seed " << seed << ", subband " << sb;
            }
        }
        // Every quantiser class in some subband, every scale factor somewhere,
        // and subbands that are not sent (no steps).
        float inverse[kSubbands], half[kSubbands], top[kSubbands];
        // Subbands below kQuantClassCount take the classes in turn, shifted by the seed, so a
        // class meets different subbands from seed to seed. The others get 0 steps, hence half and
        // top of 0, and the range check below then allows them no code but 0.
        for (int sb = 0; sb < kSubbands; ++sb) {
            const int steps = sb < kQuantClassCount ? kQuantClasses[(sb + seed) % kQuantClassCount].steps : 0;
            inverse[sb] = InverseScaleFactorTable()[(sb * 2 + seed) % kScaleFactorCount];
            half[sb] = 0.5f * static_cast<float>(steps);
            top[sb] = steps > 0 ? static_cast<float>(steps - 1) : 0.0f;
        }
        CodeBlock fast[36], scalar[36];
        QuantiseBlocks(blocks, 36, inverse, half, top, fast, Kernel::Fastest);
        QuantiseBlocks(blocks, 36, inverse, half, top, scalar, Kernel::Scalar);
        for (int t = 0; t < 36; ++t)
            for (int sb = 0; sb < kSubbands; ++sb) {
                ASSERT_EQ(fast[t][sb], scalar[t][sb]) << "seed " << seed << ", block " << t << ", subband " << sb;
                // Codes count from 0, so top, which is steps - 1, is the highest one. The check
                // matters for samples far beyond the scale factor, such as 1e6, which have to be
                // clamped.
                ASSERT_GE(scalar[t][sb], 0);
                ASSERT_LE(scalar[t][sb], static_cast<int>(top[sb]));
            }
    }
}

// A sample at -scf, 0 and +scf of its scale factor takes the lowest, the
// middle and the highest code; a NaN takes 0.
TEST(SubbandKernels, QuantisationSpansTheSteps) {
    for (Kernel kernel : {Kernel::Fastest, Kernel::Scalar}) {
        for (int c = 0; c < kQuantClassCount; ++c) {
            const int steps = kQuantClasses[c].steps;
            // Index 9 is used in both tables, so a sample times its inverse comes to -1, 0 or 1
            // but for rounding, whatever the table holds there.
            const float scf = ScaleFactorTable()[9];
            float x[4][kSubbands] = {};
            for (int sb = 0; sb < kSubbands; ++sb) {
                x[0][sb] = -scf;
                x[1][sb] = 0.0f;
                x[2][sb] = scf;
                x[3][sb] = std::numeric_limits<float>::quiet_NaN();
            }
            float inverse[kSubbands], half[kSubbands], top[kSubbands];
            for (int sb = 0; sb < kSubbands; ++sb) {
                inverse[sb] = InverseScaleFactorTable()[9];
                // For 3 steps half is 1.5 and top is 2, and the codes expected for -scf, 0 and
                // +scf are 0, 3 / 2 = 1 and 2.
                half[sb] = 0.5f * static_cast<float>(steps);
                top[sb] = static_cast<float>(steps - 1);
            }
            CodeBlock codes[4];
            QuantiseBlocks(x, 4, inverse, half, top, codes, kernel);
            EXPECT_EQ(codes[0][0], 0) << steps;
            EXPECT_EQ(codes[1][0], steps / 2) << steps;
            EXPECT_EQ(codes[2][0], steps - 1) << steps;
            EXPECT_EQ(codes[3][0], 0) << steps;
        }
    }
}

// The definition: the largest index whose value is not below the amplitude,
// 0 when every value is, the last index for amplitudes at or below the last value.
int ScaleFactorIndexByScan(float amplitude) {
    const float* scf = ScaleFactorTable();
    // The negated comparison also catches a NaN, for which every comparison is false. Written as
    // amplitude <= the last value, it would let a NaN through to the loop, which would return 0.
    if (!(amplitude > scf[kScaleFactorCount - 1])) return kScaleFactorCount - 1;
    int best = 0;
    // Later matches replace earlier ones, so the largest index stays. An amplitude above every
    // value matches nothing and keeps the initial 0.
    for (int i = 0; i < kScaleFactorCount; ++i)
        if (scf[i] >= amplitude) best = i;
    return best;
}

TEST(ScaleFactorIndex, IsTheLargestScaleFactorNotBelowTheAmplitude) {
    const float* scf = ScaleFactorTable();
    std::vector<float> amplitudes = {0.0f, -0.0f, 1e-30f, 1e-7f, 3.0f, 1e30f, std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i < kScaleFactorCount; ++i) {
        amplitudes.push_back(scf[i]);
        // The neighbours of a table value are where an off-by-one search shows: the next float
        // below scf[i] still belongs to i, while the next one above belongs to i - 1, or to 0 when
        // i is 0.
        amplitudes.push_back(std::nextafter(scf[i], 0.0f));
        amplitudes.push_back(std::nextafter(scf[i], 10.0f));
        if (i + 1 < kScaleFactorCount) amplitudes.push_back(0.5f * (scf[i] + scf[i + 1]));
    }
    std::mt19937 random(11);
    // The exponent is what is drawn evenly, so each octave from 2^-22 to 2^2 gets about the same
    // number of amplitudes. Even draws of the amplitude itself would hardly reach the small scale
    // factors.
    std::uniform_real_distribution<float> exponent(-22.0f, 2.0f);
    for (int n = 0; n < 20000; ++n) amplitudes.push_back(std::exp2(exponent(random)));
    for (float a : amplitudes) ASSERT_EQ(ScaleFactorIndex(a), ScaleFactorIndexByScan(a)) << "amplitude " << a;
}

TEST(ScaleFactorIndex, InverseTableIsTheQuotient) {
    for (int i = 0; i < kScaleFactorCount; ++i)
        EXPECT_TRUE(SameBits(InverseScaleFactorTable()[i], 1.0f / ScaleFactorTable()[i])) << i;
}

// Random fields of every width, read back bit by bit; what goes past the end
// of the buffer is dropped and the slack after it is all a store touches.
TEST(BitWriter, WritesFieldsMostSignificantBitFirst) {
    std::mt19937 random(5);
    for (int bytes : {1, 7, 64, 576}) {
        // The 16 bytes after the slack are a guard: they must still hold 0xA5 at the end.
        std::vector<uint8_t> buffer(bytes + BitWriter::kSlack + 16, 0xA5);
        std::vector<std::pair<uint32_t, int>> fields;
        int total = 0;
        {
            // The writer has a block of its own, so it is destroyed before the buffer is read
            // back.
            BitWriter w(buffer.data(), bytes);
            // Writing goes on for at least 70 bits after the buffer is full, more than two fields
            // of the greatest width, so whole fields fall past the end as well as parts of one.
            while (total < bytes * 8 + 70) {
                const int bits = 1 + static_cast<int>(random() % 32);
                // Width 32 is handled apart because shifting a 32-bit 1 by 32 is undefined.
                const uint32_t value = bits == 32 ? static_cast<uint32_t>(random()) : static_cast<uint32_t>(random()) & ((1u << bits) - 1);
                w.put(value, bits);
                fields.push_back({value, bits});
                total += bits;
            }
            // The count includes the bits that were dropped past the end.
            EXPECT_EQ(w.bitsWritten(), total);
        }
        int pos = 0;
        for (const auto& [value, bits] : fields) {
            // Bit 0 of the stream is the top bit of byte 0: position 10 is byte 1, shifted right
            // by 5. Reading stops at the end of the buffer, since later bits were not kept.
            for (int b = bits - 1; b >= 0 && pos < bytes * 8; --b, ++pos) {
                const int bit = (buffer[pos / 8] >> (7 - pos % 8)) & 1;
                ASSERT_EQ(bit, static_cast<int>((value >> b) & 1)) << bytes << " bytes, bit " << pos;
            }
        }
        for (size_t i = bytes + BitWriter::kSlack; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xA5) << i;
    }
}

// The greedy search the allocation must reproduce, step by step: the lowest
// mask-to-noise ratio first until all noise is masked, then the largest noise
// reduction per bit; the first unit of equal ones; a step that does not fit
// takes its unit out.
struct PlainUnit {
    // One thing the search can give bits to: a subband of one channel, or a subband shared by
    // both, marked by ch = -1. value is the allocation index reached so far, where 0 means not
    // sent.
    int sb, ch, value = 0, maxValue;
    float smr, energy, scfPower;
    int scfBits;
};

// Returns the bits used and fills alloc for both channels. Both passes draw on the same budget,
// and each round either raises one unit by a step or retires it, so they end.
int PlainAllocation(const AllocationRequest& r, int bitsAvailable, int alloc[2][kSubbands]) {
    const AllocTable& t = *r.table;
    std::vector<PlainUnit> units;
    for (int sb = 0; sb < t.sbLimit; ++sb) {
        // A field of 4 bits can hold up to 15, and one of 0 bits leaves 0. Values at the top whose
        // class is negative are not usable and are taken off. Value v has its class at v - 1,
        // because 0 needs none.
        int maxValue = (1 << t.allocBits[sb]) - 1;
        while (maxValue > 0 && t.classOf[sb][maxValue - 1] < 0) --maxValue;
        if (sb < r.bound || r.channels == 1) {
            for (int ch = 0; ch < r.channels; ++ch)
                units.push_back({sb, ch, 0, maxValue, r.smr[ch][sb], r.energy[ch][sb], r.scfPower[ch][sb],
                                 ScaleFactorBits(r.scfsi[ch][sb])});
        } else {
            // A shared subband has one allocation for both channels, so it must satisfy the more
            // demanding ratio. Energy and power are summed, and the scale factors of both channels
            // are paid for.
            units.push_back({sb, -1, 0, maxValue, std::max(r.smr[0][sb], r.smr[1][sb]), r.energy[0][sb] + r.energy[1][sb],
                             r.scfPower[0][sb] + r.scfPower[1][sb],
                             ScaleFactorBits(r.scfsi[0][sb]) + ScaleFactorBits(r.scfsi[1][sb])});
        }
    }
    auto snr = [&](const PlainUnit& u, int v) { return v == 0 ? 0.0f : kQuantClasses[t.classOf[u.sb][v - 1]].snrDb; };
    // The price of the next step is the difference in sample bits; leaving 0 also pays once for
    // the scale factors, which a subband that is not sent does without.
    auto cost = [&](const PlainUnit& u) {
        return SampleBits(t, u.sb, u.value + 1) - SampleBits(t, u.sb, u.value) + (u.value == 0 ? u.scfBits : 0);
    };
    // A subband that is not sent loses all its energy, so that is its noise. Otherwise noise falls
    // with the square of the steps: with a scfPower of 0.25, 3 steps give 1 / 9 = 0.111 and 7
    // steps give 1 / 49 = 0.020.
    auto noise = [&](const PlainUnit& u, int v) {
        if (v == 0) return u.energy;
        const float steps = static_cast<float>(kQuantClasses[t.classOf[u.sb][v - 1]].steps);
        return 4.0f * u.scfPower / (steps * steps);
    };
    const size_t n = units.size();
    std::vector<float> mnr(n), gain(n);
    // At value 0 the SNR is 0, which leaves -smr. The 1e30 keeps a unit out of the search, as only
    // ratios below 0 are picked.
    for (size_t i = 0; i < n; ++i) mnr[i] = units[i].maxValue > 0 ? -units[i].smr : 1e30f;
    int used = 0;
    for (;;) {
        int best = -1;
        // The strict comparison keeps the first of equal units, and the start at 0 passes over
        // units whose noise is already masked.
        for (size_t i = 0; i < n; ++i)
            if (mnr[i] < (best < 0 ? 0.0f : mnr[best])) best = static_cast<int>(i);
        if (best < 0) break;
        PlainUnit& u = units[best];
        if (used + cost(u) > bitsAvailable) {
            mnr[best] = 1e30f;
            continue;
        }
        used += cost(u);
        ++u.value;
        mnr[best] = u.value < u.maxValue ? snr(u, u.value) - u.smr : 1e30f;
    }
    // The noise removed per bit by the next step. Units at their maximum and silent ones get -1,
    // which the search below never picks because it asks for more than 0.
    auto gainOf = [&](const PlainUnit& u) {
        if (u.value >= u.maxValue || u.energy <= 0.0f) return -1.0f;
        return (noise(u, u.value) - noise(u, u.value + 1)) / static_cast<float>(cost(u));
    };
    // Gains are worked out afresh for all units, so one retired in the first pass for want of bits
    // competes again here.
    for (size_t i = 0; i < n; ++i) gain[i] = gainOf(units[i]);
    for (;;) {
        int best = -1;
        for (size_t i = 0; i < n; ++i)
            if (gain[i] > (best < 0 ? 0.0f : gain[best])) best = static_cast<int>(i);
        if (best < 0) break;
        PlainUnit& u = units[best];
        if (used + cost(u) > bitsAvailable) {
            // The bits used never shrink and this unit's price stays the same, so a step that does
            // not fit now cannot fit later.
            gain[best] = -1.0f;
            continue;
        }
        used += cost(u);
        ++u.value;
        gain[best] = gainOf(u);
    }
    // Subbands from sbLimit up have no unit, nor has the second channel of a mono frame, so their
    // entries have to be cleared here.
    for (int ch = 0; ch < 2; ++ch)
        for (int sb = 0; sb < kSubbands; ++sb) alloc[ch][sb] = 0;
    for (const PlainUnit& u : units) {
        if (u.ch < 0) alloc[0][u.sb] = alloc[1][u.sb] = u.value;
        else alloc[u.ch][u.sb] = u.value;
    }
    return used;
}

// Random frames at low and high rates, with ties (the same numbers in many
// subbands) and silent subbands; one or two channels, with and without
// shared subbands.
TEST(BitAllocation, FollowsThePlainGreedySearch) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> smr(-20.0f, 60.0f), level(0.0f, 1.0f);
    struct Case {
        int rate, kbpsPerChannel, channels, bound, bits;
    };
    // The budgets run from 60 bits, where hardly a step fits and units are mostly retired, to
    // 4500.
    const Case cases[] = {
        {48000, 96, 2, 27, 4300}, {48000, 96, 2, 27, 1500}, {44100, 96, 2, 30, 4400}, {48000, 32, 2, 4, 1000},
        {48000, 32, 2, 8, 600},   {32000, 48, 1, 12, 800},  {48000, 192, 1, 27, 4500}, {48000, 96, 2, 27, 60},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 40; ++round) {
            AllocationRequest r;
            r.table = &SelectAllocTable(c.rate, c.kbpsPerChannel);
            r.channels = c.channels;
            // The table may have fewer subbands than the bound asks for.
            r.bound = std::min(c.bound, r.table->sbLimit);
            for (int ch = 0; ch < 2; ++ch) {
                for (int sb = 0; sb < kSubbands; ++sb) {
                    // In every third round three of four subbands carry the same numbers, so the
                    // result depends on which of equal units is taken first.
                    const bool tie = round % 3 == 0 && sb % 4 != 0;
                    r.smr[ch][sb] = tie ? 12.0f : smr(random);
                    r.scfsi[ch][sb] = static_cast<int>(random() % 4);
                    // Silent subbands keep their random smr, so the first pass may still give them
                    // bits while the second must not.
                    r.energy[ch][sb] = round % 5 == 1 && sb % 3 == 0 ? 0.0f : tie ? 0.5f : level(random);
                    r.scfPower[ch][sb] = tie ? 0.25f : level(random) * 0.3f;
                }
            }
            int expected[2][kSubbands], actual[2][kSubbands];
            const int bitsExpected = PlainAllocation(r, c.bits, expected);
            // The totals are compared before the single entries, so a different use of the budget
            // is reported first.
            ASSERT_EQ(AllocateBits(r, c.bits, actual), bitsExpected) << c.rate << "/" << c.kbpsPerChannel << " round " << round;
            for (int ch = 0; ch < 2; ++ch)
                for (int sb = 0; sb < kSubbands; ++sb)
                    ASSERT_EQ(actual[ch][sb], expected[ch][sb])
                        << c.rate << "/" << c.kbpsPerChannel << " round " << round << ", channel " << ch << ", subband " << sb;
            EXPECT_LE(bitsExpected, c.bits);
        }
    }
}

}  // namespace
}  // namespace audio::mp2
