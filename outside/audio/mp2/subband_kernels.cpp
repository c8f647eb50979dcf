/*
 * Works on blocks of 32 subband samples and maps amplitudes to scale factor indices. The public
 * loops choose the SSE2 form when the build has it and the caller asks for Kernel::Fastest, and
 * the scalar form otherwise. The scale factor search and the table of inverses share one padded
 * copy of the scale factor table, built on first use. Apart from that table nothing is kept
 * between calls, and results go to the caller's arrays.
 */
#include "mp2/subband_kernels.h"

#include <cmath>
#include <cstring>

#include "simd.h"

namespace audio::mp2 {

namespace {

void PeaksScalar(const SubbandBlock* blocks, int count, float* peak) {
    for (int sb = 0; sb < kSubbands; ++sb) {
        float p = 0.0f;
        for (int t = 0; t < count; ++t) {
            const float a = std::fabs(blocks[t][sb]);
            p = p < a ? a : p;
        }
        peak[sb] = p;
    }
}

void EnergiesScalar(const SubbandBlock* blocks, int count, float* energy) {
    for (int sb = 0; sb < kSubbands; ++sb) {
        float e = 0.0f;
        for (int t = 0; t < count; ++t) e += blocks[t][sb] * blocks[t][sb];
        energy[sb] = e;
    }
}

void QuantiseScalar(const SubbandBlock* blocks, int count, const float* inverse, const float* half, const float* top,
                    CodeBlock* codes) {
    for (int t = 0; t < count; ++t) {
        for (int sb = 0; sb < kSubbands; ++sb) {
            // The +1 moves the range -1..1 to 0..2, and half stretches it to the number of steps.
            // With 3 steps (half 1.5, top 2), a scaled sample of 0 gives 1.5 and code 1, while a
            // scaled sample of 1 gives 3.0 and is held at 2.
            float y = (blocks[t][sb] * inverse[sb] + 1.0f) * half[sb];
            y = y > 0.0f ? y : 0.0f;  // also a NaN
            y = y < top[sb] ? y : top[sb];
            codes[t][sb] = static_cast<int32_t>(y);
        }
    }
}

#if AUDIO_HAVE_SSE2
void PeaksSse2(const SubbandBlock* blocks, int count, float* peak) {
    // Clearing the sign bit of each lane is fabs without a branch.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    // Eight columns go through per pass, as two vectors of four, so kSubbands has to stay a
    // multiple of 8.
    for (int sb = 0; sb < kSubbands; sb += 8) {
        __m128 p0 = _mm_setzero_ps(), p1 = p0;
        for (int t = 0; t < count; ++t) {
            p0 = _mm_max_ps(p0, _mm_and_ps(_mm_loadu_ps(blocks[t] + sb), magnitude));
            p1 = _mm_max_ps(p1, _mm_and_ps(_mm_loadu_ps(blocks[t] + sb + 4), magnitude));
        }
        _mm_storeu_ps(peak + sb, p0);
        _mm_storeu_ps(peak + sb + 4, p1);
    }
}

void EnergiesSse2(const SubbandBlock* blocks, int count, float* energy) {
    for (int sb = 0; sb < kSubbands; sb += 8) {
        __m128 e0 = _mm_setzero_ps(), e1 = e0;
        for (int t = 0; t < count; ++t) {
            const __m128 x0 = _mm_loadu_ps(blocks[t] + sb), x1 = _mm_loadu_ps(blocks[t] + sb + 4);
            e0 = _mm_add_ps(e0, _mm_mul_ps(x0, x0));
            e1 = _mm_add_ps(e1, _mm_mul_ps(x1, x1));
        }
        _mm_storeu_ps(energy + sb, e0);
        _mm_storeu_ps(energy + sb + 4, e1);
    }
}

// _mm_max_ps(y, 0) gives 0 for a NaN y, as the scalar comparison does.
void QuantiseSse2(const SubbandBlock* blocks, int count, const float* inverse, const float* half, const float* top,
                  CodeBlock* codes) {
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    for (int sb = 0; sb < kSubbands; sb += 4) {
        const __m128 inv = _mm_loadu_ps(inverse + sb), h = _mm_loadu_ps(half + sb), hi = _mm_loadu_ps(top + sb);
        for (int t = 0; t < count; ++t) {
            __m128 y = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(blocks[t] + sb), inv), one), h);
            // The lower bound comes first, so a NaN is already 0 when it meets the upper bound.
            y = _mm_min_ps(_mm_max_ps(y, zero), hi);
            // This conversion truncates toward zero like the scalar cast; the rounding variant
            // would give other codes.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(codes[t] + sb), _mm_cvttps_epi32(y));
        }
    }
}
#endif

// The scale factor values with three zeros after them, so that the search
// below may look three places past any index.
struct PaddedScaleFactors {
    float v[kScaleFactorCount + 3] = {};
    float inverse[kScaleFactorCount] = {};
    PaddedScaleFactors() {
        const float* scf = ScaleFactorTable();
        for (int i = 0; i < kScaleFactorCount; ++i) {
            v[i] = scf[i];
            inverse[i] = 1.0f / scf[i];
        }
    }
};

const PaddedScaleFactors& Padded() {
    // Built on the first call, which avoids depending on the initialisation order of statics in
    // other source files.
    static const PaddedScaleFactors table;
    return table;
}

}  // namespace

void SubbandPeaks(const SubbandBlock* blocks, int count, float* peak, Kernel kernel) {
#if AUDIO_HAVE_SSE2
    if (kernel == Kernel::Fastest) return PeaksSse2(blocks, count, peak);
#endif
    (void)kernel;
    PeaksScalar(blocks, count, peak);
}

void SubbandEnergies(const SubbandBlock* blocks, int count, float* energy, Kernel kernel) {
#if AUDIO_HAVE_SSE2
    if (kernel == Kernel::Fastest) return EnergiesSse2(blocks, count, energy);
#endif
    (void)kernel;
    EnergiesScalar(blocks, count, energy);
}

void QuantiseBlocks(const SubbandBlock* blocks, int count, const float* inverse, const float* half, const float* top,
                    CodeBlock* codes, Kernel kernel) {
#if AUDIO_HAVE_SSE2
    if (kernel == Kernel::Fastest) return QuantiseSse2(blocks, count, inverse, half, top, codes);
#endif
    (void)kernel;
    QuantiseScalar(blocks, count, inverse, half, top, codes);
}

// The values at multiples of three are exact powers of two, 2^(1 - i / 3):
// an amplitude in [2^e, 2^(e + 1)) lies between entries -3e and 3 - 3e, so
// its index is -3e plus how many of the next three entries are not below it.
int ScaleFactorIndex(float amplitude) {
    const float* scf = Padded().v;
    // Written as a negated comparison so that a NaN ends here too, together with zero and negative
    // amplitudes.
    if (!(amplitude > scf[kScaleFactorCount - 1])) return kScaleFactorCount - 1;
    // From here on the amplitude is below 2, so its exponent is at most 0 and the index computed
    // below cannot be negative.
    if (amplitude >= scf[0]) return 0;
    int32_t bits;
    std::memcpy(&bits, &amplitude, sizeof bits);
    const int i = -3 * (((bits >> 23) & 255) - 127);  // 0..60 here
    // For 0.3 the exponent is -2 and i is 6. Entries 7 (0.397) and 8 (0.315) are not below it but
    // entry 9 (0.25) is, so the result is 8. With i = 60 the last lookup reads index 63, the first
    // padding zero, which adds nothing.
    return i + (scf[i + 1] >= amplitude) + (scf[i + 2] >= amplitude) + (scf[i + 3] >= amplitude);
}

const float* InverseScaleFactorTable() { return Padded().inverse; }

}  // namespace audio::mp2
