/*
 * Holds the vector forms of FastExp2 and of the psychoacoustic model to their scalar references
 * bit for bit, with no tolerance. Both sides get the same input, and the first difference found is
 * reported with its position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "mp2/fast_math.h"
#include "mp2/psycho_model.h"
#include "tests/test_signals.h"

namespace audio::mp2 {
namespace {

// Compares the stored bytes because == would accept 0.0 against -0.0 and reject two identical
// NaNs.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

#if AUDIO_HAVE_SSE2
// Every 1/1024 from beyond the lower clamp to beyond the upper one.
TEST(FastMath, VectorExp2GivesTheScalarBits) {
    int differing = 0;
    float first = 0;
    for (int n = -140 * 1024; n <= 140 * 1024; n += 4) {
        // _mm_load_ps and _mm_store_ps need 16-byte alignment.
        alignas(16) float x[4], y[4];
        for (int l = 0; l < 4; ++l) x[l] = static_cast<float>(n + l) / 1024.0f;
        _mm_store_ps(y, FastExp2Sse2(_mm_load_ps(x)));
        for (int l = 0; l < 4; ++l) {
            // The counter moves only on a mismatch, so x is kept just for the first one.
            if (!SameBits(y[l], FastExp2(x[l])) && differing++ == 0) first = x[l];
        }
    }
    EXPECT_EQ(differing, 0) << "first at x = " << first;
}
#endif

// Signal-to-mask ratios of a few frames of noise, tones and a sweep, mono and
// stereo, through both forms of the model: the same bits.
TEST(PsychoModel, VectorFormGivesTheScalarReferenceExactly) {
    const int rate = 48000;
    const std::vector<float> noise = test::PinkNoise(rate, 0.2, 0.5f, 1, 9);
    const std::vector<float> tones = test::Sine(rate, 0.2, 1000, 0.3f, 1);
    const std::vector<float> sweep = test::SineSweep(rate, 0.2, 50, 20000, 0.5f, 1);
    std::vector<float> mix(noise.size());
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = 0.1f * noise[i] + tones[i];
    for (int channels : {1, 2}) {
        // Both models live through all signals and see the same calls in the same order, so any
        // state they carry stays comparable.
        PsychoModel fast(rate, 0.0f), scalar(rate, 0.0f, Kernel::Scalar);
        const std::vector<float>* left[] = {&noise, &mix, &sweep};
        const std::vector<float>* right[] = {&sweep, &noise, &mix};
        for (int s = 0; s < 3; ++s) {
            // Stops while a full kFftSize window still fits; the signals are equally long, so the
            // left one decides for both.
            for (size_t at = 0; at + kFftSize <= left[s]->size(); at += 3 * 1152) {
                const float* pcm[2] = {left[s]->data() + at, right[s]->data() + at};
                float scf[2][kSubbands];
                // Falls with the subband: 0.5, 0.25, 0.167 and so on.
                for (int sb = 0; sb < kSubbands; ++sb) scf[0][sb] = scf[1][sb] = 0.5f / (1 + sb);
                float a[2][kSubbands], b[2][kSubbands];
                fast.analyse(pcm, channels, scf, a);
                scalar.analyse(pcm, channels, scf, b);
                // With one channel only row 0 is compared, as the second rows start uninitialised.
                for (int ch = 0; ch < channels; ++ch)
                    for (int sb = 0; sb < kSubbands; ++sb)
                        ASSERT_TRUE(SameBits(a[ch][sb], b[ch][sb]))
                            << "signal " << s << ", " << channels << " channels, at " << at << ", channel " << ch
                            << ", subband " << sb << ": " << a[ch][sb] << " against " << b[ch][sb];
            }
        }
    }
}

}  // namespace
}  // namespace audio::mp2
