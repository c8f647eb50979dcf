/*
 * Routes each frame to its layer's decoder, with the synthesis filters shared by all layers and
 * kept between frames.
 */
#include "mpeg_frame_decoder.h"

#include "layer12_decoder.h"

namespace audio {

void MpegFrameDecoder::reset() {
    synth_[0].reset();
    synth_[1].reset();
    layer3_->reset();
    lastLayer_ = 0;
}

FrameStatus MpegFrameDecoder::decode(const FrameRef& f, float* pcm) {
    const FrameHeader& h = f.header;
    // A layer change clears the history, so the old layer's tail cannot leak into the new one.
    if (lastLayer_ != 0 && lastLayer_ != h.layer) reset();
    lastLayer_ = h.layer;
    switch (h.layer) {
        case 1: return DecodeLayer1(h, f.data, f.bytes, pcm, synth_);
        case 2: return DecodeLayer2(h, f.data, f.bytes, pcm, synth_);
        default: return layer3_->decode(h, f.data, f.bytes, pcm, synth_);
    }
}

}  // namespace audio
