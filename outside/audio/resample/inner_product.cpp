#include "resample/inner_product.h"

#include "simd.h"

namespace audio::resample {

void InnerProductScalar(const float* x, size_t planeStride, const float* h, int taps, int channels, float* out) {
    for (int c = 0; c < channels; ++c) {
        const float* xc = x + c * planeStride;
        float acc = 0.0f;
        for (int j = 0; j < taps; ++j) acc += xc[j] * h[j];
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

// Four accumulators keep the chains of dependent adds short.
float PlaneSse2(const float* x, const float* h, int taps) {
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
    return acc;
}

// Both channels against one load of the row. Three accumulators per channel
// keep each chain of dependent adds short (the adds' latency, not the loads,
// would otherwise bound a row of 64 taps), and with the row and the input in
// hand that is all eight registers of the 32-bit build: a fourth would spill.
void PairSse2(const float* l, const float* r, const float* h, int taps, float* out) {
    __m128 l0 = _mm_setzero_ps(), l1 = l0, l2 = l0, r0 = l0, r1 = l0, r2 = l0;
    int j = 0;
    for (; j + 12 <= taps; j += 12) {
        __m128 hj = _mm_loadu_ps(h + j);
        l0 = _mm_add_ps(l0, _mm_mul_ps(_mm_loadu_ps(l + j), hj));
        r0 = _mm_add_ps(r0, _mm_mul_ps(_mm_loadu_ps(r + j), hj));
        hj = _mm_loadu_ps(h + j + 4);
        l1 = _mm_add_ps(l1, _mm_mul_ps(_mm_loadu_ps(l + j + 4), hj));
        r1 = _mm_add_ps(r1, _mm_mul_ps(_mm_loadu_ps(r + j + 4), hj));
        hj = _mm_loadu_ps(h + j + 8);
        l2 = _mm_add_ps(l2, _mm_mul_ps(_mm_loadu_ps(l + j + 8), hj));
        r2 = _mm_add_ps(r2, _mm_mul_ps(_mm_loadu_ps(r + j + 8), hj));
    }
    for (; j + 4 <= taps; j += 4) {
        const __m128 hj = _mm_loadu_ps(h + j);
        l0 = _mm_add_ps(l0, _mm_mul_ps(_mm_loadu_ps(l + j), hj));
        r0 = _mm_add_ps(r0, _mm_mul_ps(_mm_loadu_ps(r + j), hj));
    }
    const __m128 a = _mm_add_ps(_mm_add_ps(l0, l1), l2);
    const __m128 b = _mm_add_ps(_mm_add_ps(r0, r1), r2);
    // (a0 + a2, b0 + b2, a1 + a3, b1 + b3), then its halves added: (left, right).
    __m128 s = _mm_add_ps(_mm_unpacklo_ps(a, b), _mm_unpackhi_ps(a, b));
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    float left = _mm_cvtss_f32(s), right = _mm_cvtss_f32(_mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 1, 1, 1)));
    for (; j < taps; ++j) {
        left += l[j] * h[j];
        right += r[j] * h[j];
    }
    out[0] = left;
    out[1] = right;
}

}  // namespace
#endif

void InnerProduct(const float* x, size_t planeStride, const float* h, int taps, int channels, float* out) {
#if AUDIO_HAVE_SSE2
    int c = 0;
    for (; c + 2 <= channels; c += 2) PairSse2(x + c * planeStride, x + (c + 1) * planeStride, h, taps, out + c);
    if (c < channels) out[c] = PlaneSse2(x + c * planeStride, h, taps);
#else
    InnerProductScalar(x, planeStride, h, taps, channels, out);
#endif
}

bool InnerProductIsVectorized() {
#if AUDIO_HAVE_SSE2
    return true;
#else
    return false;
#endif
}

}  // namespace audio::resample
