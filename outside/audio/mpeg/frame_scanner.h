// Finds the frames of an MPEG audio stream in a byte range: locks onto the
// first run of consistent headers, then walks frame by frame and
// resynchronises after damage by looking for the next run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_reading.h"
#include "frame_header.h"

namespace audio {

struct FrameRef {
    FrameHeader header;
    uint64_t offset = 0;
    const uint8_t* data = nullptr;  // valid until the next call
    size_t bytes = 0;
};

class FrameScanner {
public:
    FrameScanner(ByteSource& src, uint64_t start, uint64_t end);

    // The next whole frame; false at the end of the range (a frame cut
    // short by the end is not returned).
    bool next(FrameRef* frame);

    // Bytes passed over that belonged to no frame (damage, junk).
    uint64_t skippedBytes() const { return skipped_; }
    // Offset where the next search starts.
    uint64_t position() const { return pos_; }
    // Whether the range could not be read (next() then returns false): a
    // failed read is not the end of the stream.
    bool readFailed() const { return readFailed_; }

private:
    const uint8_t* fetch(uint64_t pos, size_t n);
    // A header at pos with its frame length; false if none or it does not fit.
    bool frameAt(uint64_t pos, const FrameHeader* like, FrameHeader* h, size_t* bytes);
    // Whether a frame at pos is followed by `more` further consistent frames
    // (or by the end of the range).
    bool confirmed(uint64_t pos, const FrameHeader& h, size_t bytes, int more);
    size_t freeFormatLength(uint64_t pos, const FrameHeader& h);

    ByteSource& src_;
    uint64_t end_;
    uint64_t pos_;
    uint64_t skipped_ = 0;
    bool locked_ = false;
    bool readFailed_ = false;
    FrameHeader ref_;
    size_t freeBytes_ = 0;  // free-format frame length without padding

    std::vector<uint8_t> buf_;
    uint64_t bufStart_ = 0;
    size_t bufLen_ = 0;
};

}  // namespace audio
