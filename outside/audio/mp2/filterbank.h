// The polyphase analysis filterbank: 32 new samples in, one sample of each of
// the 32 subbands out.
#pragma once

#include <vector>

#include "kernel.h"
#include "mp2/mp2_tables.h"

namespace audio::mp2 {

class AnalysisFilterbank {
public:
    // The vector form does the same float operations on each output in the
    // same order as the scalar reference, so the two agree exactly.
    explicit AnalysisFilterbank(Kernel kernel = Kernel::Fastest);
    // in: 32 consecutive samples, oldest first. out: 32 subband samples.
    void process(const float* in, float* out);

private:
    void windowScalar(const float* x, float* yr) const;
    static void foldScalar(const float* yr, float* folded);
    void matrixScalar(const float* folded, float* out) const;
    static void foldSse2(const float* yr, float* folded);
    void windowSse2(const float* x, float* yr) const;
    void matrixSse2(const float* folded, float* out) const;

    bool vector_;
    std::vector<float> history_;   // samples in time order
    int pos_;                      // where the next 32 samples go
    float reversedWindow_[512];
    float matrix_[32][32];         // [folded input][subband]
};

}  // namespace audio::mp2
