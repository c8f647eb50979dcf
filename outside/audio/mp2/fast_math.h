// Fast approximations for the psychoacoustic model, where a few hundredths of
// a decibel do not matter but millions of calls a second do.
#pragma once

#include <cstdint>
#include <cstring>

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
