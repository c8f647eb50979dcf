// Layer III: side information, bit reservoir, scale factors, Huffman data,
// requantisation, stereo processing, alias reduction and the hybrid filter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame_header.h"
#include "frame_status.h"
#include "layer3_hybrid.h"
#include "synthesis.h"

namespace audio {

class Layer3Decoder {
public:
    Layer3Decoder() { reset(); }
    void reset();

    // Decodes one whole frame (header included) into samplesPerFrame
    // interleaved frames of h.channels values. On any status but Ok the
    // output is silence; the frame's data still enters the reservoir.
    FrameStatus decode(const FrameHeader& h, const uint8_t* frame, size_t bytes, float* pcm,
                       SynthesisFilter synth[2]);

private:
    static constexpr size_t kReservoirKeep = 512;
    uint8_t main_[kReservoirKeep + 4096];
    size_t reservoirBytes_ = 0;
    float overlap_[2][32][l3::kSubbandColumn];
    float xr_[2][576];
};

}  // namespace audio
