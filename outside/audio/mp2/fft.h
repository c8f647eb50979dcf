// An in-place radix-2 complex FFT of a fixed power-of-two size.
#pragma once

#include <vector>

namespace audio::mp2 {

class Fft {
public:
    explicit Fft(int size);
    int size() const { return n_; }
    // Forward transform of n complex values (separate real and imaginary arrays).
    void forward(float* re, float* im) const;

private:
    int n_;
    std::vector<int> bitrev_;
    std::vector<float> cos_, sin_;
};

}  // namespace audio::mp2
