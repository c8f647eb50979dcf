// Random-access byte input for the format readers: a file or a memory block.
// Portable: no platform headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // Total length in bytes.
    virtual uint64_t size() const = 0;
    // Copies up to n bytes from offset into dst; returns the count copied
    // (short at the end, 0 past it or on a read error).
    virtual size_t readAt(uint64_t offset, void* dst, size_t n) = 0;
};

// A source over bytes the caller keeps alive for the source's lifetime.
class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    uint64_t size() const override { return size_; }
    size_t readAt(uint64_t offset, void* dst, size_t n) override;

private:
    const uint8_t* data_;
    size_t size_;
};

// A source that owns its bytes.
class VectorByteSource final : public ByteSource {
public:
    explicit VectorByteSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t size() const override { return bytes_.size(); }
    size_t readAt(uint64_t offset, void* dst, size_t n) override;

private:
    std::vector<uint8_t> bytes_;
};

// Opens a file for reading; null when it cannot be opened. The path is
// UTF-16 (the platform's wide path on Windows, UTF-8 converted elsewhere).
std::unique_ptr<ByteSource> OpenFileByteSource(const std::u16string& path);

// Reads a whole range into a vector (shorter when the source ends first).
std::vector<uint8_t> ReadRange(ByteSource& src, uint64_t offset, size_t n);

}  // namespace audio
