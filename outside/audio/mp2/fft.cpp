#include "mp2/fft.h"

#include <cmath>
#include <utility>

#include "simd.h"

namespace audio::mp2 {

namespace {
constexpr int kFirstVectorLen = 8;  // from here on a stage's half holds whole vectors
}  // namespace

Fft::Fft(int size, Kernel kernel)
    : n_(size), vector_(AUDIO_HAVE_SSE2 && kernel == Kernel::Fastest && size >= kFirstVectorLen), bitrev_(size),
      cos_(size / 2), sin_(size / 2) {
    int bits = 0;
    while ((1 << bits) < n_) ++bits;
    for (int i = 0; i < n_; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (i & (1 << b)) r |= 1 << (bits - 1 - b);
        bitrev_[i] = r;
    }
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < n_ / 2; ++k) {
        cos_[k] = static_cast<float>(std::cos(2 * pi * k / n_));
        sin_[k] = static_cast<float>(-std::sin(2 * pi * k / n_));
    }
    if (vector_) {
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
    for (int i = 0; i < n_; ++i) {
        const int r = bitrev_[i];
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    if (vector_) {
        stagesScalar(re, im, kFirstVectorLen / 2);
        stagesSse2(re, im);
    } else {
        stagesScalar(re, im, n_);
    }
}

// The stages of lengths 2 to lastLen.
void Fft::stagesScalar(float* re, float* im, int lastLen) const {
    for (int len = 2; len <= lastLen; len <<= 1) {
        const int half = len / 2;
        const int step = n_ / len;
        for (int start = 0; start < n_; start += len) {
            for (int k = 0; k < half; ++k) {
                const float wr = cos_[k * step], wi = sin_[k * step];
                float* ar = re + start + k;
                float* ai = im + start + k;
                const float br = ar[half] * wr - ai[half] * wi;
                const float bi = ar[half] * wi + ai[half] * wr;
                ar[half] = *ar - br;
                ai[half] = *ai - bi;
                *ar += br;
                *ai += bi;
            }
        }
    }
}

#if AUDIO_HAVE_SSE2
// Four neighbouring butterflies of a stage at a time; the butterflies of a
// stage touch disjoint elements, so their order does not matter.
void Fft::stagesSse2(float* re, float* im) const {
    const float* wc = stageCos_.data();
    const float* ws = stageSin_.data();
    for (int len = kFirstVectorLen; len <= n_; len <<= 1) {
        const int half = len / 2;
        for (int start = 0; start < n_; start += len) {
            for (int k = 0; k < half; k += 4) {
                const __m128 wr = _mm_loadu_ps(wc + k), wi = _mm_loadu_ps(ws + k);
                float* ar = re + start + k;
                float* ai = im + start + k;
                const __m128 xr = _mm_loadu_ps(ar + half), xi = _mm_loadu_ps(ai + half);
                const __m128 br = _mm_sub_ps(_mm_mul_ps(xr, wr), _mm_mul_ps(xi, wi));
                const __m128 bi = _mm_add_ps(_mm_mul_ps(xr, wi), _mm_mul_ps(xi, wr));
                const __m128 pr = _mm_loadu_ps(ar), pi = _mm_loadu_ps(ai);
                _mm_storeu_ps(ar + half, _mm_sub_ps(pr, br));
                _mm_storeu_ps(ai + half, _mm_sub_ps(pi, bi));
                _mm_storeu_ps(ar, _mm_add_ps(pr, br));
                _mm_storeu_ps(ai, _mm_add_ps(pi, bi));
            }
        }
        wc += half;
        ws += half;
    }
}
#else
void Fft::stagesSse2(float*, float*) const {}
#endif

}  // namespace audio::mp2
