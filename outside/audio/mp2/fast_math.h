// Fast approximations for the psychoacoustic model, where a few hundredths of
// a decibel do not matter but millions of calls a second do.
#pragma once

#include <cstdint>
#include <cstring>

#include "simd.h"

namespace audio::mp2 {

// 2^x, relative error below 2e-4 (0.001 dB); x is clamped to [-126, 126].
// Branch-free, so that loops over it vectorise.
inline float FastExp2(float x) {
    x = x < -126.0f ? -126.0f : x;
    x = x > 126.0f ? 126.0f : x;
    const int whole = static_cast<int>(x + 127.0f) - 127;  // floor: x + 127 is positive
    const float f = x - static_cast<float>(whole);
    // Taylor polynomial of 2^f on [0, 1).
    const float p = 1.0f + f * (0.693147182f + f * (0.240226507f + f * (0.0555041087f + f * (0.00961812911f + f * 0.00133335581f))));
    const int32_t e = (whole + 127) << 23;
    float scale;
    std::memcpy(&scale, &e, sizeof scale);
    return p * scale;
}

#if AUDIO_HAVE_SSE2
// FastExp2 on four values: the same float and integer operations, so the
// same bits for finite x.
inline __m128 FastExp2Sse2(__m128 x) {
    x = _mm_max_ps(x, _mm_set1_ps(-126.0f));
    x = _mm_min_ps(x, _mm_set1_ps(126.0f));
    const __m128i biased = _mm_cvttps_epi32(_mm_add_ps(x, _mm_set1_ps(127.0f)));  // whole + 127
    const __m128i whole = _mm_sub_epi32(biased, _mm_set1_epi32(127));
    const __m128 f = _mm_sub_ps(x, _mm_cvtepi32_ps(whole));
    __m128 p = _mm_add_ps(_mm_set1_ps(0.00961812911f), _mm_mul_ps(f, _mm_set1_ps(0.00133335581f)));
    p = _mm_add_ps(_mm_set1_ps(0.0555041087f), _mm_mul_ps(f, p));
    p = _mm_add_ps(_mm_set1_ps(0.240226507f), _mm_mul_ps(f, p));
    p = _mm_add_ps(_mm_set1_ps(0.693147182f), _mm_mul_ps(f, p));
    p = _mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(f, p));
    return _mm_mul_ps(p, _mm_castsi128_ps(_mm_slli_epi32(biased, 23)));
}
#endif

// log2(x) for x > 0, absolute error below 1e-4.
inline float FastLog2(float x) {
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const float e = static_cast<float>(((bits >> 23) & 255) - 127);
    bits = (bits & 0x007FFFFF) | 0x3F800000;
    float m;
    std::memcpy(&m, &bits, sizeof m);  // mantissa in [1, 2)
    const float t = (m - 1.0f) / (m + 1.0f);
    const float t2 = t * t;
    // 2 atanh(t) / ln 2 series.
    return e + t * (2.88539008f + t2 * (0.961796694f + t2 * (0.577078016f + t2 * 0.412198f)));
}

// 10^(dB / 10) and back.
inline float DbToPower(float db) { return FastExp2(db * 0.332192809f); }
inline float PowerToDb(float p) { return p > 1e-30f ? FastLog2(p) * 3.01029996f : -300.0f; }

}  // namespace audio::mp2
