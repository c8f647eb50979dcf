/*
 * Turns the frequency lines of each subband into time samples by multiplying them with
 * precomputed, already windowed cosines. Each transform yields 36 values: the first 18 are added
 * to the overlap saved by the previous granule and sent out, the last 18 replace that overlap.
 * HybridFilter() picks the long or short transform per subband, in a scalar or an SSE2 form that
 * share one set of tables. Because the overlap carries state, granules of a channel must be passed
 * in stream order with the same overlap array.
 */
#include "layer3_hybrid.h"

#include <cmath>
#include <cstring>

#include "simd.h"

namespace audio {
namespace l3 {

namespace {

struct HybridTables {
    // y[i] = sum_k x[k] * longWindowed[bt][i][k]: the 36-point IMDCT's
    // cosines times the window of block type bt; short blocks likewise
    // with 12 points per window.
    float longWindowed[4][36][18];
    float shortWindowed[12][6];
    // The same coefficients transposed for the vector form: row k holds
    // input k's factors of outputs 0..17 (then two zeros) and of outputs
    // 18..35 (then two zeros); short rows hold outputs 0..11.
    alignas(16) float longColumns[4][18][2 * kSubbandColumn];
    // Twelve outputs are exactly three vectors, so these rows need no padding to keep every row
    // 16-byte aligned for _mm_load_ps.
    alignas(16) float shortColumns[6][12];

    HybridTables() {
        double w[4][36];
        for (int i = 0; i < 36; ++i) w[0][i] = std::sin(M_PI / 36 * (i + 0.5));
        for (int i = 0; i < 36; ++i) {
            // Type 1 rises like the normal window, stays at 1 for 18..23, falls along a short
            // window's slope over 24..29 and is zero from 30. Type 3 is its mirror image.
            w[1][i] = i < 18 ? w[0][i] : i < 24 ? 1.0 : i < 30 ? std::sin(M_PI / 12 * (i - 18 + 0.5)) : 0.0;
            w[3][i] = i < 6 ? 0.0 : i < 12 ? std::sin(M_PI / 12 * (i - 6 + 0.5)) : i < 18 ? 1.0 : w[0][i];
            // The long table of type 2 stays zero: short blocks use shortWindowed, and the long
            // subbands of a mixed block are passed type 0.
            w[2][i] = 0.0;
        }
        // The loops below never write columns 18, 19, 38 and 39; they must be zero because the
        // vector form adds them up along with the real outputs.
        std::memset(longColumns, 0, sizeof(longColumns));
        for (int bt = 0; bt < 4; ++bt)
            for (int i = 0; i < 36; ++i)
                for (int k = 0; k < 18; ++k) {
                    const float c = static_cast<float>(w[bt][i] * std::cos(M_PI / 72 * (2 * i + 1 + 18) * (2 * k + 1)));
                    longWindowed[bt][i][k] = c;
                    // Output 18 lands in column 20, so the second half also starts on a vector
                    // boundary.
                    longColumns[bt][k][i < 18 ? i : i + 2] = c;
                }
        for (int i = 0; i < 12; ++i)
            for (int k = 0; k < 6; ++k) {
                const float c = static_cast<float>(std::sin(M_PI / 12 * (i + 0.5)) *
                                                   std::cos(M_PI / 24 * (2 * i + 1 + 6) * (2 * k + 1)));
                shortWindowed[i][k] = c;
                shortColumns[k][i] = c;
            }
    }
};

// Built on the first call; later calls share the same read-only tables.
const HybridTables& Tables() {
    static const HybridTables t;
    return t;
}

// ---- scalar form (the reference) ----

// Inputs from `rows` on are zero: their products are left out.
void LongScalar(const HybridTables& t, const float* x, int rows, int bt, float y[36]) {
    for (int i = 0; i < 36; ++i) {
        const float* c = t.longWindowed[bt][i];
        float s = 0.0f;
        for (int j = 0; j < rows; ++j) s += c[j] * x[j];
        y[i] = s;
    }
}

// Three 12-point transforms overlap inside the 36 outputs: window 0 covers 6..17, window 1 covers
// 12..23 and window 2 covers 18..29. Outputs 0..5 and 30..35 stay zero. The input is interleaved,
// so window w reads x[w], x[w + 3], x[w + 6] and so on.
void ShortScalar(const HybridTables& t, const float* x, float y[36]) {
    std::memset(y, 0, sizeof(float) * 36);
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 12; ++i) {
            const float* c = t.shortWindowed[i];
            float s = 0.0f;
            for (int j = 0; j < 6; ++j) s += c[j] * x[3 * j + w];
            y[6 + 6 * w + i] += s;
        }
    }
}

void SubbandScalar(const HybridTables& t, const float* x, int rows, bool isLong, int bt, bool odd, float* ov,
                   float* out) {
    float y[36];
    if (isLong) LongScalar(t, x, rows, bt, y);
    else ShortScalar(t, x, y);
    for (int i = 0; i < kSubbandSlots; ++i) {
        // The old overlap is read before the next statement replaces it with this granule's second
        // half.
        out[i] = y[i] + ov[i];
        ov[i] = y[18 + i];
    }
    if (odd)
        for (int i = 1; i < kSubbandSlots; i += 2) out[i] = -out[i];
}

#if AUDIO_HAVE_SSE2
// ---- vector form ----

// Negates the odd slots: the frequency inversion of an odd subband.
inline __m128 OddSlotsNegated() { return _mm_castsi128_ps(_mm_set_epi32(int(0x80000000u), 0, int(0x80000000u), 0)); }

// Five vectors (20 outputs) of sum_j x[j] * rows[j][0..19], j in input order.
inline void Accumulate20(const float* x, int count, const float* rows, int rowStride, __m128 acc[5]) {
    __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0, a4 = a0;
    for (int j = 0; j < count; ++j) {
        const __m128 xj = _mm_set1_ps(x[j]);
        // The aligned loads need rows to start on a 16-byte boundary and rowStride to be a
        // multiple of 4.
        const float* r = rows + j * rowStride;
        a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_load_ps(r), xj));
        a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_load_ps(r + 4), xj));
        a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_load_ps(r + 8), xj));
        a3 = _mm_add_ps(a3, _mm_mul_ps(_mm_load_ps(r + 12), xj));
        a4 = _mm_add_ps(a4, _mm_mul_ps(_mm_load_ps(r + 16), xj));
    }
    acc[0] = a0; acc[1] = a1; acc[2] = a2; acc[3] = a3; acc[4] = a4;
}

// out = y[0..19] + overlap (inverted for odd subbands); lanes 18, 19 of y
// must be zero, as the overlap's are.
inline void Emit(const __m128 y[5], bool odd, const float* ov, float* out) {
    // XOR with the sign bit negates a lane, and XOR with zero leaves it alone, so one loop serves
    // both parities without a branch.
    const __m128 sign = odd ? OddSlotsNegated() : _mm_setzero_ps();
    for (int v = 0; v < 5; ++v)
        _mm_storeu_ps(out + 4 * v, _mm_xor_ps(_mm_add_ps(y[v], _mm_loadu_ps(ov + 4 * v)), sign));
}

void SubbandLongSse2(const HybridTables& t, const float* x, int count, int bt, bool odd, float* ov, float* out) {
    const float* rows = &t.longColumns[bt][0][0];
    __m128 y[5];
    // First half of the outputs. Emit() has to consume the overlap before the second half is
    // stored over it below.
    Accumulate20(x, count, rows, 2 * kSubbandColumn, y);
    Emit(y, odd, ov, out);
    Accumulate20(x, count, rows + kSubbandColumn, 2 * kSubbandColumn, y);
    for (int v = 0; v < 5; ++v) _mm_storeu_ps(ov + 4 * v, y[v]);
}

void SubbandShortSse2(const HybridTables& t, const float* x, bool odd, float* ov, float* out) {
    // Four spare zeros beyond the 36 outputs let the last overlap load, which starts at y[34],
    // stay within the array.
    float y[40] = {};
    for (int w = 0; w < 3; ++w) {
        __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0;
        for (int j = 0; j < 6; ++j) {
            const __m128 xj = _mm_set1_ps(x[3 * j + w]);
            const float* r = t.shortColumns[j];
            a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_load_ps(r), xj));
            a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_load_ps(r + 4), xj));
            a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_load_ps(r + 8), xj));
        }
        float* o = y + 6 + 6 * w;
        _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), a0));
        _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), a1));
        _mm_storeu_ps(o + 8, _mm_add_ps(_mm_loadu_ps(o + 8), a2));
    }
    __m128 head[5];
    for (int v = 0; v < 5; ++v) head[v] = _mm_loadu_ps(y + 4 * v);
    // Lanes 2 and 3 of this vector are y[18] and y[19], which belong to the next granule. They are
    // masked out of the output here but still reach the overlap, since that is loaded from y
    // again.
    head[4] = _mm_castsi128_ps(_mm_and_si128(_mm_castps_si128(head[4]), _mm_set_epi32(0, 0, -1, -1)));
    Emit(head, odd, ov, out);
    for (int v = 0; v < 5; ++v) _mm_storeu_ps(ov + 4 * v, _mm_loadu_ps(y + 18 + 4 * v));  // y[36..39] are zero
}
#endif

}  // namespace

void HybridFilter(const float* xr, int subbands, int blockType, int longSubbands,
                  float overlap[32][kSubbandColumn], float out[32][kSubbandColumn], Kernel kernel) {
    const HybridTables& t = Tables();
    const bool vector = AUDIO_HAVE_SSE2 && kernel == Kernel::Fastest;
    const bool isShort = blockType == 2;
    for (int sb = 0; sb < 32; ++sb) {
        float* ov = overlap[sb];
        float* o = out[sb];
        const bool odd = (sb & 1) != 0;
        if (sb >= subbands) {
            // With all lines zero the transform would give zeros, so the output is just the saved
            // overlap. Clearing it keeps the same tail from sounding again in the next granule.
            for (int i = 0; i < kSubbandSlots; ++i) {
                o[i] = odd && (i & 1) ? -ov[i] : ov[i];
                ov[i] = 0.0f;
            }
        } else {
            const float* x = xr + 18 * sb;
            // In a mixed block with longSubbands = 2, subbands 0 and 1 take the long transform
            // with window type 0 and the rest the short one.
            const bool isLong = !isShort || sb < longSubbands;
            const int bt = isShort ? 0 : blockType;
            // Upper lines of a subband are often zero: both forms leave
            // their products out alike.
            int rows = 18;
            while (rows > 0 && x[rows - 1] == 0.0f) --rows;
#if AUDIO_HAVE_SSE2
            if (vector) {
                // Only the long transform profits from the trimmed row count; the short one reads
                // all 18 interleaved lines.
                if (isLong) SubbandLongSse2(t, x, rows, bt, odd, ov, o);
                else SubbandShortSse2(t, x, odd, ov, o);
            } else
#endif
            {
                SubbandScalar(t, x, rows, isLong, bt, odd, ov, o);
            }
        }
        // The scalar form writes only 18 slots, so the padding that the vector loads rely on is
        // set here for every path.
        for (int i = kSubbandSlots; i < kSubbandColumn; ++i) o[i] = ov[i] = 0.0f;
    }
}

}  // namespace l3
}  // namespace audio
