#include "outside/muxman/ByteSource.h"

#include <cstring>

namespace muxman {

size_t MemorySource::ReadAt(uint64_t offset, uint8_t* buffer, size_t size) {
    if (offset >= bytes_.size()) return 0;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(size, bytes_.size() - offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

bool WindowedReader::Read(uint64_t offset, uint8_t* out, size_t size) {
    if (size > kWindow) return source_.ReadAt(offset, out, size) == size;
    if (offset < windowStart_ || offset + size > windowStart_ + windowSize_) {
        windowStart_ = offset;
        windowSize_ = source_.ReadAt(offset, window_, kWindow);
        if (size > windowSize_) return false;
    }
    std::memcpy(out, window_ + (offset - windowStart_), size);
    return true;
}

}  // namespace muxman
