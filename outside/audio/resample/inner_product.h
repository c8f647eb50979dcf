// The inner product at the heart of the polyphase resampler: one filter row
// against interleaved input frames. The scalar form is the reference; the
// SSE2 form sums in another order and so differs from it only by float
// rounding: each form is within taps * 2^-24 * sum |x[j] * h[j]| of the exact
// sum (the first-order bound on rounded products summed in float in any
// order), so the two are within twice that of each other.
#pragma once

namespace audio::resample {

// out[c] = sum over j < taps of x[j * channels + c] * h[j], for each channel c.
void InnerProductScalar(const float* x, const float* h, int taps, int channels, float* out);

// The same, vectorised where the build targets SSE2 (one and two channels;
// other counts, and builds without SSE2, use the scalar form).
void InnerProduct(const float* x, const float* h, int taps, int channels, float* out);

// True when InnerProduct has a vector form in this build.
bool InnerProductIsVectorized();

}  // namespace audio::resample
