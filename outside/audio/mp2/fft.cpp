/*
 * Computes an unscaled forward complex transform in place, by radix-2 decimation in time. The
 * constructor prepares the swap list and twiddle tables; forward() applies the swaps, then runs
 * the butterfly stages for lengths 2, 4, up to n in scalar or four-lane form. Both forms read the
 * same twiddle values, and the tables do not change after construction.
 */
#include "mp2/fft.h"

#include <cmath>
#include <utility>

#include "simd.h"

namespace audio::mp2 {

namespace {
// Also the smallest size that takes the vector path, since its first two stages load eight
// consecutive values per step.
constexpr int kFirstVectorLen = 8;  // from here on a stage's half holds whole vectors
}  // namespace

// The size must be a power of two. With 12, bits would be 4 and index 3 (0011) would pair with 12
// (1100), past the end.
Fft::Fft(int size, Kernel kernel)
    : n_(size), vector_(AUDIO_HAVE_SSE2 && kernel == Kernel::Fastest && size >= kFirstVectorLen),
      cos_(size / 2), sin_(size / 2) {
    int bits = 0;
    while ((1 << bits) < n_) ++bits;
    for (int i = 0; i < n_; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (i & (1 << b)) r |= 1 << (bits - 1 - b);
        // Storing a pair once matters, as a second swap would undo the first. For n = 8 the list
        // is 1, 4, 3, 6; indices 0, 2, 5 and 7 mirror to themselves.
        if (r > i) {
            swaps_.push_back(i);
            swaps_.push_back(r);
        }
    }
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < n_ / 2; ++k) {
        cos_[k] = static_cast<float>(std::cos(2 * pi * k / n_));
        sin_[k] = static_cast<float>(-std::sin(2 * pi * k / n_));
    }
    if (vector_) {
        // Stages lie end to end in the order stagesSse2 reads them. For n = 16, length 8 adds
        // entries 0, 2, 4, 6 and length 16 then adds 0 to 7.
        for (int len = kFirstVectorLen; len <= n_; len <<= 1) {
            const int step = n_ / len;
            for (int k = 0; k < len / 2; ++k) {
                stageCos_.push_back(cos_[k * step]);
                stageSin_.push_back(sin_[k * step]);
            }
        }
    }
}

void Fft::forward(float* re, float* im) const {
    for (size_t s = 0; s < swaps_.size(); s += 2) {
        const int i = swaps_[s], r = swaps_[s + 1];
        std::swap(re[i], re[r]);
        std::swap(im[i], im[r]);
    }
    if (vector_) stagesSse2(re, im);
    else stagesScalar(re, im);
}

void Fft::stagesScalar(float* re, float* im) const {
    for (int len = 2; len <= n_; len <<= 1) {
        const int half = len / 2;
        // One table serves all stages: for n = 16 and len = 4 the step is 4, so k = 1 reads the
        // quarter turn at cos_[4].
        const int step = n_ / len;
        for (int start = 0; start < n_; start += len) {
            for (int k = 0; k < half; ++k) {
                const float wr = cos_[k * step], wi = sin_[k * step];
                float* ar = re + start + k;
                float* ai = im + start + k;
                const float br = ar[half] * wr - ai[half] * wi;
                const float bi = ar[half] * wi + ai[half] * wr;
                // The upper element goes first because it needs *ar and *ai before the sums
                // overwrite them.
                ar[half] = *ar - br;
                ai[half] = *ai - bi;
                *ar += br;
                *ai += bi;
            }
        }
    }
}

#if AUDIO_HAVE_SSE2
namespace {

// Four butterflies: the scalar form's operations, lane by lane.
inline void Butterflies(__m128& ar, __m128& ai, __m128& xr, __m128& xi, __m128 wr, __m128 wi) {
    // Both products are taken before xr and xi are overwritten.
    const __m128 br = _mm_sub_ps(_mm_mul_ps(xr, wr), _mm_mul_ps(xi, wi));
    const __m128 bi = _mm_add_ps(_mm_mul_ps(xr, wi), _mm_mul_ps(xi, wr));
    xr = _mm_sub_ps(ar, br);
    xi = _mm_sub_ps(ai, bi);
    ar = _mm_add_ps(ar, br);
    ai = _mm_add_ps(ai, bi);
}

}  // namespace

// The butterflies of a stage touch disjoint elements, so their order does not
// matter. Stages 2 and 4 gather their pairs from two vectors by shuffles; from
// 8 on, four neighbouring butterflies share a vector.
void Fft::stagesSse2(float* re, float* im) const {
    {  // len 2: pairs (2m, 2m + 1), twiddle 0
        // Multiplying by 1 and -0 looks redundant, but it keeps signed zeros identical to the
        // scalar form.
        const __m128 wr = _mm_set1_ps(cos_[0]), wi = _mm_set1_ps(sin_[0]);
        for (int s = 0; s < n_; s += 8) {
            const __m128 r0 = _mm_loadu_ps(re + s), r1 = _mm_loadu_ps(re + s + 4);
            const __m128 i0 = _mm_loadu_ps(im + s), i1 = _mm_loadu_ps(im + s + 4);
            // From elements 0 to 7, ar takes 0, 2, 4, 6 and xr takes 1, 3, 5, 7; the unpacks below
            // restore the order.
            __m128 ar = _mm_shuffle_ps(r0, r1, _MM_SHUFFLE(2, 0, 2, 0)), xr = _mm_shuffle_ps(r0, r1, _MM_SHUFFLE(3, 1, 3, 1));
            __m128 ai = _mm_shuffle_ps(i0, i1, _MM_SHUFFLE(2, 0, 2, 0)), xi = _mm_shuffle_ps(i0, i1, _MM_SHUFFLE(3, 1, 3, 1));
            Butterflies(ar, ai, xr, xi, wr, wi);
            _mm_storeu_ps(re + s, _mm_unpacklo_ps(ar, xr));
            _mm_storeu_ps(re + s + 4, _mm_unpackhi_ps(ar, xr));
            _mm_storeu_ps(im + s, _mm_unpacklo_ps(ai, xi));
            _mm_storeu_ps(im + s + 4, _mm_unpackhi_ps(ai, xi));
        }
    }
    {  // len 4: pairs (s + k, s + k + 2), twiddles 0 and n / 4
        const int step = n_ / 4;
        // _mm_set_ps lists the highest lane first, so lanes 0 to 3 hold twiddles 0, n / 4, 0, n /
        // 4, matching ar's elements 0, 1, 4, 5.
        const __m128 wr = _mm_set_ps(cos_[step], cos_[0], cos_[step], cos_[0]);
        const __m128 wi = _mm_set_ps(sin_[step], sin_[0], sin_[step], sin_[0]);
        for (int s = 0; s < n_; s += 8) {
            const __m128 r0 = _mm_loadu_ps(re + s), r1 = _mm_loadu_ps(re + s + 4);
            const __m128 i0 = _mm_loadu_ps(im + s), i1 = _mm_loadu_ps(im + s + 4);
            __m128 ar = _mm_shuffle_ps(r0, r1, _MM_SHUFFLE(1, 0, 1, 0)), xr = _mm_shuffle_ps(r0, r1, _MM_SHUFFLE(3, 2, 3, 2));
            __m128 ai = _mm_shuffle_ps(i0, i1, _MM_SHUFFLE(1, 0, 1, 0)), xi = _mm_shuffle_ps(i0, i1, _MM_SHUFFLE(3, 2, 3, 2));
            Butterflies(ar, ai, xr, xi, wr, wi);
            _mm_storeu_ps(re + s, _mm_shuffle_ps(ar, xr, _MM_SHUFFLE(1, 0, 1, 0)));
            _mm_storeu_ps(re + s + 4, _mm_shuffle_ps(ar, xr, _MM_SHUFFLE(3, 2, 3, 2)));
            _mm_storeu_ps(im + s, _mm_shuffle_ps(ai, xi, _MM_SHUFFLE(1, 0, 1, 0)));
            _mm_storeu_ps(im + s + 4, _mm_shuffle_ps(ai, xi, _MM_SHUFFLE(3, 2, 3, 2)));
        }
    }
    const float* wc = stageCos_.data();
    const float* ws = stageSin_.data();
    for (int len = kFirstVectorLen; len <= n_; len <<= 1) {
        const int half = len / 2;
        for (int start = 0; start < n_; start += len) {
            for (int k = 0; k < half; k += 4) {
                float* ar = re + start + k;
                float* ai = im + start + k;
                __m128 pr = _mm_loadu_ps(ar), pi = _mm_loadu_ps(ai);
                __m128 xr = _mm_loadu_ps(ar + half), xi = _mm_loadu_ps(ai + half);
                Butterflies(pr, pi, xr, xi, _mm_loadu_ps(wc + k), _mm_loadu_ps(ws + k));
                _mm_storeu_ps(ar, pr);
                _mm_storeu_ps(ai, pi);
                _mm_storeu_ps(ar + half, xr);
                _mm_storeu_ps(ai + half, xi);
            }
        }
        // Advances only after all blocks of the stage, since they share its half twiddles.
        wc += half;
        ws += half;
    }
}
#else
// Satisfies the declaration; without SSE2 vector_ is false, so forward() never comes here.
void Fft::stagesSse2(float*, float*) const {}
#endif

}  // namespace audio::mp2
