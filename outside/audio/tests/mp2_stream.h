// Reading back the frame headers of an MP2 stream, for the encoder tests.
#pragma once

#include <cstdint>
#include <vector>

namespace audio::test {

struct FrameHeader {
    int bitrateKbps;
    int sampleRate;
    bool padding;
    int mode;           // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int modeExtension;
    int bytes;          // the whole frame
};

// Walks the stream frame by frame; false (with what was read so far) when a
// header is broken or a frame runs past the end.
bool ParseFrames(const std::vector<uint8_t>& stream, std::vector<FrameHeader>* frames);

}  // namespace audio::test
