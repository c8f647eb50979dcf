// The record that the media-information component fills for one audio file.
// Callers zero it before the call and read only the duration; the other bytes
// are the component's own.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct MediaInfoRecord {
    uint8_t head[8];           // the component's own
    int64_t durationSeconds;   // playing time in whole seconds
    uint8_t rest[1208];        // the component's own
};
#pragma pack(pop)

static_assert(sizeof(MediaInfoRecord) == 1224, "MediaInfoRecord is a fixed 1224-byte record");
static_assert(offsetof(MediaInfoRecord, durationSeconds) == 8, "MediaInfoRecord layout");
static_assert(offsetof(MediaInfoRecord, rest) == 16, "MediaInfoRecord layout");
