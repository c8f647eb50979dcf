#include "mp2/filterbank.h"

#include <cmath>
#include <cstring>

#include "simd.h"

namespace audio::mp2 {

namespace {
constexpr int kHistory = 4096;
constexpr int kTaps = 512;
}  // namespace

AnalysisFilterbank::AnalysisFilterbank(Kernel kernel)
    : vector_(AUDIO_HAVE_SSE2 && kernel == Kernel::Fastest), history_(kHistory, 0.0f), pos_(kTaps - 32) {
    const float* c = AnalysisWindow();
    for (int m = 0; m < kTaps; ++m) reversedWindow_[m] = c[kTaps - 1 - m];
    // The 64-point cosine matrix folded to 32 columns by its symmetries:
    // M[k][32 - i] = M[k][i] and M[k][96 - i] = -M[k][i], M[k][48] = 0.
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 32; ++k) {
        for (int n = 0; n < 32; ++n) {
            const int i = n <= 16 ? n : n + 16;  // folded column n stands for input i
            matrix_[n][k] = static_cast<float>(std::cos((2 * k + 1) * (i - 16) * pi / 64.0));
        }
    }
}

void AnalysisFilterbank::process(const float* in, float* out) {
    if (pos_ + 32 > kHistory) {
        std::memmove(history_.data(), history_.data() + pos_ - (kTaps - 32), (kTaps - 32) * sizeof(float));
        pos_ = kTaps - 32;
    }
    std::memcpy(history_.data() + pos_, in, 32 * sizeof(float));
    pos_ += 32;
    const float* x = history_.data() + pos_ - kTaps;  // oldest of the 512 window samples

    // Windowing and partial sums in reversed order: yr[q] = y[63 - q].
    float yr[64];
    float folded[32];
    if (vector_) {
        windowSse2(x, yr);
        foldSse2(yr, folded);
        matrixSse2(folded, out);
    } else {
        windowScalar(x, yr);
        foldScalar(yr, folded);
        matrixScalar(folded, out);
    }
}

// With y[i] = yr[63 - i]: folded[i] = y[i] + y[32 - i] (i < 16), y[16], then
// y[33 + t] - y[63 - t] (t < 15).
void AnalysisFilterbank::foldScalar(const float* yr, float* folded) {
    float y[64];
    for (int i = 0; i < 64; ++i) y[i] = yr[63 - i];
    for (int i = 0; i < 16; ++i) folded[i] = y[i] + y[32 - i];
    folded[16] = y[16];
    for (int t = 0; t < 15; ++t) folded[17 + t] = y[33 + t] - y[63 - t];
}

void AnalysisFilterbank::windowScalar(const float* x, float* yr) const {
    for (int q = 0; q < 64; ++q) yr[q] = 0.0f;
    for (int j = 0; j < 8; ++j) {
        const float* xs = x + 64 * j;
        const float* ws = reversedWindow_ + 64 * j;
        for (int q = 0; q < 64; ++q) yr[q] += ws[q] * xs[q];
    }
}

void AnalysisFilterbank::matrixScalar(const float* folded, float* out) const {
    float acc[32];
    for (int k = 0; k < 32; ++k) acc[k] = 0.0f;
    for (int n = 0; n < 32; ++n) {
        const float f = folded[n];
        const float* row = matrix_[n];
        for (int k = 0; k < 32; ++k) acc[k] += f * row[k];
    }
    for (int k = 0; k < 32; ++k) out[k] = acc[k];
}

#if AUDIO_HAVE_SSE2
// Four lanes of q (or k) at a time; each lane sees the scalar form's
// operations in its order, so the results are the same bits. The loops are
// ordered to keep the accumulators within the eight registers of the 32-bit
// build.
void AnalysisFilterbank::windowSse2(const float* x, float* yr) const {
    for (int q = 0; q < 64; q += 8) {
        __m128 a0 = _mm_setzero_ps(), a1 = a0;
        for (int j = 0; j < 8; ++j) {
            const float* xs = x + 64 * j + q;
            const float* ws = reversedWindow_ + 64 * j + q;
            a0 = _mm_add_ps(a0, _mm_mul_ps(_mm_loadu_ps(ws), _mm_loadu_ps(xs)));
            a1 = _mm_add_ps(a1, _mm_mul_ps(_mm_loadu_ps(ws + 4), _mm_loadu_ps(xs + 4)));
        }
        _mm_storeu_ps(yr + q, a0);
        _mm_storeu_ps(yr + q + 4, a1);
    }
}

void AnalysisFilterbank::matrixSse2(const float* folded, float* out) const {
    for (int k = 0; k < 32; k += 16) {
        __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        for (int n = 0; n < 32; ++n) {
            const __m128 f = _mm_set1_ps(folded[n]);
            const float* row = matrix_[n] + k;
            a0 = _mm_add_ps(a0, _mm_mul_ps(f, _mm_loadu_ps(row)));
            a1 = _mm_add_ps(a1, _mm_mul_ps(f, _mm_loadu_ps(row + 4)));
            a2 = _mm_add_ps(a2, _mm_mul_ps(f, _mm_loadu_ps(row + 8)));
            a3 = _mm_add_ps(a3, _mm_mul_ps(f, _mm_loadu_ps(row + 12)));
        }
        _mm_storeu_ps(out + k, a0);
        _mm_storeu_ps(out + k + 4, a1);
        _mm_storeu_ps(out + k + 8, a2);
        _mm_storeu_ps(out + k + 12, a3);
    }
}

// folded[i] = yr[63 - i] + yr[31 + i] and folded[17 + t] = yr[30 - t] - yr[t],
// four at a time, the last three of the second kind one by one.
void AnalysisFilterbank::foldSse2(const float* yr, float* folded) {
    auto reversed = [](const float* p) { const __m128 v = _mm_loadu_ps(p); return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)); };
    for (int i = 0; i < 16; i += 4) _mm_storeu_ps(folded + i, _mm_add_ps(reversed(yr + 60 - i), _mm_loadu_ps(yr + 31 + i)));
    folded[16] = yr[47];
    for (int t = 0; t < 12; t += 4)
        _mm_storeu_ps(folded + 17 + t, _mm_sub_ps(reversed(yr + 27 - t), _mm_loadu_ps(yr + t)));
    for (int t = 12; t < 15; ++t) folded[17 + t] = yr[30 - t] - yr[t];
}
#else
void AnalysisFilterbank::foldSse2(const float* yr, float* folded) { foldScalar(yr, folded); }
void AnalysisFilterbank::windowSse2(const float* x, float* yr) const { windowScalar(x, yr); }
void AnalysisFilterbank::matrixSse2(const float* folded, float* out) const { matrixScalar(folded, out); }
#endif

}  // namespace audio::mp2
