// An in-place radix-2 complex FFT of a fixed power-of-two size.
#pragma once

#include <vector>

#include "kernel.h"

namespace audio::mp2 {

class Fft {
public:
    // The vector form computes each butterfly with the scalar reference's
    // float operations, in its order, so the two give the same bits.
    explicit Fft(int size, Kernel kernel = Kernel::Fastest);
    int size() const { return n_; }
    // Forward transform of n complex values (separate real and imaginary arrays).
    void forward(float* re, float* im) const;

private:
    void stagesScalar(float* re, float* im) const;
    void stagesSse2(float* re, float* im) const;

    int n_;
    bool vector_;
    std::vector<int> swaps_;  // pairs (i, bit-reversed i) with i below its partner
    std::vector<float> cos_, sin_;
    // For the vector stages (len >= 8): each stage's twiddles, contiguous in k,
    // the same values as cos_[k * step] and sin_[k * step].
    std::vector<float> stageCos_, stageSin_;
};

}  // namespace audio::mp2
