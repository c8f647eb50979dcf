// Tags around MPEG audio: ID3v2 (front, or at the end with its footer),
// APE, Lyrics3 and ID3v1 (end). Finds where the audio lies between them and
// reads the title and artist.
#pragma once

#include <cstdint>
#include <string>

#include "byte_reading.h"

namespace audio {

struct TagScan {
    uint64_t audioStart = 0;  // first byte after the leading tags
    uint64_t audioEnd = 0;    // one past the last byte before the trailing tags
    std::u16string title;
    std::u16string artist;
    bool hasId3v2 = false;
    bool hasId3v1 = false;
    bool hasApe = false;
};

// Never fails: a file without tags gives [0, size). Sizes in the tags are
// checked against the file; a tag that claims more than the file holds is
// skipped by its header only.
TagScan ScanTags(ByteSource& src);

// Text helpers shared with the other readers.
std::u16string Latin1ToUtf16(const uint8_t* p, size_t n);
std::u16string Cp1252ToUtf16(const uint8_t* p, size_t n);
std::u16string Utf8ToUtf16(const uint8_t* p, size_t n);
// Little- or big-endian UTF-16 bytes; stops at a NUL unit.
std::u16string Utf16BytesToUtf16(const uint8_t* p, size_t n, bool bigEndian);

}  // namespace audio
