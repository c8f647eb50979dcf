#include "mp2/psycho_model.h"

#include <algorithm>
#include <cmath>

#include "mp2/fast_math.h"
#include "mp2/subband_kernels.h"

namespace audio::mp2 {

namespace {

constexpr int kHalf = kFftSize / 2;
constexpr float kFullScaleDb = 96.0f;
// A tonal masker stands 7 dB (a power ratio of 5.01) above its neighbourhood.
constexpr float kTonalRatio = 5.0118723f;
// The threshold in quiet climbs steeply above 15 kHz; capped, so that loud
// content up there still counts as audible at any playback level.
constexpr double kQuietThresholdCapDb = 60.0;

double BarkOf(double hz) { return 13.0 * std::atan(0.00076 * hz) + 3.5 * std::atan((hz / 7500.0) * (hz / 7500.0)); }

// Threshold in quiet in dB SPL, with a full-scale sine taken as 96 dB.
double QuietThresholdDb(double hz) {
    const double k = std::max(hz, 20.0) / 1000.0;
    return 3.64 * std::pow(k, -0.8) - 6.5 * std::exp(-0.6 * (k - 3.3) * (k - 3.3)) + 1e-3 * k * k * k * k;
}

// Neighbourhood that a local maximum must exceed by 7 dB to count as tonal.
int TonalSpan(int k) {
    if (k < 63) return 2;
    if (k < 127) return 3;
    if (k < 255) return 6;
    return 12;
}

// The level a subband's scale factor stands for, 10 dB below that of a sine
// whose peak it is.
float ScaleFactorLevel(float amplitude) { return 20.0f * std::log10(amplitude * 32768.0f) - 10.0f; }

}  // namespace

PsychoModel::PsychoModel(int sampleRate, float athOffsetDb, Kernel kernel)
    : vector_(AUDIO_HAVE_SSE2 && kernel == Kernel::Fastest), fft_(kFftSize, kernel), window_(kFftSize), re_(kFftSize), im_(kFftSize), bark_(kHalf), athPower_(kHalf), band_(kHalf),
      excluded_(kHalf), threshold_() {
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < kFftSize; ++i) window_[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * pi * (i + 0.5) / kFftSize));
    power_[0].resize(kHalf);
    power_[1].resize(kHalf);
    const double binHz = static_cast<double>(sampleRate) / kFftSize;
    for (int k = 0; k < kHalf; ++k) {
        const double hz = k * binHz;
        bark_[k] = static_cast<float>(BarkOf(hz));
        const double athDb = std::min(QuietThresholdDb(hz), kQuietThresholdCapDb) + athOffsetDb;
        athPower_[k] = static_cast<float>(std::pow(10.0, athDb / 10.0));
        band_[k] = static_cast<int>(bark_[k]);
    }
    bandCount_ = band_[kHalf - 1] + 1;

    // Evaluation grid: every bin at low frequencies, where critical bands are narrow.
    const int binsPerSubband = kHalf / kSubbands;
    for (int sb = 0; sb < kSubbands; ++sb) {
        subbandGrid_[sb] = static_cast<int>(gridBin_.size());
        const int step = sb < 3 ? 1 : sb < 6 ? 2 : 4;
        for (int k = std::max(1, sb * binsPerSubband); k < (sb + 1) * binsPerSubband; k += step) gridBin_.push_back(k);
    }
    subbandGrid_[kSubbands] = static_cast<int>(gridBin_.size());
    for (int k : gridBin_) {
        gridBark_.push_back(bark_[k]);
        gridAth_.push_back(athPower_[k]);
    }
    // Room for a last vector that reaches past the grid (see spread).
    threshold_.resize(gridBin_.size() + 3);
    paddedBark_ = gridBark_;
    paddedBark_.resize(gridBark_.size() + 3, gridBark_.back());
    static const float kEdges[5] = {-3.0f, -1.0f, 0.0f, 1.0f, 8.0f};
    for (int e = 0; e < 5; ++e) {
        gridEdge_[e].resize(kHalf);
        for (int k = 0; k < kHalf; ++k)
            gridEdge_[e][k] = static_cast<int>(
                std::lower_bound(gridBark_.begin(), gridBark_.end(), bark_[k] + kEdges[e]) - gridBark_.begin());
    }
    maskers_.reserve(kHalf);
    for (int i = 0; i < kScaleFactorCount; ++i) scaleFactorLevel_[i] = ScaleFactorLevel(ScaleFactorTable()[i]);
}

void PsychoModel::spectrum(const float* const pcm[2], int channels) {
    const float norm = 16.0f / (static_cast<float>(kFftSize) * kFftSize) * std::pow(10.0f, kFullScaleDb / 10.0f);
    const float* window = window_.data();
    float* re = re_.data();
    float* im = im_.data();
    float* left = power_[0].data();
    float* right = power_[1].data();
    int i = 0;
#if AUDIO_HAVE_SSE2
    if (vector_) {
        for (; i < kFftSize; i += 4) {
            const __m128 w = _mm_loadu_ps(window + i);
            _mm_storeu_ps(re + i, _mm_mul_ps(_mm_loadu_ps(pcm[0] + i), w));
            _mm_storeu_ps(im + i, channels > 1 ? _mm_mul_ps(_mm_loadu_ps(pcm[1] + i), w) : _mm_setzero_ps());
        }
    }
#endif
    for (; i < kFftSize; ++i) {
        re[i] = pcm[0][i] * window[i];
        im[i] = channels > 1 ? pcm[1][i] * window[i] : 0.0f;
    }
    fft_.forward(re, im);
    // Two real channels travel as one complex signal; split the spectra.
    if (channels > 1) {
        left[0] = re[0] * re[0] * norm;
        right[0] = im[0] * im[0] * norm;
        int k = 1;
#if AUDIO_HAVE_SSE2
        if (vector_) {
            // Bins k..k + 3 with their mirrors m = n - k .. n - k - 3, loaded
            // from n - k - 3 up and reversed.
            const __m128 half = _mm_set1_ps(0.5f), n = _mm_set1_ps(norm);
            for (; k + 4 <= kHalf; k += 4) {
                const int m = kFftSize - k - 3;
                const __m128 rk = _mm_loadu_ps(re + k), ik = _mm_loadu_ps(im + k);
                const __m128 rm = _mm_shuffle_ps(_mm_loadu_ps(re + m), _mm_loadu_ps(re + m), _MM_SHUFFLE(0, 1, 2, 3));
                const __m128 im4 = _mm_shuffle_ps(_mm_loadu_ps(im + m), _mm_loadu_ps(im + m), _MM_SHUFFLE(0, 1, 2, 3));
                const __m128 lr = _mm_mul_ps(half, _mm_add_ps(rk, rm)), li = _mm_mul_ps(half, _mm_sub_ps(ik, im4));
                const __m128 rr = _mm_mul_ps(half, _mm_add_ps(ik, im4)), ri = _mm_mul_ps(half, _mm_sub_ps(rm, rk));
                _mm_storeu_ps(left + k, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(lr, lr), _mm_mul_ps(li, li)), n));
                _mm_storeu_ps(right + k, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(rr, rr), _mm_mul_ps(ri, ri)), n));
            }
        }
#endif
        for (; k < kHalf; ++k) {
            const int m = kFftSize - k;
            const float lr = 0.5f * (re[k] + re[m]), li = 0.5f * (im[k] - im[m]);
            const float rr = 0.5f * (im[k] + im[m]), ri = 0.5f * (re[m] - re[k]);
            left[k] = (lr * lr + li * li) * norm;
            right[k] = (rr * rr + ri * ri) * norm;
        }
    } else {
        int k = 0;
#if AUDIO_HAVE_SSE2
        if (vector_) {
            const __m128 n = _mm_set1_ps(norm);
            for (; k < kHalf; k += 4) {
                const __m128 r = _mm_loadu_ps(re + k), m = _mm_loadu_ps(im + k);
                _mm_storeu_ps(left + k, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(r, r), _mm_mul_ps(m, m)), n));
            }
        }
#endif
        for (; k < kHalf; ++k) left[k] = (re[k] * re[k] + im[k] * im[k]) * norm;
    }
}

void PsychoModel::channelThreshold(const float* power, const float* scfAmplitude, float* smr) {
    maskers_.clear();
    std::fill(excluded_.begin(), excluded_.end(), 0);

    // Tonal maskers: local maxima standing 7 dB above their neighbourhood.
    // Every span reaches 2 bins on each side, which rules out most bins; the
    // vector form tests that for four bins at a time. A tonal bin's right
    // neighbour is no local maximum, so the bins need not be skipped.
    constexpr int kFirstTonal = 3, kEndTonal = kHalf - 13;
    auto rest = [&](int k) {
        const float p = power[k];
        const int span = TonalSpan(k);
        bool tonal = true;
        for (int j = 3; j <= span && tonal; ++j) tonal = p >= kTonalRatio * power[k - j] && p >= kTonalRatio * power[k + j];
        if (!tonal) return;
        maskers_.push_back({k, power[k - 1] + p + power[k + 1], true});
        std::fill(excluded_.begin() + (k - span), excluded_.begin() + (k + span + 1), 1);
    };
    int k = kFirstTonal;
#if AUDIO_HAVE_SSE2
    if (vector_) {
        const __m128 ratio = _mm_set1_ps(kTonalRatio);
        for (; k + 4 <= kEndTonal; k += 4) {
            const __m128 p = _mm_loadu_ps(power + k);
            const __m128 peak = _mm_and_ps(_mm_cmpgt_ps(p, _mm_loadu_ps(power + k - 1)),
                                           _mm_cmpge_ps(p, _mm_loadu_ps(power + k + 1)));
            const __m128 above = _mm_and_ps(_mm_cmpge_ps(p, _mm_mul_ps(ratio, _mm_loadu_ps(power + k - 2))),
                                            _mm_cmpge_ps(p, _mm_mul_ps(ratio, _mm_loadu_ps(power + k + 2))));
            for (int mask = _mm_movemask_ps(_mm_and_ps(peak, above)); mask != 0; mask &= mask - 1) {
                int lane = 0;
                while (!(mask & (1 << lane))) ++lane;
                rest(k + lane);
            }
        }
    }
#endif
    for (; k < kEndTonal; ++k) {
        const float p = power[k];
        if (p > power[k - 1] && p >= power[k + 1] && p >= kTonalRatio * power[k - 2] && p >= kTonalRatio * power[k + 2])
            rest(k);
    }
    // Of two tonal maskers within half a Bark, the weaker one is masked away.
    size_t kept = 0;
    for (size_t i = 0; i < maskers_.size(); ++i) {
        if (kept > 0 && bark_[maskers_[i].bin] - bark_[maskers_[kept - 1].bin] < 0.5f) {
            if (maskers_[i].power > maskers_[kept - 1].power) maskers_[kept - 1] = maskers_[i];
            continue;
        }
        maskers_[kept++] = maskers_[i];
    }
    maskers_.resize(kept);

    // Noise maskers: what is left of each critical band, at its geometric centre.
    int first = 1;
    while (first < kHalf) {
        const int band = band_[first];
        int last = first;
        float sum = 0.0f;
        while (last < kHalf && band_[last] == band) {
            sum += excluded_[last] ? 0.0f : power[last];  // the same sum, without a branch
            ++last;
        }
        if (sum > 0.0f) {
            const int centre = static_cast<int>(std::sqrt(static_cast<double>(first) * (last - 1)) + 0.5);
            maskers_.push_back({std::clamp(centre, first, last - 1), sum, false});
        }
        first = last;
    }

    // Masking threshold on the grid: threshold in quiet plus every masker,
    // spread. On each of the four pieces of the spreading function the level
    // in dB is linear in the Bark distance: level = offset + slope * bark.
    std::copy(gridAth_.begin(), gridAth_.end(), threshold_.begin());
    constexpr float kDbToLog2 = 0.332192809f;
    for (const Masker& m : maskers_) {
        if (m.power < athPower_[m.bin]) continue;  // inaudible itself
        const float level = PowerToDb(m.power);
        const float z = bark_[m.bin];
        const float index = m.tonal ? -1.525f - 0.275f * z - 4.5f : -1.525f - 0.175f * z - 0.5f;
        const float base = level + index;
        const float lowSlope = 0.4f * level + 6.0f;
        const float highSlope = 17.0f - 0.15f * level;
        // vf(dz) per piece as (constant, slope): dz = bark - z.
        const float pieces[4][2] = {
            {17.0f - lowSlope, 17.0f},       // -3 <= dz < -1: 17 (dz + 1) - lowSlope
            {0.0f, lowSlope},                // -1 <= dz < 0:  lowSlope dz
            {0.0f, -17.0f},                  //  0 <= dz < 1:  -17 dz
            {highSlope - 17.0f, -highSlope}, //  1 <= dz < 8:  -(dz - 1) highSlope - 17
        };
        for (int piece = 0; piece < 4; ++piece) {
            const int from = gridEdge_[piece][m.bin], to = gridEdge_[piece + 1][m.bin];
            const float slope = pieces[piece][1] * kDbToLog2;
            const float offset = (base + pieces[piece][0] - pieces[piece][1] * z) * kDbToLog2;
            spread(from, to, offset, slope);
        }
    }

    const int binsPerSubband = kHalf / kSubbands;
    for (int sb = 0; sb < kSubbands; ++sb) {
        float minThreshold = 1e30f;
        for (int i = subbandGrid_[sb]; i < subbandGrid_[sb + 1]; ++i) minThreshold = std::min(minThreshold, threshold_[i]);
        float peak = 0.0f;
        for (int k = sb * binsPerSubband; k < (sb + 1) * binsPerSubband; ++k) peak = std::max(peak, power[k]);
        float level = PowerToDb(peak);
        if (scfAmplitude[sb] > 0.0f) level = std::max(level, scaleFactorLevel(scfAmplitude[sb]));
        smr[sb] = level - PowerToDb(minThreshold);
    }
}

float PsychoModel::scaleFactorLevel(float amplitude) const {
    const int i = ScaleFactorIndex(amplitude);
    if (ScaleFactorTable()[i] == amplitude) return scaleFactorLevel_[i];
    return ScaleFactorLevel(amplitude);
}

void PsychoModel::spread(int from, int to, float offset, float slope) {
    float* threshold = threshold_.data();
    const float* bark = paddedBark_.data();
    int i = from;
#if AUDIO_HAVE_SSE2
    if (vector_) {
        const __m128 o = _mm_set1_ps(offset), s = _mm_set1_ps(slope);
        for (; i + 4 <= to; i += 4) {
            const __m128 e = FastExp2Sse2(_mm_add_ps(o, _mm_mul_ps(s, _mm_loadu_ps(bark + i))));
            _mm_storeu_ps(threshold + i, _mm_add_ps(_mm_loadu_ps(threshold + i), e));
        }
        // The last one to three points: a whole vector whose other lanes add
        // 0, which leaves those points as they are (they may be past the grid).
        if (i < to) {
            static const int32_t kLanes[7] = {-1, -1, -1, 0, 0, 0, 0};
            const __m128 keep = _mm_loadu_ps(reinterpret_cast<const float*>(kLanes + 3 - (to - i)));
            const __m128 e = FastExp2Sse2(_mm_add_ps(o, _mm_mul_ps(s, _mm_loadu_ps(bark + i))));
            _mm_storeu_ps(threshold + i, _mm_add_ps(_mm_loadu_ps(threshold + i), _mm_and_ps(e, keep)));
        }
        return;
    }
#endif
    for (; i < to; ++i) threshold[i] += FastExp2(offset + slope * bark[i]);
}

void PsychoModel::analyse(const float* const pcm[2], int channels, const float scfAmplitude[2][kSubbands],
                          float smr[2][kSubbands]) {
    spectrum(pcm, channels);
    for (int ch = 0; ch < channels; ++ch) channelThreshold(power_[ch].data(), scfAmplitude[ch], smr[ch]);
}

}  // namespace audio::mp2
