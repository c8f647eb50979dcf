// The information frame some encoders put first: Xing/Info (with the LAME
// extension's encoder delay and padding) or VBRI.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame_header.h"

namespace audio {

struct VbrHeader {
    bool present = false;     // the frame carries no audio
    bool vbri = false;        // VBRI rather than Xing/Info
    bool variable = false;    // "Xing" or VBRI: the bit rate varies ("Info": constant)
    uint32_t frames = 0;      // audio frames after this one, 0 = unknown
    uint32_t bytes = 0;       // stream bytes, 0 = unknown
    bool hasGapless = false;  // delay and padding below are valid
    int encoderDelay = 0;     // samples the encoder put in front
    int encoderPadding = 0;   // samples it added at the end
};

// Reads the header from a whole first frame; false when it has none.
bool ReadVbrHeader(const FrameHeader& h, const uint8_t* frame, size_t bytes, VbrHeader* out);

// Samples the decoder's filter banks delay the output by (Layer III).
constexpr int kDecoderDelay = 529;

}  // namespace audio
