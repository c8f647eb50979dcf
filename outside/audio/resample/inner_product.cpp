#include "resample/inner_product.h"

#include "simd.h"

namespace audio::resample {

void InnerProductScalar(const float* x, const float* h, int taps, int channels, float* out) {
    for (int c = 0; c < channels; ++c) {
        float acc = 0.0f;
        for (int j = 0; j < taps; ++j) acc += x[j * channels + c] * h[j];
        out[c] = acc;
    }
}

#if AUDIO_HAVE_SSE2
namespace {

float HorizontalSum(__m128 v) {
    v = _mm_add_ps(v, _mm_movehl_ps(v, v));
    v = _mm_add_ss(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(v);
}

// Four independent accumulators keep the adds from waiting on each other.
void MonoSse2(const float* x, const float* h, int taps, float* out) {
    __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
    int j = 0;
    for (; j + 16 <= taps; j += 16) {
        a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(x + j), _mm_loadu_ps(h + j)));
        a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_loadu_ps(x + j + 4), _mm_loadu_ps(h + j + 4)));
        a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_loadu_ps(x + j + 8), _mm_loadu_ps(h + j + 8)));
        a3 = _mm_add_ps(a3, _mm_mul_ps(_mm_loadu_ps(x + j + 12), _mm_loadu_ps(h + j + 12)));
    }
    for (; j + 4 <= taps; j += 4) a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(x + j), _mm_loadu_ps(h + j)));
    float acc = HorizontalSum(_mm_add_ps(_mm_add_ps(a0, a1), _mm_add_ps(a2, a3)));
    for (; j < taps; ++j) acc += x[j] * h[j];
    out[0] = acc;
}

// Frames are interleaved L R L R: each row coefficient is doubled into both
// lanes of its frame, so a register holds two frames and the accumulators
// hold (L, R, L, R) partial sums.
void StereoSse2(const float* x, const float* h, int taps, float* out) {
    __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
    int j = 0;
    for (; j + 8 <= taps; j += 8) {
        const __m128 h0 = _mm_loadu_ps(h + j), h1 = _mm_loadu_ps(h + j + 4);
        const float* xj = x + 2 * j;
        a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(xj), _mm_unpacklo_ps(h0, h0)));
        a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_loadu_ps(xj + 4), _mm_unpackhi_ps(h0, h0)));
        a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_loadu_ps(xj + 8), _mm_unpacklo_ps(h1, h1)));
        a3 = _mm_add_ps(a3, _mm_mul_ps(_mm_loadu_ps(xj + 12), _mm_unpackhi_ps(h1, h1)));
    }
    if (j + 4 <= taps) {
        const __m128 h0 = _mm_loadu_ps(h + j);
        a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(x + 2 * j), _mm_unpacklo_ps(h0, h0)));
        a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_loadu_ps(x + 2 * j + 4), _mm_unpackhi_ps(h0, h0)));
        j += 4;
    }
    for (; j + 2 <= taps; j += 2) {
        const __m128 hh = _mm_set_ps(h[j + 1], h[j + 1], h[j], h[j]);
        a2 = _mm_add_ps(a2, _mm_mul_ps(_mm_loadu_ps(x + 2 * j), hh));
    }
    __m128 a = _mm_add_ps(_mm_add_ps(a0, a1), _mm_add_ps(a2, a3));
    a = _mm_add_ps(a, _mm_movehl_ps(a, a));  // lanes 0 and 1: left and right
    float left = _mm_cvtss_f32(a), right = _mm_cvtss_f32(_mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 1, 1, 1)));
    for (; j < taps; ++j) {
        left += x[2 * j] * h[j];
        right += x[2 * j + 1] * h[j];
    }
    out[0] = left;
    out[1] = right;
}

}  // namespace
#endif

void InnerProduct(const float* x, const float* h, int taps, int channels, float* out) {
#if AUDIO_HAVE_SSE2
    if (channels == 2) return StereoSse2(x, h, taps, out);
    if (channels == 1) return MonoSse2(x, h, taps, out);
#endif
    InnerProductScalar(x, h, taps, channels, out);
}

bool InnerProductIsVectorized() {
#if AUDIO_HAVE_SSE2
    return true;
#else
    return false;
#endif
}

}  // namespace audio::resample
