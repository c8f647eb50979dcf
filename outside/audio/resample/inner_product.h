// The inner product at the heart of the polyphase resampler: one filter row
// against each channel's input, the channels held as planes one after the
// other. The scalar form is the reference; the SSE2 form sums in another
// order and so differs from it only by float rounding: each form is within
// taps * 2^-24 * sum |x[j] * h[j]| of the exact sum (the first-order bound on
// rounded products summed in float in any order), so the two are within twice
// that of each other.
#pragma once

#include <cstddef>

namespace audio::resample {

// out[c] = sum over j < taps of x[c * planeStride + j] * h[j], for each channel c.
void InnerProductScalar(const float* x, size_t planeStride, const float* h, int taps, int channels, float* out);

// The same, vectorised where the build targets SSE2 (every channel count; two
// channels share each load of the row). Builds without SSE2 use the scalar form.
void InnerProduct(const float* x, size_t planeStride, const float* h, int taps, int channels, float* out);

// True when InnerProduct has a vector form in this build.
bool InnerProductIsVectorized();

}  // namespace audio::resample
