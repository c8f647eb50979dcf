/*
 * Turns one Layer III frame into interleaved float samples, one granule of 576 lines per channel
 * at a time. decode() parses the side information, appends the frame's main data to the bytes kept
 * from earlier frames, and reads scale factors and Huffman codes from that joined buffer. Each
 * granule then passes through requantisation, joint stereo, short-block reordering, alias
 * reduction, the hybrid filter and the synthesis filter, and that order matters because the stereo
 * step relies on the stream's own line order. The reservoir, the overlap buffers and the caller's
 * synthesis filters carry state between frames, so frames must be decoded in stream order, with
 * reset() at a discontinuity.
 */
#include "layer3_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bit_reader.h"
#include "layer3_huffman.h"
#include "layer3_hybrid.h"
#include "layer3_tables.h"

namespace audio {

namespace {

using l3::kBands;

struct GranuleInfo {
    int part23Length = 0;
    // Counts pairs of lines, not lines, so 288 already fills a granule of 576.
    int bigValues = 0;
    int globalGain = 0;
    int scalefacCompress = 0;
    bool windowSwitching = false;
    int blockType = 0;
    bool mixed = false;
    int tableSelect[3] = {};
    int subblockGain[3] = {};
    // Stored as one less than the number of long bands in the region; DecodeSpectrum adds the one
    // back.
    int region0Count = 0;
    int region1Count = 0;
    bool preflag = false;
    int scalefacScale = 0;
    int count1Table = 0;
};

struct SideInfo {
    int mainDataBegin = 0;
    // Per channel and group of long bands: 1 makes the second granule reuse the first granule's
    // factors instead of reading its own.
    int scfsi[2][4] = {};
    GranuleInfo gr[2][2];
};

// Factors by long band (l) and by short band and window (s). On the right channel of an
// intensity-coded frame the same values serve as stereo positions.
struct ScaleFactors {
    uint8_t l[22] = {};
    uint8_t s[13][3] = {};
    // Highest value of each factor's bit field: an intensity position equal
    // to it means "not intensity coded" (MPEG-2 scheme).
    uint8_t maxL[22] = {};
    uint8_t maxS[13][3] = {};
};

struct Constants {
    // Indexed by magnitude: the largest is 15 plus a 13-bit escape, 15 + 8191 = 8206, hence 8207
    // entries.
    float pow43[8207];
    float gainFraction[4];
    float aliasCs[8], aliasCa[8];
    float isRatioL[7], isRatioR[7];
    float lsfIs[2][32][2];  // [intensity_scale][position][left, right]
    // The four values of a quadruple code by its bits and the next four
    // stream bits (its signs, one per non-zero value in order), and how
    // many of those bits it takes.
    float quadValues[16][16][4];
    uint8_t quadSigns[16];

    Constants() {
        for (int i = 0; i < 8207; ++i) pow43[i] = static_cast<float>(std::pow(double(i), 4.0 / 3.0));
        for (int i = 0; i < 4; ++i) gainFraction[i] = static_cast<float>(std::pow(2.0, i / 4.0));
        const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
        for (int i = 0; i < 8; ++i) {
            double d = std::sqrt(1.0 + c[i] * c[i]);
            aliasCs[i] = static_cast<float>(1.0 / d);
            aliasCa[i] = static_cast<float>(c[i] / d);
        }
        // Splits one signal by tan(p * 15 degrees): p = 3 gives t = 1 and 0.5 to each side. At p =
        // 6 the tangent has its pole, so the limit, everything to the left, is written directly.
        for (int p = 0; p < 7; ++p) {
            if (p == 6) {
                isRatioL[p] = 1.0f;
                isRatioR[p] = 0.0f;
            } else {
                double t = std::tan(p * M_PI / 12);
                isRatioL[p] = static_cast<float>(t / (1 + t));
                isRatioR[p] = static_cast<float>(1 / (1 + t));
            }
        }
        // For example q = 1010 binary with s = 01xx gives 1, 0, -1, 0: the first non-zero value
        // takes the first sign bit, the third value takes the second, and quadSigns becomes 2. The
        // remaining bits of s belong to the next code and do not affect the result.
        for (int q = 0; q < 16; ++q) {
            quadSigns[q] = 0;
            for (int s = 0; s < 16; ++s) {
                int next = 0;
                for (int p = 0; p < 4; ++p) {
                    float v = 0.0f;
                    if (q & (8 >> p)) v = (s & (8 >> next++)) ? -1.0f : 1.0f;
                    quadValues[q][s][p] = v;
                }
                quadSigns[q] = static_cast<uint8_t>(next);
            }
        }
        // Odd positions attenuate the left channel and even ones the right, so one side always
        // stays at 1. With sc = 1, position 3 gives left = sqrt(0.5)^2 = 0.5 and right = 1.
        for (int sc = 0; sc < 2; ++sc) {
            double io = sc ? std::sqrt(0.5) : std::pow(0.5, 0.25);
            for (int p = 0; p < 32; ++p) {
                double l = 1, r = 1;
                if (p & 1) l = std::pow(io, (p + 1) / 2);
                else r = std::pow(io, p / 2);
                lsfIs[sc][p][0] = static_cast<float>(l);
                lsfIs[sc][p][1] = static_cast<float>(r);
            }
        }
    }

    // 2^(e/4): the power of two built in a float's exponent bits (the
    // product is then exact, as ldexp's); ldexp only where that power is
    // not a normal float.
    float gain(int e) const {
        // The shift rounds down and e & 3 is the matching non-negative remainder, so negative
        // exponents work too: e = -5 gives p = -2 and remainder 3, that is 2^-2 * 2^0.75 =
        // 2^-1.25.
        const int p = e >> 2;
        if (p < -126 || p > 127) return std::ldexp(gainFraction[e & 3], p);
        const uint32_t bits = static_cast<uint32_t>(p + 127) << 23;
        float scale;
        std::memcpy(&scale, &bits, sizeof(scale));
        return gainFraction[e & 3] * scale;
    }
};

// The tables are built on the first call and shared, read-only, by all decoders.
const Constants& K() {
    static const Constants k;
    return k;
}

// v with its sign bit flipped where sign (0 or 0x80000000) is set.
inline float WithSign(float v, uint32_t sign) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    bits ^= sign;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

// Fills si from the fixed-layout side information and returns false on values the later stages
// cannot use. A false return leaves the remaining granules at their defaults, so si must not be
// decoded from then.
bool ReadSideInfo(BitReader& br, const FrameHeader& h, SideInfo* si) {
    const bool mpeg1 = !h.lsf();
    const int nch = h.channels;
    // A distance in bytes back from this frame's main data: at most 511 with 9 bits or 255 with 8,
    // which the 512 bytes kept between frames cover.
    si->mainDataBegin = br.read(mpeg1 ? 9 : 8);
    br.skip(mpeg1 ? (nch == 1 ? 5 : 3) : (nch == 1 ? 1 : 2));
    if (mpeg1)
        for (int ch = 0; ch < nch; ++ch)
            for (int b = 0; b < 4; ++b) si->scfsi[ch][b] = br.read(1);
    const int granules = mpeg1 ? 2 : 1;
    for (int gr = 0; gr < granules; ++gr) {
        for (int ch = 0; ch < nch; ++ch) {
            GranuleInfo& g = si->gr[gr][ch];
            g.part23Length = br.read(12);
            g.bigValues = br.read(9);
            g.globalGain = br.read(8);
            g.scalefacCompress = br.read(mpeg1 ? 4 : 9);
            // Both branches below consume 22 bits (2+1+10+9 or 15+4+3), so the fields after them
            // sit at the same place either way.
            g.windowSwitching = br.readBit();
            if (g.windowSwitching) {
                g.blockType = br.read(2);
                g.mixed = br.readBit();
                g.tableSelect[0] = br.read(5);
                g.tableSelect[1] = br.read(5);
                g.tableSelect[2] = 0;
                for (int w = 0; w < 3; ++w) g.subblockGain[w] = br.read(3);
                if (g.blockType == 0) return false;  // forbidden with window switching
                g.region0Count = (g.blockType == 2 && !g.mixed) ? 8 : 7;
                g.region1Count = 20 - g.region0Count;
            } else {
                g.blockType = 0;
                g.mixed = false;
                for (int r = 0; r < 3; ++r) g.tableSelect[r] = br.read(5);
                g.region0Count = br.read(4);
                g.region1Count = br.read(3);
            }
            // The MPEG-2 layout has no such bit; there ReadScaleFactorsLsf derives the flag from
            // scalefacCompress.
            g.preflag = mpeg1 ? br.readBit() : false;
            g.scalefacScale = br.read(1);
            g.count1Table = br.read(1);
            // Twice this value is the number of lines coded in pairs, and a granule has only 576.
            if (g.bigValues > 288) return false;
        }
    }
    return true;
}

// Long bands that a mixed block codes as long blocks.
int MixedLongBands(const FrameHeader& h) { return h.lsf() ? 6 : 8; }

// Reads the factors of one channel in the MPEG-1 layout, where scalefacCompress selects two field
// widths: one for the lower bands and one for the upper. previous must be the same channel's first
// granule, already read; it is consulted only when gr is 1.
void ReadScaleFactorsMpeg1(BitReader& br, const GranuleInfo& g, const int scfsi[4], int gr,
                           const ScaleFactors& previous, ScaleFactors* sf) {
    const int slen1 = l3::kSlen1[g.scalefacCompress];
    const int slen2 = l3::kSlen2[g.scalefacCompress];
    if (g.windowSwitching && g.blockType == 2) {
        int firstShort = 0;
        if (g.mixed) {
            for (int sfb = 0; sfb < 8; ++sfb) sf->l[sfb] = br.read(slen1);
            // A mixed block's eight long bands cover the same lines as short bands 0 to 2, so the
            // short factors start at band 3.
            firstShort = 3;
        }
        for (int sfb = firstShort; sfb < 12; ++sfb)
            for (int w = 0; w < 3; ++w) sf->s[sfb][w] = br.read(sfb < 6 ? slen1 : slen2);
        // The top short band has no factor in the stream; JointStereo borrows band 11's position
        // for it.
        for (int w = 0; w < 3; ++w) sf->s[12][w] = 0;
    } else {
        static const int kGroupStart[5] = {0, 6, 11, 16, 21};
        for (int group = 0; group < 4; ++group) {
            const int bits = group < 2 ? slen1 : slen2;
            // The reuse flag works per group, and a reused group takes no bits from the stream.
            for (int sfb = kGroupStart[group]; sfb < kGroupStart[group + 1]; ++sfb)
                sf->l[sfb] = (gr == 1 && scfsi[group]) ? previous.l[sfb] : br.read(bits);
        }
        // The last long band has no transmitted factor either and is scaled by the global gain
        // alone.
        sf->l[21] = 0;
    }
    // In MPEG-1 the position 7 means "not intensity coded" whatever the field width, so the marker
    // is constant here.
    std::memset(sf->maxL, 7, sizeof(sf->maxL));
    std::memset(sf->maxS, 7, sizeof(sf->maxS));
}

// Unpacks scalefacCompress into four field widths and a partition table, then reads the factors
// partition by partition. Overwrites all of sf and sets *preflag, which this layout implies rather
// than transmits.
void ReadScaleFactorsLsf(BitReader& br, const GranuleInfo& g, bool intensityRight, ScaleFactors* sf,
                         bool* preflag) {
    int slen[4] = {};
    int table = 0;
    int sfc = g.scalefacCompress;
    *preflag = false;
    if (!intensityRight) {
        // For example sfc = 100: 100 >> 4 = 6 gives widths 6 / 5 = 1 and 6 % 5 = 1, and the low
        // four bits, 4, give 1 and 0.
        if (sfc < 400) {
            slen[0] = (sfc >> 4) / 5; slen[1] = (sfc >> 4) % 5; slen[2] = (sfc & 15) >> 2; slen[3] = sfc & 3;
            table = 0;
        } else if (sfc < 500) {
            sfc -= 400;
            slen[0] = (sfc >> 2) / 5; slen[1] = (sfc >> 2) % 5; slen[2] = sfc & 3;
            table = 1;
        } else {
            sfc -= 500;
            slen[0] = sfc / 3; slen[1] = sfc % 3;
            table = 2;
            *preflag = true;
        }
    } else {
        // The low bit is the intensity scale, which JointStereo picks up from the same field; only
        // the rest describes the widths. sfc = 201 becomes 100 and gives 2, 4 and 4.
        sfc >>= 1;
        if (sfc < 180) {
            slen[0] = sfc / 36; slen[1] = (sfc % 36) / 6; slen[2] = (sfc % 36) % 6;
            table = 3;
        } else if (sfc < 244) {
            sfc -= 180;
            slen[0] = (sfc % 64) >> 4; slen[1] = (sfc % 16) >> 2; slen[2] = sfc % 4;
            table = 4;
        } else {
            sfc -= 244;
            slen[0] = sfc / 3; slen[1] = sfc % 3;
            table = 5;
        }
    }
    const int kind = (g.windowSwitching && g.blockType == 2) ? (g.mixed ? 2 : 1) : 0;
    // Bands that get no factor below keep value 0 and maximum 0; the two being equal, JointStereo
    // treats them as not intensity coded.
    std::memset(sf, 0, sizeof(*sf));
    int n = 0;
    for (int part = 0; part < 4; ++part) {
        const int count = l3::kLsfPartitions[table][kind][part];
        const int bits = slen[part];
        // The all-ones value of this partition's width, kept beside each factor because the width
        // differs between partitions.
        const uint8_t maxValue = static_cast<uint8_t>((1 << bits) - 1);
        for (int k = 0; k < count; ++k, ++n) {
            const uint8_t v = static_cast<uint8_t>(br.read(bits));
            if (kind == 0) {
                if (n < 22) { sf->l[n] = v; sf->maxL[n] = maxValue; }
            } else {
                int m = n;
                if (kind == 2) {
                    if (m < 6) { sf->l[m] = v; sf->maxL[m] = maxValue; continue; }
                    // The six long bands come first, then the count continues in triples from
                    // short band 3: n = 10 becomes 13, which is band 4, window 1.
                    m = m - 6 + 9;  // short bands from 3 on
                }
                const int sfb = m / 3, w = m % 3;
                if (sfb < 13) { sf->s[sfb][w] = v; sf->maxS[sfb][w] = maxValue; }
            }
        }
    }
}

// A run of lines sharing one gain; end is exclusive and the run starts where the previous band
// ended.
struct Band { int end; float gain; };

// The bands of one granule in line order with their requantisation gains.
int BuildBands(const FrameHeader& h, const GranuleInfo& g, const ScaleFactors& sf, bool preflag, Band* out) {
    // Writes one entry per long band, or one per window of each short band, and returns the count.
    // Gains are exponents in quarter powers of two: globalGain 200, scalefacScale 0 and a factor
    // of 3 give -10 - 6 = -16, so 2^-4.
    const l3::BandTable& bt = kBands[h.rateTableIndex()];
    const Constants& k = K();
    const int mult = g.scalefacScale ? 4 : 2;
    const int base = g.globalGain - 210;
    int n = 0;
    const bool isShort = g.windowSwitching && g.blockType == 2;
    int longBands = isShort ? (g.mixed ? MixedLongBands(h) : 0) : 22;
    for (int sfb = 0; sfb < longBands; ++sfb) {
        int e = base - mult * (sf.l[sfb] + (preflag ? l3::kPretab[sfb] : 0));
        out[n++] = {bt.longEdges[sfb + 1], k.gain(e)};
    }
    if (isShort) {
        int line = bt.longEdges[longBands];
        for (int sfb = g.mixed ? 3 : 0; sfb < 13; ++sfb) {
            int width = bt.shortEdges[sfb + 1] - bt.shortEdges[sfb];
            // The stream holds each short band as three consecutive runs, one per window, so each
            // window gets its own entry. ReorderShort interleaves them only later.
            for (int w = 0; w < 3; ++w) {
                // One step of subblock gain is 8 quarter powers, a factor of 1/4 for that window
                // alone.
                int e = base - 8 * g.subblockGain[w] - mult * sf.s[sfb][w];
                line += width;
                out[n++] = {line, k.gain(e)};
            }
        }
    }
    return n;
}

// Decodes the Huffman data of one granule into requantised lines. Returns
// the number of lines that may be non-zero.
int DecodeSpectrum(BitReader& br, size_t end, const FrameHeader& h, const GranuleInfo& g,
                   const Band* bands, int bandCount, float* xr, bool* damaged) {
    const Constants& k = K();
    const l3::HuffmanDecoder& hd = l3::HuffmanDecoder::Instance();
    const l3::BandTable& bt = kBands[h.rateTableIndex()];

    int regionEnd[3];
    if (g.windowSwitching) {
        regionEnd[0] = g.blockType == 2 ? 3 * bt.shortEdges[3] : bt.longEdges[8];
        regionEnd[1] = 576;
    } else {
        // The stored counts are one less than the real ones, and their sum can exceed the table:
        // 15 and 7 give 24, which is capped at 22, the last edge.
        int r1 = std::min(g.region0Count + 1, 22);
        int r2 = std::min(g.region0Count + g.region1Count + 2, 22);
        regionEnd[0] = bt.longEdges[r1];
        regionEnd[1] = bt.longEdges[r2];
    }
    regionEnd[2] = 576;
    const int bigEnd = std::min(g.bigValues * 2, 576);

    int i = 0;
    int band = 0;
    float gain = bands[0].gain;
    int bandEnd = bands[0].end;
    // Moves to the band holding the line. It only goes forward, so it must be called with rising
    // lines, and it stays on the last band instead of running past the array.
    auto advance = [&](int line) {
        while (line >= bandEnd && band + 1 < bandCount) {
            ++band;
            gain = bands[band].gain;
            bandEnd = bands[band].end;
        }
    };

    for (int r = 0; r < 3 && i < bigEnd; ++r) {
        // A region may end before i or beyond the coded pairs; clamping to both sides leaves it
        // empty or shortened.
        const int stop = std::min(std::max(regionEnd[r], i), bigEnd);
        const l3::TableChoice tc = l3::ChooseTable(g.tableSelect[r]);
        if (l3::kCodeBooks[tc.book].size == 0) {
            // Table 0 legitimately means a region of zeros without any bits; another number
            // without a code book cannot occur in a valid stream.
            if (g.tableSelect[r] != 0) *damaged = true;
            for (; i < stop; ++i) xr[i] = 0.0f;
            continue;
        }
        while (i < stop) {
            // Band edges are even: a pair never straddles one, and each run
            // of pairs up to the next edge shares one gain.
            advance(i);
            // In the last band there is no further edge to stop at, so the run goes to the end of
            // the region.
            const int runEnd = band + 1 < bandCount ? std::min(stop, bandEnd) : stop;
            const float runGain = gain;
            for (; i < runEnd; i += 2) {
                // One look at the stream serves the code and both sign bits
                // unless a value escapes to linbits.
                const uint32_t window = br.peekWindow();
                int used = 0;
                int v = hd.decodeWindow(tc.book, window, &used);
                // The loop goes on with a zero pair after an invalid code; the flag makes decode()
                // discard the granule.
                if (v < 0) { *damaged = true; v = 0; }
                int x = v >> 4, y = v & 15;
                float vx = 0.0f, vy = 0.0f;
                // An escape puts extra bits between the code and the signs, in the order x
                // extension, x sign, y extension, y sign. With 4 linbits, x = 15 followed by 9
                // becomes 24. A zero value has no sign bit.
                if (tc.linbits && (x == 15 || y == 15)) {
                    br.skip(used);
                    if (x) {
                        if (x == 15) x += br.read(tc.linbits);
                        vx = br.readBit() ? -k.pow43[x] : k.pow43[x];
                    }
                    if (y) {
                        if (y == 15) y += br.read(tc.linbits);
                        vy = br.readBit() ? -k.pow43[y] : k.pow43[y];
                    }
                } else {
                    // Signs without branches: they are as good as random.
                    const uint32_t sx = (window << used) & 0x80000000u & (0u - uint32_t(x != 0));
                    // Counted before y's sign is looked up, because that sign sits one bit later
                    // only if x had one.
                    used += x != 0;
                    const uint32_t sy = (window << used) & 0x80000000u & (0u - uint32_t(y != 0));
                    used += y != 0;
                    vx = WithSign(k.pow43[x], sx);
                    vy = WithSign(k.pow43[y], sy);
                    br.skip(used);
                }
                xr[i] = vx * runGain;
                xr[i + 1] = vy * runGain;
            }
        }
    }
    i = std::max(i, bigEnd);

    const int quadBook = g.count1Table ? l3::kQuadB : l3::kQuadA;
    // Four lines are written per turn, so 572 is the last start that fits in 576. The single-value
    // part has no count of its own and ends where the granule's bits do.
    while (i <= 572 && br.position() < end) {
        // A quadruple's code and its four sign bits come from one look.
        const uint32_t window = br.peekWindow();
        int used = 0;
        const int idx = hd.decodeWindow(quadBook, window, &used);
        if (idx < 0) { *damaged = true; break; }
        const float* v = k.quadValues[idx][(window << used) >> 28];
        used += k.quadSigns[idx];
        br.skip(used);
        if (br.position() > end) break;  // the last quadruple ran past the data: dropped
        advance(i);
        if (i + 3 < bandEnd || band + 1 >= bandCount) {
            for (int q = 0; q < 4; ++q) xr[i + q] = v[q] * gain;
        } else {
            for (int q = 0; q < 4; ++q) {
                advance(i + q);
                xr[i + q] = v[q] * gain;
            }
        }
        i += 4;
    }
    // An upper bound, since decoded values may themselves be zero; callers that need the exact
    // last line search back from the end.
    const int nonZero = i;
    for (; i < 576; ++i) xr[i] = 0.0f;
    return nonZero;
}

// Rebuilds left and right in place from mid (l) and side (r). The factor 1/sqrt(2) keeps the
// energy: mid 1 with side 0 gives about 0.707 on both.
void MidSide(float* l, float* r, int from, int to) {
    const float s = static_cast<float>(M_SQRT1_2);
    for (int i = from; i < to; ++i) {
        float m = l[i], d = r[i];
        l[i] = (m + d) * s;
        r[i] = (m - d) * s;
    }
}

// The left buffer holds the shared signal; whatever the right one held is overwritten.
void Intensity(float* l, float* r, int from, int to, float kl, float kr) {
    for (int i = from; i < to; ++i) {
        float v = l[i];
        l[i] = v * kl;
        r[i] = v * kr;
    }
}

bool AllZero(const float* x, int from, int to) {
    for (int i = from; i < to; ++i)
        if (x[i] != 0.0f) return false;
    return true;
}

// Joint stereo: mid/side below the intensity bound, intensity above it.
void JointStereo(const FrameHeader& h, const GranuleInfo& gR, const ScaleFactors& sfR, float* l, float* r,
                 int nonZeroR, int nonZeroMax) {
    const bool ms = (h.modeExtension & 2) != 0;
    const bool is = (h.modeExtension & 1) != 0;
    // Without intensity the whole spectrum is treated alike, up to the longer channel, because a
    // line present in either one affects both outputs.
    if (!is) {
        if (ms) MidSide(l, r, 0, nonZeroMax);
        return;
    }
    const Constants& k = K();
    const l3::BandTable& bt = kBands[h.rateTableIndex()];
    const bool lsf = h.lsf();
    const int lsfScale = gR.scalefacCompress & 1;
    // Applies intensity to one band, or falls back to mid/side when the position is the "not
    // intensity coded" marker. The test for 7 and above also keeps pos inside the seven-entry
    // MPEG-1 ratio tables.
    auto applyBand = [&](int from, int to, int pos, int maxPos) {
        if (pos == maxPos || (!lsf && pos >= 7)) {
            if (ms) MidSide(l, r, from, to);
            return;
        }
        if (lsf) Intensity(l, r, from, to, k.lsfIs[lsfScale][pos & 31][0], k.lsfIs[lsfScale][pos & 31][1]);
        else Intensity(l, r, from, to, k.isRatioL[pos], k.isRatioR[pos]);
    };

    const bool isShort = gR.windowSwitching && gR.blockType == 2;
    if (!isShort) {
        // Counts the bands that start below the end of the right channel's content, so a band that
        // is only partly filled is not intensity coded. With nonZeroR = 37 and edges 36 and 44,
        // intensity starts at 44; a silent right channel gives sfb = 0.
        int sfb = 0;
        while (sfb < 22 && bt.longEdges[sfb] < nonZeroR) ++sfb;
        // Lines below the first intensity band: plain mid/side.
        if (ms) MidSide(l, r, 0, bt.longEdges[sfb]);
        for (; sfb < 22; ++sfb) {
            int pos = sfR.l[sfb], maxPos = sfR.maxL[sfb];
            // The last band carries no position of its own and takes that of band 20.
            if (sfb == 21) { pos = sfR.l[20]; maxPos = sfR.maxL[20]; }
            applyBand(bt.longEdges[sfb], bt.longEdges[sfb + 1], pos, maxPos);
        }
        return;
    }

    const int longBands = gR.mixed ? MixedLongBands(h) : 0;
    const int shortStart = bt.longEdges[longBands];
    const int firstShort = gR.mixed ? 3 : 0;
    int maxBound = firstShort;
    // Each window has its own bound, so one window can be intensity coded in a band where another
    // is not. The runs are addressed by window, which is why this must happen before ReorderShort.
    for (int w = 0; w < 3; ++w) {
        // Highest short band of window w holding non-zero right lines.
        int bound = firstShort;
        int line = shortStart;
        for (int sfb = firstShort; sfb < 13; ++sfb) {
            int width = bt.shortEdges[sfb + 1] - bt.shortEdges[sfb];
            int start = line + w * width;
            if (!AllZero(r, start, start + width)) bound = sfb + 1;
            line += 3 * width;
        }
        maxBound = std::max(maxBound, bound);
        line = shortStart;
        for (int sfb = firstShort; sfb < 13; ++sfb) {
            int width = bt.shortEdges[sfb + 1] - bt.shortEdges[sfb];
            int start = line + w * width;
            if (sfb < bound) {
                if (ms) MidSide(l, r, start, start + width);
            } else {
                int src = sfb == 12 ? 11 : sfb;
                applyBand(start, start + width, sfR.s[src][w], sfR.maxS[src][w]);
            }
            line += 3 * width;
        }
    }
    if (gR.mixed) {
        // The long part of a mixed block: intensity only where the whole
        // right channel above it is silent.
        int sfb = 0;
        // Content in any window of the short part puts all the long bands below the intensity
        // bound, so they get at most mid/side.
        if (maxBound > firstShort) sfb = longBands;
        else while (sfb < longBands && bt.longEdges[sfb] < std::min(nonZeroR, shortStart)) ++sfb;
        if (ms) MidSide(l, r, 0, bt.longEdges[sfb]);
        for (; sfb < longBands; ++sfb)
            applyBand(bt.longEdges[sfb], bt.longEdges[sfb + 1], sfR.l[sfb], sfR.maxL[sfb]);
    }
}

void ReorderShort(const FrameHeader& h, const GranuleInfo& g, float* xr) {
    const l3::BandTable& bt = kBands[h.rateTableIndex()];
    const int longBands = g.mixed ? MixedLongBands(h) : 0;
    int line = bt.longEdges[longBands];
    float tmp[576];
    for (int sfb = g.mixed ? 3 : 0; sfb < 13; ++sfb) {
        const int width = bt.shortEdges[sfb + 1] - bt.shortEdges[sfb];
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < width; ++i) tmp[3 * i + w] = xr[line + w * width + i];
        std::memcpy(xr + line, tmp, sizeof(float) * 3 * width);
        line += 3 * width;
    }
}

// Applies eight butterflies across each subband boundary between long-block subbands. Pure short
// blocks get none, and a mixed block only the one between its two long subbands.
void AntiAlias(const GranuleInfo& g, float* xr, int subbands) {
    const Constants& k = K();
    int limit;
    if (g.windowSwitching && g.blockType == 2) {
        if (!g.mixed) return;
        limit = 1;
    } else {
        // Boundary sb lies between subbands sb - 1 and sb, so this includes the one from the last
        // filled subband into the silent one above it; 31 is the last boundary there is.
        limit = std::min(subbands, 31);
    }
    for (int sb = 1; sb <= limit; ++sb) {
        float* a = xr + 18 * sb;
        for (int i = 0; i < 8; ++i) {
            // Both inputs are read first, since each output depends on both old values.
            float lo = a[-1 - i], hi = a[i];
            a[-1 - i] = lo * k.aliasCs[i] - hi * k.aliasCa[i];
            a[i] = hi * k.aliasCs[i] + lo * k.aliasCa[i];
        }
    }
}

}  // namespace

// Forgets the reservoir and the overlap, so frames that refer back to earlier bytes report
// MissingReservoir until enough data has come in. xr_ needs no clearing because DecodeSpectrum
// writes all 576 lines; the synthesis filters belong to the caller and are not touched.
void Layer3Decoder::reset() {
    reservoirBytes_ = 0;
    std::memset(overlap_, 0, sizeof(overlap_));
}

FrameStatus Layer3Decoder::decode(const FrameHeader& h, const uint8_t* frame, size_t bytes, float* pcm,
                                  SynthesisFilter synth[2]) {
    const int nch = h.channels;
    const int granules = h.lsf() ? 1 : 2;
    // Silence is written first so that every early return below already has its promised output.
    std::memset(pcm, 0, sizeof(float) * 576 * granules * nch);

    const size_t headerBytes = 4 + (h.crc ? 2 : 0);
    const size_t sideBytes = static_cast<size_t>(h.sideInfoBytes());
    // Must precede the subtraction for frameMain, which is unsigned and would wrap on a short
    // frame.
    if (bytes < headerBytes + sideBytes) return FrameStatus::BadData;

    BitReader sideReader(frame + headerBytes, sideBytes);
    SideInfo si;
    const bool sideOk = ReadSideInfo(sideReader, h, &si);
    const bool crcOk = !h.crc || FrameCrcMatches(frame, bytes, sideBytes * 8);

    // Main data: the reservoir's tail plus this frame's bytes after the side info.
    const size_t frameMain = std::min<size_t>(bytes - headerBytes - sideBytes, 4096);
    // At most kReservoirKeep bytes, so with frameMain capped at 4096 the copy below fits main_
    // exactly.
    const size_t have = reservoirBytes_;
    std::memcpy(main_ + have, frame + headerBytes + sideBytes, frameMain);
    const size_t total = have + frameMain;
    // Moves the newest bytes to the front of main_ for the next frame. Every exit from here on
    // must call it, and only after the last bit has been read, because it shifts the data under
    // br. The two ranges can overlap, hence memmove.
    auto keepReservoir = [&]() {
        size_t keep = std::min(total, kReservoirKeep);
        std::memmove(main_, main_ + total - keep, keep);
        reservoirBytes_ = keep;
    };

    if (!sideOk) { keepReservoir(); return FrameStatus::BadData; }
    if (!crcOk) { keepReservoir(); return FrameStatus::CrcMismatch; }
    // The frame starts in bytes that were never received, as after reset() or a seek. Its own
    // bytes are still kept, so a later frame can succeed.
    if (static_cast<size_t>(si.mainDataBegin) > have) { keepReservoir(); return FrameStatus::MissingReservoir; }

    // With 512 bytes held and mainDataBegin = 200, reading starts at byte 312, runs through the
    // old tail and continues into this frame's data.
    const size_t start = have - si.mainDataBegin;
    BitReader br(main_ + start, total - start);
    bool damaged = false;

    ScaleFactors sf[2][2];
    float (*xr)[576] = xr_;
    float subbandOut[32][l3::kSubbandColumn];
    for (int gr = 0; gr < granules; ++gr) {
        int nonZero[2] = {0, 0};
        for (int ch = 0; ch < nch; ++ch) {
            const GranuleInfo& g = si.gr[gr][ch];
            const size_t part2Start = br.position();
            // The length is in bits and covers scale factors and Huffman data together, so it
            // counts from before the factors are read.
            const size_t end = part2Start + g.part23Length;
            bool preflag = g.preflag;
            if (h.lsf()) {
                const bool intensityRight = ch == 1 && (h.mode == kJointStereo) && (h.modeExtension & 1);
                ReadScaleFactorsLsf(br, g, intensityRight, &sf[gr][ch], &preflag);
            } else {
                ReadScaleFactorsMpeg1(br, g, si.scfsi[ch], gr, sf[0][ch], &sf[gr][ch]);
            }
            // The largest case is a pure short block with 13 * 3 = 39 entries; long blocks need 22
            // and mixed ones at most 8 + 30 = 38.
            Band bands[40];
            const int bandCount = BuildBands(h, g, sf[gr][ch], preflag, bands);
            nonZero[ch] = DecodeSpectrum(br, end, h, g, bands, bandCount, xr[ch], &damaged);
            // The next channel starts at the declared end, whether the Huffman loop stopped short
            // of it or overshot it.
            br.seek(end);
        }
        // Leaves before the filters run, so a damaged granule does not enter the overlap or
        // synthesis state.
        if (br.overrun() || damaged) break;

        if (nch == 2 && h.mode == kJointStereo && h.modeExtension) {
            // Intensity starts above the right channel's last non-zero line.
            int lastR = nonZero[1];
            while (lastR > 0 && xr[1][lastR - 1] == 0.0f) --lastR;
            JointStereo(h, si.gr[gr][1], sf[gr][1], xr[0], xr[1], lastR, std::max(nonZero[0], nonZero[1]));
        }

        for (int ch = 0; ch < nch; ++ch) {
            const GranuleInfo& g = si.gr[gr][ch];
            const bool isShort = g.windowSwitching && g.blockType == 2;
            if (isShort) ReorderShort(h, g, xr[ch]);
            // Measured again rather than taken from nonZero, since the stereo step can fill a
            // channel that was silent.
            int lines = 576;
            while (lines > 0 && xr[ch][lines - 1] == 0.0f) --lines;
            // Rounds up to whole subbands of 18 lines: 19 lines give 36 / 18 = 2.
            int subbands = (lines + 17) / 18;
            AntiAlias(g, xr[ch], subbands);
            if (subbands < 32 && !(isShort && !g.mixed)) ++subbands;  // aliasing spreads one band up
            const int longSubbands = isShort && g.mixed ? kBands[h.rateTableIndex()].longEdges[MixedLongBands(h)] / 18 : 0;
            // Combines this granule with the channel's previous one through overlap_, so granules
            // must arrive here in order.
            l3::HybridFilter(xr[ch], subbands, g.blockType, longSubbands, overlap_[ch], subbandOut);
            // Channels are interleaved: the second granule of a stereo frame starts at 1 * 576 * 2
            // = 1152 for the left channel and 1153 for the right, with a stride of nch.
            float* dst = pcm + gr * 576 * nch + ch;
            synth[ch].runColumns(&subbandOut[0][0], l3::kSubbandColumn, l3::kSubbandSlots, dst, nch);
        }
    }
    keepReservoir();
    if (br.overrun() || damaged) {
        // The first granule may already have been written before the second failed; it is wiped so
        // that the whole frame is silent.
        std::memset(pcm, 0, sizeof(float) * 576 * granules * nch);
        return FrameStatus::BadData;
    }
    return FrameStatus::Ok;
}

}  // namespace audio
