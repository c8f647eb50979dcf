// Polyphase synthesis filter bank: 32 subband samples in, 32 PCM samples out.
// Shared by all three layers.
#pragma once

#include "kernel.h"

namespace audio {

class SynthesisFilter {
public:
    // The vector forms (the DCT four blocks at a time, the windowing four
    // outputs at a time) do each output's float operations in the scalar
    // form's order, so the two agree exactly.
    explicit SynthesisFilter(Kernel kernel = Kernel::Fastest);
    void reset();
    // Turns one block of 32 subband samples into 32 output samples written
    // to out[0], out[stride], ... .
    void run(const float subbands[32], float* out, int stride);
    // Runs `blocks` blocks in turn: block b's subband k is
    // columns[k * columnStride + b], its output goes to out + 32 * stride * b.
    // columnStride is at least `blocks` rounded up to a multiple of 4, and
    // the values up to there are readable (they are ignored).
    void runColumns(const float* columns, int columnStride, int blocks, float* out, int stride);

private:
    void push(const float c[33]);
    void emit(float* out, int stride) const;

    bool vector_;
    // The last 16 blocks of 64 matrixed values, newest at offset_.
    float ring_[1024];
    int offset_ = 0;
};

}  // namespace audio
