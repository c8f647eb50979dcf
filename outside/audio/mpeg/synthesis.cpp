#include "synthesis.h"

#include <cmath>
#include <cstring>

#include "simd.h"

namespace audio {

namespace {

// First half (and centre) of the synthesis window's prototype, scaled by
// 65536; see SynthesisTables for how the window is laid out from it.
constexpr int kWindowHalf[257] = {
        0,    -1,    -1,    -1,    -1,    -1,    -1,    -2,    -2,    -2,    -2,    -3,    -3,    -4,    -4,    -5,
       -5,    -6,    -7,    -7,    -8,    -9,   -10,   -11,   -13,   -14,   -16,   -17,   -19,   -21,   -24,   -26,
      -29,   -31,   -35,   -38,   -41,   -45,   -49,   -53,   -58,   -63,   -68,   -73,   -79,   -85,   -91,   -97,
     -104,  -111,  -117,  -125,  -132,  -139,  -147,  -154,  -161,  -169,  -176,  -183,  -190,  -196,  -202,  -208,
     -213,  -218,  -222,  -225,  -227,  -228,  -228,  -227,  -224,  -221,  -215,  -208,  -200,  -189,  -177,  -163,
     -146,  -127,  -106,   -83,   -57,   -29,     2,    36,    72,   111,   153,   197,   244,   294,   347,   401,
      459,   519,   581,   645,   711,   779,   848,   919,   991,  1064,  1137,  1210,  1283,  1356,  1428,  1498,
     1567,  1634,  1698,  1759,  1817,  1870,  1919,  1962,  2001,  2032,  2057,  2075,  2085,  2087,  2080,  2063,
     2037,  2000,  1952,  1893,  1822,  1739,  1644,  1535,  1414,  1280,  1131,   970,   794,   605,   402,   185,
      -45,  -288,  -545,  -814, -1095, -1388, -1692, -2006, -2330, -2663, -3004, -3351, -3705, -4063, -4425, -4788,
    -5153, -5517, -5879, -6237, -6589, -6935, -7271, -7597, -7910, -8209, -8491, -8755, -8998, -9219, -9416, -9585,
    -9727, -9838, -9916, -9959, -9966, -9935, -9863, -9750, -9592, -9389, -9139, -8840, -8492, -8092, -7640, -7134,
    -6574, -5959, -5288, -4561, -3776, -2935, -2037, -1082,   -70,   998,  2122,  3300,  4533,  5818,  7154,  8540,
     9975, 11455, 12980, 14548, 16155, 17799, 19478, 21189, 22929, 24694, 26482, 28289, 30112, 31947, 33791, 35640,
    37489, 39336, 41176, 43006, 44821, 46617, 48390, 50137, 51853, 53534, 55178, 56778, 58333, 59838, 61289, 62684,
    64019, 65290, 66494, 67629, 68692, 69679, 70590, 71420, 72169, 72835, 73415, 73908, 74313, 74630, 74856, 74992,
    75038};

struct SynthesisTables {
    alignas(16) float window[512];
    float dctScale[6][16];  // 1 / (2 cos(pi (2k+1) / 2N)) for N = 2, 4, ..., 32
    SynthesisTables() {
        // The table holds the prototype's magnitude pattern; the window mirrors
        // it about the centre and alternates its sign every 64 taps.
        for (int i = 0; i < 512; ++i) {
            const int j = i <= 256 ? i : 512 - i;
            window[i] = (((i >> 6) & 1) ? -1.0f : 1.0f) * kWindowHalf[j] / 65536.0f;
        }
        for (int level = 0, n = 2; n <= 32; ++level, n *= 2)
            for (int k = 0; k < n / 2; ++k)
                dctScale[level][k] = static_cast<float>(0.5 / std::cos(M_PI * (2 * k + 1) / (2.0 * n)));
    }
};

const SynthesisTables& Tables() {
    static const SynthesisTables t;
    return t;
}

// Lane arithmetic for the DCT: plain floats, or four floats of four blocks
// at once, with the same operations in each lane.
template <typename V> V Zero();
template <> inline float Zero<float>() { return 0.0f; }

#if AUDIO_HAVE_SSE2
struct F4 {
    __m128 v;
};
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F4 operator*(F4 a, float s) { return {_mm_mul_ps(a.v, _mm_set1_ps(s))}; }
template <> inline F4 Zero<F4>() { return {_mm_setzero_ps()}; }
#endif

// DCT-II, c[m] = sum x[k] cos(pi m (2k+1) / 2N), by even/odd splitting.
template <int N, typename V>
struct Dct {
    static void run(const V* x, V* c, const SynthesisTables& t) {
        constexpr int H = N / 2;
        constexpr int level = N == 2 ? 0 : N == 4 ? 1 : N == 8 ? 2 : N == 16 ? 3 : 4;
        V a[H], b[H], ca[H], cb[H];
        for (int k = 0; k < H; ++k) {
            a[k] = x[k] + x[N - 1 - k];
            b[k] = (x[k] - x[N - 1 - k]) * t.dctScale[level][k];
        }
        Dct<H, V>::run(a, ca, t);
        Dct<H, V>::run(b, cb, t);
        for (int m = 0; m < H; ++m) {
            c[2 * m] = ca[m];
            c[2 * m + 1] = cb[m] + (m + 1 < H ? cb[m + 1] : Zero<V>());
        }
    }
};

template <typename V>
struct Dct<1, V> {
    static void run(const V* x, V* c, const SynthesisTables&) { c[0] = x[0]; }
};

// out[j] = sum over i of U[32i + j] * D[32i + j], U built from V blocks.
void WindowScalar(const float* ring, int offset, const float* window, float* out, int stride) {
    float acc[32] = {};
    for (int i = 0; i < 8; ++i) {
        const float* v0 = ring + ((offset + 128 * i) & 1023);
        const float* v1 = ring + ((offset + 128 * i + 96) & 1023);
        const float* d0 = window + 64 * i;
        const float* d1 = window + 64 * i + 32;
        for (int j = 0; j < 32; ++j) acc[j] += v0[j] * d0[j] + v1[j] * d1[j];
    }
    for (int j = 0; j < 32; ++j) out[j * stride] = acc[j];
}

#if AUDIO_HAVE_SSE2
// Four outputs a lane (the ring is loaded unaligned: heap objects of the
// 32-bit build are only 8-byte aligned), each with the scalar form's operations in its order;
// sixteen outputs a pass keep the accumulators within the eight registers of
// the 32-bit build.
void WindowSse2(const float* ring, int offset, const float* window, float* out, int stride) {
    float acc[32];
    for (int j = 0; j < 32; j += 16) {
        __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        for (int i = 0; i < 8; ++i) {
            const float* v0 = ring + ((offset + 128 * i) & 1023) + j;
            const float* v1 = ring + ((offset + 128 * i + 96) & 1023) + j;
            const float* d0 = window + 64 * i + j;
            const float* d1 = d0 + 32;
            a0 = _mm_add_ps(a0, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(v0), _mm_load_ps(d0)),
                                           _mm_mul_ps(_mm_loadu_ps(v1), _mm_load_ps(d1))));
            a1 = _mm_add_ps(a1, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(v0 + 4), _mm_load_ps(d0 + 4)),
                                           _mm_mul_ps(_mm_loadu_ps(v1 + 4), _mm_load_ps(d1 + 4))));
            a2 = _mm_add_ps(a2, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(v0 + 8), _mm_load_ps(d0 + 8)),
                                           _mm_mul_ps(_mm_loadu_ps(v1 + 8), _mm_load_ps(d1 + 8))));
            a3 = _mm_add_ps(a3, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(v0 + 12), _mm_load_ps(d0 + 12)),
                                           _mm_mul_ps(_mm_loadu_ps(v1 + 12), _mm_load_ps(d1 + 12))));
        }
        _mm_storeu_ps(acc + j, a0);
        _mm_storeu_ps(acc + j + 4, a1);
        _mm_storeu_ps(acc + j + 8, a2);
        _mm_storeu_ps(acc + j + 12, a3);
    }
    if (stride == 1) {
        std::memcpy(out, acc, sizeof(acc));
        return;
    }
    for (int j = 0; j < 32; ++j) out[j * stride] = acc[j];
}
#endif

}  // namespace

SynthesisFilter::SynthesisFilter(Kernel kernel) : vector_(AUDIO_HAVE_SSE2 && kernel == Kernel::Fastest) {
    reset();
}

void SynthesisFilter::reset() {
    std::memset(ring_, 0, sizeof(ring_));
    offset_ = 0;
}

void SynthesisFilter::run(const float s[32], float* out, int stride) {
    float c[33] = {};
    Dct<32, float>::run(s, c, Tables());
    push(c);
    emit(out, stride);
}

void SynthesisFilter::runColumns(const float* columns, int columnStride, int blocks, float* out, int stride) {
#if AUDIO_HAVE_SSE2
    if (vector_) {
        // Four blocks at a time through the DCT, a block in each lane.
        const SynthesisTables& t = Tables();
        float byBlock[4][33] = {};
        for (int t0 = 0; t0 < blocks; t0 += 4) {
            F4 x[32], c[32];
            for (int k = 0; k < 32; ++k) x[k] = {_mm_loadu_ps(columns + k * columnStride + t0)};
            Dct<32, F4>::run(x, c, t);
            for (int m = 0; m < 32; m += 4) {
                __m128 r0 = c[m].v, r1 = c[m + 1].v, r2 = c[m + 2].v, r3 = c[m + 3].v;
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                _mm_storeu_ps(byBlock[0] + m, r0);
                _mm_storeu_ps(byBlock[1] + m, r1);
                _mm_storeu_ps(byBlock[2] + m, r2);
                _mm_storeu_ps(byBlock[3] + m, r3);
            }
            for (int lane = 0; lane < 4 && t0 + lane < blocks; ++lane) {
                push(byBlock[lane]);
                emit(out + (t0 + lane) * 32 * stride, stride);
            }
        }
        return;
    }
#endif
    for (int b = 0; b < blocks; ++b) {
        float s[32];
        for (int k = 0; k < 32; ++k) s[k] = columns[k * columnStride + b];
        run(s, out + b * 32 * stride, stride);
    }
}

// V[0..63] from the 32-point DCT (the matrixing's symmetries). c[32] is
// readable (the vector form loads it, and overwrites what it gives).
void SynthesisFilter::push(const float c[33]) {
    offset_ = (offset_ - 64) & 1023;
    float* v = ring_ + offset_;
#if AUDIO_HAVE_SSE2
    if (vector_) {
        const __m128 sign = _mm_set1_ps(-0.0f);
        for (int i = 0; i < 16; i += 4) {
            _mm_storeu_ps(v + i, _mm_loadu_ps(c + 16 + i));
            _mm_storeu_ps(v + 48 + i, _mm_xor_ps(_mm_loadu_ps(c + i), sign));
        }
        // v[16 + 4q .. 19 + 4q] = -c[32 - 4q .. 29 - 4q], reversed.
        for (int q = 0; q < 8; ++q) {
            const __m128 x = _mm_loadu_ps(c + 29 - 4 * q);
            _mm_storeu_ps(v + 16 + 4 * q, _mm_xor_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(0, 1, 2, 3)), sign));
        }
        v[16] = 0.0f;
        return;
    }
#endif
    for (int i = 0; i < 16; ++i) v[i] = c[16 + i];
    v[16] = 0.0f;
    for (int i = 17; i < 48; ++i) v[i] = -c[48 - i];
    for (int i = 48; i < 64; ++i) v[i] = -c[i - 48];
}

void SynthesisFilter::emit(float* out, int stride) const {
    const SynthesisTables& t = Tables();
#if AUDIO_HAVE_SSE2
    if (vector_) {
        WindowSse2(ring_, offset_, t.window, out, stride);
        return;
    }
#endif
    WindowScalar(ring_, offset_, t.window, out, stride);
}

}  // namespace audio
