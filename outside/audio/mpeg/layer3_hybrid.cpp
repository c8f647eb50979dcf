#include "layer3_hybrid.h"

#include <cmath>
#include <cstring>

#include "simd.h"

namespace audio {
namespace l3 {

namespace {

struct HybridTables {
    // Direct form: cosines times the window of each block type.
    float longWindowed[4][36][18];
    float shortWindowed[12][6];
    // Folded form. An IMDCT output y[i] (36 long, 12 short) is the DCT-IV
    // value c(i + N/4) of its N/2 inputs, and c(m) = -c(N-1-m) = -c(m+N):
    // N/2 distinct values. dct18[j][n] = cos(pi/72 (2n+1)(2j+1)), rows padded
    // to 20 for whole vectors; dct6 likewise with 8.
    alignas(16) float dct18[18][20];
    alignas(16) float dct6[6][8];
    float window[4][36];
    float shortWindow[12];

    HybridTables() {
        double w[4][36];
        for (int i = 0; i < 36; ++i) w[0][i] = std::sin(M_PI / 36 * (i + 0.5));
        for (int i = 0; i < 36; ++i) {
            w[1][i] = i < 18 ? w[0][i] : i < 24 ? 1.0 : i < 30 ? std::sin(M_PI / 12 * (i - 18 + 0.5)) : 0.0;
            w[3][i] = i < 6 ? 0.0 : i < 12 ? std::sin(M_PI / 12 * (i - 6 + 0.5)) : i < 18 ? 1.0 : w[0][i];
            w[2][i] = 0.0;
        }
        for (int bt = 0; bt < 4; ++bt)
            for (int i = 0; i < 36; ++i) {
                window[bt][i] = static_cast<float>(w[bt][i]);
                for (int k = 0; k < 18; ++k)
                    longWindowed[bt][i][k] =
                        static_cast<float>(w[bt][i] * std::cos(M_PI / 72 * (2 * i + 1 + 18) * (2 * k + 1)));
            }
        for (int i = 0; i < 12; ++i) {
            shortWindow[i] = static_cast<float>(std::sin(M_PI / 12 * (i + 0.5)));
            for (int k = 0; k < 6; ++k)
                shortWindowed[i][k] = static_cast<float>(std::sin(M_PI / 12 * (i + 0.5)) *
                                                         std::cos(M_PI / 24 * (2 * i + 1 + 6) * (2 * k + 1)));
        }
        std::memset(dct18, 0, sizeof(dct18));
        std::memset(dct6, 0, sizeof(dct6));
        for (int j = 0; j < 18; ++j)
            for (int n = 0; n < 18; ++n) dct18[j][n] = static_cast<float>(std::cos(M_PI / 72 * (2 * n + 1) * (2 * j + 1)));
        for (int j = 0; j < 6; ++j)
            for (int n = 0; n < 6; ++n) dct6[j][n] = static_cast<float>(std::cos(M_PI / 24 * (2 * n + 1) * (2 * j + 1)));
    }
};

const HybridTables& Tables() {
    static const HybridTables t;
    return t;
}

// ---- direct form (the reference) ----

void LongDirect(const HybridTables& t, const float* x, int bt, float y[36]) {
    for (int i = 0; i < 36; ++i) {
        const float* c = t.longWindowed[bt][i];
        float s = 0.0f;
        for (int j = 0; j < 18; ++j) s += c[j] * x[j];
        y[i] = s;
    }
}

void ShortDirect(const HybridTables& t, const float* x, float y[36]) {
    std::memset(y, 0, sizeof(float) * 36);
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 12; ++i) {
            const float* c = t.shortWindowed[i];
            float s = 0.0f;
            for (int j = 0; j < 6; ++j) s += c[j] * x[3 * j + w];
            y[6 + 6 * w + i] += s;
        }
    }
}

// ---- folded form ----

// d[n] = sum_j x[j * stride] * m[j][n] for n < 4 * vectors (rows of `width`).
template <int Rows, int Width>
void MatrixProduct(const float (*m)[Width], const float* x, int stride, float* d) {
#if AUDIO_HAVE_SSE2
    constexpr int vectors = Width / 4;
    __m128 acc[vectors];
#pragma GCC unroll 8
    for (int v = 0; v < vectors; ++v) acc[v] = _mm_setzero_ps();
    for (int j = 0; j < Rows; ++j) {
        const __m128 xj = _mm_set1_ps(x[j * stride]);
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v) acc[v] = _mm_add_ps(acc[v], _mm_mul_ps(xj, _mm_load_ps(m[j] + 4 * v)));
    }
#pragma GCC unroll 8
    for (int v = 0; v < vectors; ++v) _mm_storeu_ps(d + 4 * v, acc[v]);
#else
    for (int n = 0; n < Width; ++n) d[n] = 0.0f;
    for (int j = 0; j < Rows; ++j) {
        const float xj = x[j * stride];
        for (int n = 0; n < Width; ++n) d[n] += xj * m[j][n];
    }
#endif
}

void LongFolded(const HybridTables& t, const float* x, int bt, float y[36]) {
    float d[20];
    MatrixProduct<18, 20>(t.dct18, x, 1, d);
    const float* w = t.window[bt];
    for (int i = 0; i < 9; ++i) y[i] = d[i + 9] * w[i];
    for (int i = 9; i < 27; ++i) y[i] = -d[26 - i] * w[i];
    for (int i = 27; i < 36; ++i) y[i] = -d[i - 27] * w[i];
}

void ShortFolded(const HybridTables& t, const float* x, float y[36]) {
    std::memset(y, 0, sizeof(float) * 36);
    const float* w = t.shortWindow;
    for (int win = 0; win < 3; ++win) {
        float d[8];
        MatrixProduct<6, 8>(t.dct6, x + win, 3, d);
        float* o = y + 6 + 6 * win;
        for (int i = 0; i < 3; ++i) o[i] += d[i + 3] * w[i];
        for (int i = 3; i < 9; ++i) o[i] += -d[8 - i] * w[i];
        for (int i = 9; i < 12; ++i) o[i] += -d[i - 9] * w[i];
    }
}

}  // namespace

void HybridFilter(const float* xr, int subbands, int blockType, int longSubbands, float overlap[32][18],
                  float out[18][32], Kernel kernel) {
    const HybridTables& t = Tables();
    const bool direct = kernel == Kernel::Scalar;
    const bool isShort = blockType == 2;
    for (int sb = 0; sb < 32; ++sb) {
        float* ov = overlap[sb];
        if (sb >= subbands) {
            for (int i = 0; i < 18; ++i) {
                out[i][sb] = ov[i];
                ov[i] = 0.0f;
            }
        } else {
            float y[36];
            const float* x = xr + 18 * sb;
            if (!isShort || sb < longSubbands) {
                const int bt = isShort ? 0 : blockType;
                if (direct) LongDirect(t, x, bt, y);
                else LongFolded(t, x, bt, y);
            } else {
                if (direct) ShortDirect(t, x, y);
                else ShortFolded(t, x, y);
            }
            for (int i = 0; i < 18; ++i) {
                out[i][sb] = y[i] + ov[i];
                ov[i] = y[18 + i];
            }
        }
        if (sb & 1)
            for (int i = 1; i < 18; i += 2) out[i][sb] = -out[i][sb];
    }
}

}  // namespace l3
}  // namespace audio
