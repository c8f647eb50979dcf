// The layout of the 1224-byte record that GetInfo fills. Callers read only
// the whole seconds at offset 8; the rest is this component's own and is
// laid out here, little-endian, texts NUL-terminated UTF-16:
//
//   offset  size  field
//        0     2  kind: 0 unknown, 1 WAV, 2 MPEG audio, 3 WMA (ASF)
//        2     2  codec: ASF format tag; 1 for WAV; MPEG layer 1..3
//        4     4  flags: bit 0 variable bit rate, bit 1 exact length
//        8     8  duration in whole seconds (signed, truncated)
//       16     8  duration in 100-ns units (signed)
//       24     4  sample rate in Hz
//       28     4  channels
//       32     4  bit rate in bits per second (average)
//       36     4  reserved, 0
//       40     4  MPEG version: 10, 20, 25 (0 otherwise)
//       44     4  reserved, 0
//       48   512  title, at most 255 units and a NUL
//      560   512  artist, at most 255 units and a NUL
//     1072   152  reserved, 0
#pragma once

#include <cstddef>
#include <cstdint>

#include "interfaces/MediaInfoRecord.h"
#include "media_probe.h"

namespace mediainfo {

#pragma pack(push, 1)
struct MediaInfoDetails {
    uint16_t kind;
    uint16_t codec;
    uint32_t flags;
    int64_t durationSeconds;
    int64_t duration100ns;
    int32_t sampleRate;
    int32_t channels;
    int32_t bitrate;
    int32_t reserved36;
    int32_t mpegVersion;
    int32_t reserved0;
    char16_t title[256];
    char16_t artist[256];
    uint8_t reserved1[152];
};
#pragma pack(pop)

constexpr uint32_t kFlagVariableBitrate = 1;
constexpr uint32_t kFlagExactLength = 2;

static_assert(sizeof(MediaInfoDetails) == sizeof(MediaInfoRecord), "the details fill the whole record");
static_assert(offsetof(MediaInfoDetails, durationSeconds) == offsetof(MediaInfoRecord, durationSeconds),
              "the seconds lie where callers read them");
static_assert(offsetof(MediaInfoDetails, duration100ns) == 16, "layout");
static_assert(offsetof(MediaInfoDetails, sampleRate) == 24, "layout");
static_assert(offsetof(MediaInfoDetails, mpegVersion) == 40, "layout");
static_assert(offsetof(MediaInfoDetails, title) == 48, "layout");
static_assert(offsetof(MediaInfoDetails, artist) == 560, "layout");
static_assert(offsetof(MediaInfoDetails, reserved1) == 1072, "layout");

// Writes the facts into a record the caller has zeroed (or not: every byte
// is written).
void FillRecord(const MediaFacts& facts, MediaInfoRecord* record);

}  // namespace mediainfo
