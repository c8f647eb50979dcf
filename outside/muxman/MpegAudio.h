// Recognising MPEG audio (layers I to III, MPEG-1, 2 and 2.5) by walking its
// frames from the start, and measuring its length. Portable; survives any input.
// It keeps its own frame-header reader and byte source rather than the audio
// library's: the authoring tool stands in for an outside program that judges
// the converter's MP2 files, so a second, independent reader catches faults
// that one shared reader would share with the encoder's own tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "outside/muxman/ByteSource.h"

namespace muxman {

struct FrameHeader {
    int version = 0;  // 10 for MPEG-1, 20 for MPEG-2, 25 for MPEG-2.5
    int layer = 0;    // 1 to 3
    int bitrateKbps = 0;
    int sampleRate = 0;
    int channels = 0;
    uint32_t frameBytes = 0;
    uint32_t samples = 0;  // per channel, per frame
};

// The frame header in 4 bytes, or nothing when they are not one (also for
// free-format bit rates, whose frame length the header does not give).
std::optional<FrameHeader> ParseFrameHeader(const uint8_t bytes[4]);

struct MpegAudioInfo {
    bool isMpegAudio = false;
    std::string problem;  // why not, when it is not
    FrameHeader first;
    uint64_t frames = 0;
    uint64_t samples = 0;
    double seconds = 0;
};

// The file is MPEG audio when, after an optional ID3v2 tag, it starts with a
// frame that is followed by another frame of the same stream, an ID3v1 tag or
// the end of the file. Frames are counted up to the first break in the stream.
MpegAudioInfo ScanMpegAudio(ByteSource& source);

// "MPEG-1 layer II" and the like.
std::string DescribeStream(const FrameHeader& header);

}  // namespace muxman
