#include "mp2/filterbank.h"

#include <cmath>
#include <cstring>

namespace audio::mp2 {

namespace {
constexpr int kHistory = 4096;
constexpr int kTaps = 512;
}  // namespace

AnalysisFilterbank::AnalysisFilterbank() : history_(kHistory, 0.0f), pos_(kTaps - 32) {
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
    for (int q = 0; q < 64; ++q) yr[q] = 0.0f;
    for (int j = 0; j < 8; ++j) {
        const float* xs = x + 64 * j;
        const float* ws = reversedWindow_ + 64 * j;
        for (int q = 0; q < 64; ++q) yr[q] += ws[q] * xs[q];
    }
    float y[64];
    for (int i = 0; i < 64; ++i) y[i] = yr[63 - i];

    float folded[32];
    for (int i = 0; i < 16; ++i) folded[i] = y[i] + y[32 - i];
    folded[16] = y[16];
    for (int t = 0; t < 15; ++t) folded[17 + t] = y[33 + t] - y[63 - t];

    float acc[32];
    for (int k = 0; k < 32; ++k) acc[k] = 0.0f;
    for (int n = 0; n < 32; ++n) {
        const float f = folded[n];
        const float* row = matrix_[n];
        for (int k = 0; k < 32; ++k) acc[k] += f * row[k];
    }
    for (int k = 0; k < 32; ++k) out[k] = acc[k];
}

}  // namespace audio::mp2
