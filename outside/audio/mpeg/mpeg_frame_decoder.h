// Decodes MPEG audio frames of any layer into interleaved float samples.
#pragma once

#include <memory>

#include "frame_scanner.h"
#include "frame_status.h"
#include "layer3_decoder.h"
#include "synthesis.h"

namespace audio {

class MpegFrameDecoder {
public:
    static constexpr int kMaxSamples = 1152 * 2;

    MpegFrameDecoder() : layer3_(std::make_unique<Layer3Decoder>()) {}
    void reset();

    // Writes frame.header.samplesPerFrame frames of frame.header.channels
    // values to pcm (room for kMaxSamples). On any status but Ok the
    // samples are silence and the stream goes on with the next frame.
    FrameStatus decode(const FrameRef& frame, float* pcm);

private:
    SynthesisFilter synth_[2];
    std::unique_ptr<Layer3Decoder> layer3_;
    int lastLayer_ = 0;
};

}  // namespace audio
