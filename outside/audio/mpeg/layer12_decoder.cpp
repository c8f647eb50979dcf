#include "layer12_decoder.h"

#include <cmath>
#include <cstring>

#include "bit_reader.h"

namespace audio {

namespace {

struct ScaleTable {
    float value[64];
    ScaleTable() {
        // Three steps halve the factor: index 0 gives 2.0, index 3 gives 1.0 and index 6 gives
        // 0.5.
        for (int i = 0; i < 63; ++i) value[i] = static_cast<float>(std::pow(2.0, 1.0 - i / 3.0));
        value[63] = 0.0f;  // reserved index
    }
};

const ScaleTable& Scales() {
    static const ScaleTable t;
    return t;
}

// A quantiser: number of levels, whether three samples share one code word,
// and the bits of a sample (or of the shared code word).
struct QuantClass { int levels; bool grouped; int bits; };

// Grouping saves bits where the level count is not near a power of two: three samples of 3 levels
// have 27 combinations and fit 5 bits instead of 6. Likewise 125 fit 7 bits and 729 fit 10.
constexpr QuantClass kClasses[17] = {
    {3, true, 5},      {5, true, 7},      {7, false, 3},     {9, true, 10},
    {15, false, 4},    {31, false, 5},    {63, false, 6},    {127, false, 7},
    {255, false, 8},   {511, false, 9},   {1023, false, 10}, {2047, false, 11},
    {4095, false, 12}, {8191, false, 13}, {16383, false, 14}, {32767, false, 15},
    {65535, false, 16}};

// Allocation rows: bits of the allocation field and the class of each
// allocation value (value 0 = no samples; entries past 2^bits unused).
struct AllocRow { int bits; int8_t cls[16]; };

// The value read from the stream is the index: in this row 2 selects class 2, with 7 levels in 3
// bits, and 15 selects class 16, with 65535 levels in 16 bits.
constexpr AllocRow kRowA0 = {4, {-1, 0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
constexpr AllocRow kRowA1 = {4, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}};
constexpr AllocRow kRowA2 = {3, {-1, 0, 1, 2, 3, 4, 5, 16}};
constexpr AllocRow kRowA3 = {2, {-1, 0, 1, 16}};
constexpr AllocRow kRowC0 = {4, {-1, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
constexpr AllocRow kRowC1 = {3, {-1, 0, 1, 3, 4, 5, 6, 7}};
constexpr AllocRow kRowL0 = {4, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
constexpr AllocRow kRowL1 = {3, {-1, 0, 1, 3, 4, 5, 6, 7}};
constexpr AllocRow kRowL2 = {2, {-1, 0, 1, 3}};

// A table must list at least as many rows as it has subbands, since DecodeLayer2 follows each
// pointer below that count. Table A has 3 + 8 + 8 + 4 + 4 = 27.
struct AllocTable { int subbands; const AllocRow* rows[30]; };

#define R4(x) x, x, x, x
#define R8(x) R4(x), R4(x)
constexpr AllocTable kTableA = {27, {&kRowA0, &kRowA0, &kRowA0, R8(&kRowA1), R8(&kRowA2), R4(&kRowA2),
                                     &kRowA3, &kRowA3, &kRowA3, &kRowA3}};
constexpr AllocTable kTableB = {30, {&kRowA0, &kRowA0, &kRowA0, R8(&kRowA1), R8(&kRowA2), R4(&kRowA2),
                                     R4(&kRowA3), &kRowA3, &kRowA3, &kRowA3}};
constexpr AllocTable kTableC = {8, {&kRowC0, &kRowC0, R4(&kRowC1), &kRowC1, &kRowC1}};
constexpr AllocTable kTableD = {12, {&kRowC0, &kRowC0, R8(&kRowC1), &kRowC1, &kRowC1}};
constexpr AllocTable kTableLsf = {30, {R4(&kRowL0), R4(&kRowL1), &kRowL1, &kRowL1, &kRowL1,
                                       R8(&kRowL2), R8(&kRowL2), &kRowL2, &kRowL2, &kRowL2}};
#undef R4
#undef R8

// Picks the table by sample rate and bit rate per channel. Stereo at 128 kbit/s has 64 per channel
// and takes table A at any MPEG-1 rate; 192 kbit/s at 44100 Hz has 96 and takes table B.
const AllocTable& ChooseAllocTable(const FrameHeader& h, size_t bytes) {
    if (h.lsf()) return kTableLsf;
    int kbps = h.bitrateKbps;
    if (kbps == 0) {
        // Free format: the rate follows from the frame length, rounded (an
        // unpadded frame is a fraction of a byte short of the nominal rate).
        const size_t unpadded = bytes - (h.padding ? 1 : 0);
        // At 44100 Hz, 626 bytes give 192 after rounding. Cutting off instead would give 191,
        // hence 95 per channel in stereo, which misses table B and would misread the whole
        // allocation.
        kbps = static_cast<int>((unpadded * h.sampleRate + 72000) / 144000);
    }
    const int perChannel = kbps / h.channels;
    if ((h.sampleRate == 48000 && perChannel >= 56) || (perChannel >= 56 && perChannel <= 80)) return kTableA;
    if (h.sampleRate != 48000 && perChannel >= 96) return kTableB;
    if (h.sampleRate != 32000 && perChannel <= 48) return kTableC;
    return kTableD;
}

// Maps codes to evenly spaced values around zero: with 3 levels, codes 0, 1 and 2 become -2/3, 0
// and 2/3.
inline float Dequantise(int code, int levels) {
    return static_cast<float>(2 * code - (levels - 1)) / static_cast<float>(levels);
}

// First subband whose samples both channels share. Extensions 0..3 give 4, 8, 12 and 16, capped at
// the limit: with 8 coded subbands, extension 2 gives 8 and nothing is shared. Other modes return
// the limit.
int JointBound(const FrameHeader& h, int limit) {
    if (h.mode != kJointStereo) return limit;
    int bound = (h.modeExtension + 1) * 4;
    return bound < limit ? bound : limit;
}

}  // namespace

// Decodes 12 slots of 32 subbands into pcm, which must hold 384 floats per channel. The synth
// entries belong to the channels in order.
FrameStatus DecodeLayer1(const FrameHeader& h, const uint8_t* frame, size_t bytes, float* pcm,
                         SynthesisFilter synth[2]) {
    const int nch = h.channels;
    // Cleared first so that the early returns below leave silence.
    std::memset(pcm, 0, sizeof(float) * 384 * nch);
    const size_t headerBytes = 4 + (h.crc ? 2 : 0);
    if (bytes < headerBytes) return FrameStatus::BadData;
    BitReader br(frame + headerBytes, bytes - headerBytes);
    const int bound = JointBound(h, 32);

    int alloc[2][32] = {};
    for (int sb = 0; sb < 32; ++sb) {
        // From the bound upwards only one allocation is stored for both channels; it is copied so
        // that later loops can treat the channels alike.
        for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch) alloc[ch][sb] = br.read(4);
        if (sb >= bound) alloc[1][sb] = alloc[0][sb];
    }
    // The reader now stands right after the allocation, so its position is the count of protected
    // bits. Reading scale factors before this check would make the count wrong.
    if (h.crc && !FrameCrcMatches(frame, bytes, br.position())) return FrameStatus::CrcMismatch;
    for (int ch = 0; ch < nch; ++ch)
        for (int sb = 0; sb < 32; ++sb)
            if (alloc[ch][sb] == 15) return FrameStatus::BadData;

    const ScaleTable& st = Scales();
    float scale[2][32] = {};
    for (int sb = 0; sb < 32; ++sb)
        for (int ch = 0; ch < nch; ++ch)
            if (alloc[ch][sb]) scale[ch][sb] = st.value[br.read(6)];

    float sample[2][32];
    for (int s = 0; s < 12; ++s) {
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < nch; ++ch) {
                // The pass for channel 0 has already filled channel 1 here, and a second read
                // would take bits of the next subband.
                if (sb >= bound && ch == 1) break;
                sample[ch][sb] = 0.0f;
                if (sb >= bound && nch == 2) sample[1][sb] = 0.0f;
                if (!alloc[ch][sb]) continue;
                // An allocation of 3 means 4-bit samples with 15 levels; 1 is the smallest that
                // carries samples, with 2 bits.
                const int bits = alloc[ch][sb] + 1;
                const int code = br.read(bits);
                const float f = Dequantise(code, (1 << bits) - 1);
                sample[ch][sb] = f * scale[ch][sb];
                if (sb >= bound && nch == 2) sample[1][sb] = f * scale[1][sb];
            }
        }
        // Checked before synthesis, so zero bits read past the end don't reach the filters in this
        // slot. Slots already written are wiped too, but the filters have run on them.
        if (br.overrun()) {
            std::memset(pcm, 0, sizeof(float) * 384 * nch);
            return FrameStatus::BadData;
        }
        // Interleaves the channels: in stereo, slot 1 of the second channel starts at 1 * 32 * 2 +
        // 1 = 65 and steps by 2.
        for (int ch = 0; ch < nch; ++ch) synth[ch].run(sample[ch], pcm + s * 32 * nch + ch, nch);
    }
    return FrameStatus::Ok;
}

// Decodes 12 groups of three samples per subband into pcm, which must hold 1152 floats per
// channel. Unlike Layer I, the allocation field's width and meaning depend on the subband and the
// chosen table.
FrameStatus DecodeLayer2(const FrameHeader& h, const uint8_t* frame, size_t bytes, float* pcm,
                         SynthesisFilter synth[2]) {
    const int nch = h.channels;
    std::memset(pcm, 0, sizeof(float) * 1152 * nch);
    const size_t headerBytes = 4 + (h.crc ? 2 : 0);
    if (bytes < headerBytes) return FrameStatus::BadData;
    BitReader br(frame + headerBytes, bytes - headerBytes);
    const AllocTable& table = ChooseAllocTable(h, bytes);
    const int limit = table.subbands;
    const int bound = JointBound(h, limit);

    const QuantClass* cls[2][32] = {};
    for (int sb = 0; sb < limit; ++sb) {
        const AllocRow& row = *table.rows[sb];
        for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch) {
            int a = br.read(row.bits);
            // Value 0 must be caught before the lookup, because its class entry is -1. A null
            // class then means no samples, no selector and no scale factors.
            cls[ch][sb] = a ? &kClasses[row.cls[a]] : nullptr;
        }
        if (sb >= bound) cls[1][sb] = cls[0][sb];
    }
    // The selectors follow all the allocations and are stored per channel, even where the samples
    // are shared.
    int scfsi[2][32] = {};
    for (int sb = 0; sb < limit; ++sb)
        for (int ch = 0; ch < nch; ++ch)
            if (cls[ch][sb]) scfsi[ch][sb] = br.read(2);
    // Here the protected bits cover the allocation and the selectors, but not the scale factors.
    if (h.crc && !FrameCrcMatches(frame, bytes, br.position())) return FrameStatus::CrcMismatch;

    const ScaleTable& st = Scales();
    float scale[2][32][3] = {};
    for (int sb = 0; sb < limit; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (!cls[ch][sb]) continue;
            float* s = scale[ch][sb];
            // The selector tells which of the three parts of the frame share a factor: 0 stores
            // three, 1 shares the first two, 2 uses one throughout and 3 shares the last two.
            switch (scfsi[ch][sb]) {
                case 0: s[0] = st.value[br.read(6)]; s[1] = st.value[br.read(6)]; s[2] = st.value[br.read(6)]; break;
                case 1: s[0] = s[1] = st.value[br.read(6)]; s[2] = st.value[br.read(6)]; break;
                case 2: s[0] = s[1] = s[2] = st.value[br.read(6)]; break;
                default: s[0] = st.value[br.read(6)]; s[1] = s[2] = st.value[br.read(6)]; break;
            }
        }
    }

    float sample[2][3][32];
    for (int gr = 0; gr < 12; ++gr) {
        // Four groups make one part: groups 0..3 use the first scale factor, 4..7 the second and
        // 8..11 the third.
        const int part = gr >> 2;
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < nch; ++ch) {
                if (sb >= bound && ch == 1) break;
                float f[3] = {0.0f, 0.0f, 0.0f};
                // Subbands above the table's limit have no class and read no bits, but still get
                // zeros because the filter input is 32 wide.
                const QuantClass* q = sb < limit ? cls[ch][sb] : nullptr;
                if (q) {
                    if (q->grouped) {
                        // The shared code holds three digits in base levels, the first sample
                        // lowest: with 3 levels, code 14 unpacks to 2, 1, 1 and so to 2/3, 0, 0.
                        int code = br.read(q->bits);
                        for (int k = 0; k < 3; ++k) {
                            f[k] = Dequantise(code % q->levels, q->levels);
                            code /= q->levels;
                        }
                    } else {
                        for (int k = 0; k < 3; ++k) f[k] = Dequantise(br.read(q->bits), q->levels);
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    sample[ch][k][sb] = f[k] * scale[ch][sb][part];
                    // Shared samples take the second channel's own factor, which keeps the level
                    // difference between the channels.
                    if (sb >= bound && nch == 2) sample[1][k][sb] = f[k] * scale[1][sb][part];
                }
            }
        }
        // One bad group silences the whole frame, including the groups already synthesised.
        if (br.overrun()) {
            std::memset(pcm, 0, sizeof(float) * 1152 * nch);
            return FrameStatus::BadData;
        }
        for (int ch = 0; ch < nch; ++ch)
            for (int k = 0; k < 3; ++k)
                synth[ch].run(sample[ch][k], pcm + (gr * 3 + k) * 32 * nch + ch, nch);
    }
    return FrameStatus::Ok;
}

}  // namespace audio
