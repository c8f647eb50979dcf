// Byte-level input and output for the codec library, so that the formats can
// read files, memory or anything a host supplies. Portable: no platform headers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

    // Reads up to n bytes; returns the count read (0 at the end), -1 on error.
    virtual long long read(void* dst, size_t n) = 0;
    // Moves to an absolute offset; false when that is impossible.
    virtual bool seek(uint64_t offset) = 0;
    virtual uint64_t tell() const = 0;
    // The total size in bytes.
    virtual uint64_t size() const = 0;

    // Reads n bytes unless the end comes first; returns the count, -1 on error.
    long long readFully(void* dst, size_t n);
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    // Writes all n bytes; false on error.
    virtual bool write(const void* src, size_t n) = 0;
};

// A read-only view of bytes the caller keeps alive.
class MemorySource final : public ByteSource {
public:
    MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    long long read(void* dst, size_t n) override;
    bool seek(uint64_t offset) override;
    uint64_t tell() const override { return pos_; }
    uint64_t size() const override { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Collects everything written in memory.
class MemorySink final : public ByteSink {
public:
    bool write(const void* src, size_t n) override;
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Discards what is written and counts it. The count may be read on another
// thread than the one writing (the converter encodes on a thread of its own).
class CountingSink final : public ByteSink {
public:
    bool write(const void*, size_t n) override {
        count_ += n;
        return true;
    }
    uint64_t count() const { return count_; }

private:
    std::atomic<uint64_t> count_{0};
};

// A file opened with the C library (narrow path); used by the tools and tests.
class StdioSource final : public ByteSource {
public:
    static std::unique_ptr<StdioSource> Open(const std::string& path);
    ~StdioSource() override;
    long long read(void* dst, size_t n) override;
    bool seek(uint64_t offset) override;
    uint64_t tell() const override { return pos_; }
    uint64_t size() const override { return size_; }

private:
    StdioSource(std::FILE* f, uint64_t size) : file_(f), size_(size) {}
    std::FILE* file_;
    uint64_t size_;
    uint64_t pos_ = 0;
};

class StdioSink final : public ByteSink {
public:
    static std::unique_ptr<StdioSink> Create(const std::string& path);
    ~StdioSink() override;
    bool write(const void* src, size_t n) override;
    // Flushes and closes; false when anything written was lost.
    bool close();

private:
    explicit StdioSink(std::FILE* f) : file_(f) {}
    std::FILE* file_;
    bool failed_ = false;
};

}  // namespace audio
