// The polyphase analysis filterbank: 32 new samples in, one sample of each of
// the 32 subbands out.
#pragma once

#include <vector>

#include "mp2/mp2_tables.h"

namespace audio::mp2 {

class AnalysisFilterbank {
public:
    AnalysisFilterbank();
    // in: 32 consecutive samples, oldest first. out: 32 subband samples.
    void process(const float* in, float* out);

private:
    std::vector<float> history_;   // samples in time order
    int pos_;                      // where the next 32 samples go
    float reversedWindow_[512];
    float matrix_[32][32];         // [folded input][subband]
};

}  // namespace audio::mp2
