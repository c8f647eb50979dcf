// What the media-information component knows about one audio file, found
// from headers only: WAV by its chunks, WMA by its ASF header, MPEG audio by
// its information frame or a walk over the frame headers.
#pragma once

#include <cstdint>
#include <string>

#include "byte_reading.h"

namespace mediainfo {

enum class MediaKind : uint16_t { Unknown = 0, Wav = 1, Mpeg = 2, Wma = 3 };

struct MediaFacts {
    MediaKind kind = MediaKind::Unknown;
    uint16_t codec = 0;          // ASF format tag, 1 for WAV (PCM or float), or the MPEG layer
    int mpegVersion = 0;         // 10, 20 or 25 for MPEG-1, -2, -2.5; else 0
    uint64_t duration = 0;       // 100-ns units
    int sampleRate = 0;
    int channels = 0;
    int bitrate = 0;             // bits per second
    bool variableBitrate = false;
    bool exactLength = false;    // from recorded sample counts, not estimated
    std::u16string title;
    std::u16string artist;
};

enum class ProbeStatus { Ok, NotAudio, Damaged };

// Decides by content (not by the file name) which reader applies.
ProbeStatus ProbeMedia(audio::ByteSource& src, MediaFacts* out);

}  // namespace mediainfo
