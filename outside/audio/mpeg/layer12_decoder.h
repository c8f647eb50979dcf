// Layers I and II: bit allocation, scale factors and subband samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame_header.h"
#include "frame_status.h"
#include "synthesis.h"

namespace audio {

// Decodes one whole Layer I or II frame (header included) into
// samplesPerFrame interleaved frames of h.channels values; silence on any
// status but Ok.
FrameStatus DecodeLayer1(const FrameHeader& h, const uint8_t* frame, size_t bytes, float* pcm,
                         SynthesisFilter synth[2]);
FrameStatus DecodeLayer2(const FrameHeader& h, const uint8_t* frame, size_t bytes, float* pcm,
                         SynthesisFilter synth[2]);

}  // namespace audio
