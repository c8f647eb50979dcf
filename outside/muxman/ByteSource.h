// Random access to the bytes of a file the project names, so the format
// probes run on real files and on bytes in memory alike. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace muxman {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies up to `size` bytes from `offset`; returns how many it copied
    // (fewer at the end, 0 past it or on a read error).
    virtual size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) = 0;
};

// Bytes in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override;

private:
    std::string bytes_;
};

// Reads through a window so that walking a file in small steps costs few reads.
class WindowedReader {
public:
    explicit WindowedReader(ByteSource& source) : source_(source) {}
    // True when all `size` bytes at `offset` exist; they are copied to `out`.
    bool Read(uint64_t offset, uint8_t* out, size_t size);
    uint64_t Size() const { return source_.Size(); }

private:
    static constexpr size_t kWindow = 64 * 1024;
    ByteSource& source_;
    uint8_t window_[kWindow];
    uint64_t windowStart_ = 0;
    size_t windowSize_ = 0;
};

}  // namespace muxman
