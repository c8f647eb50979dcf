// Random-access reads over the library's byte sources, for the readers that
// look at a file in pieces (tags at both ends, frame headers, ASF objects).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "outside/audio/byte_stream.h"

namespace audio {

// Copies up to n bytes from offset into dst; returns the count copied
// (short at the end, 0 past it or on a read error).
size_t ReadAt(ByteSource& src, uint64_t offset, void* dst, size_t n);

// A whole range as a vector (shorter when the source ends first).
std::vector<uint8_t> ReadRange(ByteSource& src, uint64_t offset, size_t n);

}  // namespace audio
