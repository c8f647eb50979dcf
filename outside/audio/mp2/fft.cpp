#include "mp2/fft.h"

#include <cmath>
#include <utility>

namespace audio::mp2 {

Fft::Fft(int size) : n_(size), bitrev_(size), cos_(size / 2), sin_(size / 2) {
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
}

void Fft::forward(float* re, float* im) const {
    for (int i = 0; i < n_; ++i) {
        const int r = bitrev_[i];
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    for (int len = 2; len <= n_; len <<= 1) {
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

}  // namespace audio::mp2
