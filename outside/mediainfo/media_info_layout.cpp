/*
 * Turns the facts found by a probe into the fixed-size record handed to callers. The record is
 * built in a zeroed local struct, so unset fields and text tails come out as 0, and is copied out
 * whole at the end.
 */
#include "media_info_layout.h"

#include <cstring>

namespace mediainfo {

namespace {
void CopyText(const std::u16string& text, char16_t (&field)[256]) {
    // 255 units at most, so field[255] is left for the NUL.
    const size_t n = text.size() < 255 ? text.size() : 255;
    std::memcpy(field, text.data(), n * sizeof(char16_t));
    field[n] = 0;
}
}  // namespace

void FillRecord(const MediaFacts& f, MediaInfoRecord* record) {
    MediaInfoDetails d;
    std::memset(&d, 0, sizeof d);
    d.kind = static_cast<uint16_t>(f.kind);
    d.codec = f.codec;
    d.flags = (f.variableBitrate ? kFlagVariableBitrate : 0) | (f.exactLength ? kFlagExactLength : 0);
    d.duration100ns = static_cast<int64_t>(f.duration);
    d.durationSeconds = static_cast<int64_t>(f.duration / 10000000);
    d.sampleRate = f.sampleRate;
    d.channels = f.channels;
    d.bitrate = f.bitrate;
    d.mpegVersion = f.mpegVersion;
    CopyText(f.title, d.title);
    CopyText(f.artist, d.artist);
    std::memcpy(record, &d, sizeof d);
}

}  // namespace mediainfo
