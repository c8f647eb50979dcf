/*
 * Turns the source's seek and readFully calls into bounded reads at an offset, where an error
 * simply yields no bytes.
 */
#include "byte_reading.h"

namespace audio {

size_t ReadAt(ByteSource& src, uint64_t offset, void* dst, size_t n) {
    if (n == 0 || offset >= src.size() || !src.seek(offset)) return 0;
    const long long got = src.readFully(dst, n);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

std::vector<uint8_t> ReadRange(ByteSource& src, uint64_t offset, size_t n) {
    std::vector<uint8_t> out;
    const uint64_t total = src.size();
    if (offset >= total) return out;
    if (n > total - offset) n = static_cast<size_t>(total - offset);
    out.resize(n);
    // The second resize drops the tail that a short or failed read left unfilled.
    out.resize(ReadAt(src, offset, out.data(), n));
    return out;
}

}  // namespace audio
