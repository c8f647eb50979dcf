/*
 * Moves bytes between callers and either memory or C stdio files. Both sources keep their own
 * position, advance it by the count a read returned and refuse a seek past the end, while
 * readFully loops over whichever read the object supplies. The file classes are built only through
 * Open and Create, which give null on failure, so each object starts with an open handle.
 */
#include "byte_stream.h"

#include <cstring>

namespace audio {

long long ByteSource::readFully(void* dst, size_t n) {
    auto* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < n) {
        const long long got = read(out + done, n - done);
        if (got < 0) return -1;
        // A read may return fewer bytes than asked without being at the end; only 0 ends the loop
        // early.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}

long long MemorySource::read(void* dst, size_t n) {
    // Cannot wrap: read and seek both keep pos_ at or below size_.
    const size_t left = size_ - pos_;
    if (n > left) n = left;
    if (n) std::memcpy(dst, data_ + pos_, n);
    pos_ += n;
    return static_cast<long long>(n);
}

bool MemorySource::seek(uint64_t offset) {
    if (offset > size_) return false;
    pos_ = static_cast<size_t>(offset);
    return true;
}

bool MemorySink::write(const void* src, size_t n) {
    const auto* p = static_cast<const uint8_t*>(src);
    bytes_.insert(bytes_.end(), p, p + n);
    return true;
}

std::unique_ptr<StdioSource> StdioSource::Open(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    // 64-bit offsets: the standard fseek takes a long, which is 32 bits on Windows.
#if defined(_WIN32)
    const bool sought = _fseeki64(f, 0, SEEK_END) == 0;
    const long long end = sought ? _ftelli64(f) : -1;
    _fseeki64(f, 0, SEEK_SET);
#else
    const bool sought = fseeko(f, 0, SEEK_END) == 0;
    const long long end = sought ? static_cast<long long>(ftello(f)) : -1;
    fseeko(f, 0, SEEK_SET);
#endif
    if (end < 0) {
        std::fclose(f);
        return nullptr;
    }
    return std::unique_ptr<StdioSource>(new StdioSource(f, static_cast<uint64_t>(end)));
}

StdioSource::~StdioSource() { std::fclose(file_); }

long long StdioSource::read(void* dst, size_t n) {
    const size_t got = std::fread(dst, 1, n, file_);
    // Bytes that arrived before an error are still returned; -1 needs an empty read with the error
    // flag set.
    if (got == 0 && std::ferror(file_)) return -1;
    pos_ += got;
    return static_cast<long long>(got);
}

bool StdioSource::seek(uint64_t offset) {
    if (offset > size_) return false;
#if defined(_WIN32)
    if (_fseeki64(file_, static_cast<long long>(offset), SEEK_SET) != 0) return false;
#else
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
#endif
    pos_ = offset;
    return true;
}

std::unique_ptr<StdioSink> StdioSink::Create(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return nullptr;
    return std::unique_ptr<StdioSink>(new StdioSink(f));
}

StdioSink::~StdioSink() {
    if (file_) std::fclose(file_);
}

bool StdioSink::write(const void* src, size_t n) {
    if (!file_ || failed_) return false;
    // A failure sticks, so later writes are refused and close() reports it.
    if (std::fwrite(src, 1, n, file_) != n) failed_ = true;
    return !failed_;
}

bool StdioSink::close() {
    if (!file_) return !failed_;
    // fclose writes out what stdio still buffers, so a loss may show only here. Clearing file_
    // keeps the destructor from closing it again.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace audio
