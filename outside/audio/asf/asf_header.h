// The header of an ASF file (WMA): play duration, audio streams and the
// content description. Reads nothing past the header object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reading.h"

namespace audio {

struct AsfAudioStream {
    int streamNumber = 0;
    uint16_t formatTag = 0;  // 0x0161 WMA 2, 0x0160 WMA 1, 0x0162 Pro, ...
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int bitrate = 0;  // bits per second, from the average byte rate
};

struct AsfHeader {
    bool hasFileProperties = false;
    uint64_t playDuration = 0;  // 100-ns units, preroll included
    uint64_t prerollMs = 0;
    uint64_t dataPackets = 0;
    uint32_t maxBitrate = 0;
    std::vector<AsfAudioStream> audio;
    bool hasVideo = false;
    std::u16string title;
    std::u16string author;

    // Playing time in 100-ns units: the play duration less the preroll.
    uint64_t duration() const {
        const uint64_t preroll = prerollMs * 10000;
        return playDuration > preroll ? playDuration - preroll : 0;
    }
};

enum class AsfParse {
    Ok,       // a header with file properties
    NotAsf,   // the bytes do not start with an ASF header object
    Damaged,  // an ASF header whose objects are cut or lie about their sizes
};

AsfParse ParseAsfHeader(ByteSource& src, AsfHeader* out);

}  // namespace audio
