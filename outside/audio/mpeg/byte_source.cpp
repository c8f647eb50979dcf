/*
 * Serves bytes at any offset from a memory block, an owned vector or a stdio file. The two memory
 * sources share one bounds-checked copy, while the file source remembers its stream position so
 * that consecutive reads need no seek. Opening a file measures its length once by seeking to the
 * end, and later reads are checked against that stored length.
 */
#include "byte_source.h"

#include <cstdio>
#include <cstring>

namespace audio {

namespace {

size_t CopyOut(const uint8_t* data, size_t size, uint64_t offset, void* dst, size_t n) {
    // The offset is compared at 64 bits before it is narrowed, so a large offset cannot wrap to a
    // small one where size_t has 32 bits.
    if (offset >= size) return 0;
    size_t avail = size - static_cast<size_t>(offset);
    if (n > avail) n = avail;
    if (n) std::memcpy(dst, data + offset, n);
    return n;
}

// Owns one stdio stream; 64-bit positions on both platforms.
class FileByteSource final : public ByteSource {
public:
    // Takes over an open stream that must stand at offset 0, because pos_ starts there without
    // asking the stream.
    FileByteSource(std::FILE* f, uint64_t size) : f_(f), size_(size) {}
    ~FileByteSource() override { std::fclose(f_); }
    uint64_t size() const override { return size_; }
    size_t readAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= size_ || n == 0) return 0;
        if (offset != pos_) {
            // After a failed seek the real position is unknown. UINT64_MAX can't equal an offset
            // below size_, so the next read has to seek again.
            if (Seek(offset) != 0) { pos_ = UINT64_MAX; return 0; }
            pos_ = offset;
        }
        size_t got = std::fread(dst, 1, n, f_);
        pos_ += got;
        // Clears the end-of-file and error flags so that a short read does not affect later ones.
        if (got < n) std::clearerr(f_);
        return got;
    }

    static int SeekStream(std::FILE* f, uint64_t offset, int whence) {
#ifdef _WIN32
        return _fseeki64(f, static_cast<__int64>(offset), whence);
#else
        return fseeko(f, static_cast<off_t>(offset), whence);
#endif
    }
    static uint64_t TellStream(std::FILE* f) {
#ifdef _WIN32
        return static_cast<uint64_t>(_ftelli64(f));
#else
        return static_cast<uint64_t>(ftello(f));
#endif
    }

private:
    int Seek(uint64_t offset) { return SeekStream(f_, offset, SEEK_SET); }

    std::FILE* f_;
    uint64_t size_;
    uint64_t pos_ = 0;
};

#ifndef _WIN32
std::string ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as
        // F0 9F 98 80. An unpaired surrogate stays as it is and takes the three-byte branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
#endif

}  // namespace

size_t MemoryByteSource::readAt(uint64_t offset, void* dst, size_t n) {
    return CopyOut(data_, size_, offset, dst, n);
}

size_t VectorByteSource::readAt(uint64_t offset, void* dst, size_t n) {
    return CopyOut(bytes_.data(), bytes_.size(), offset, dst, n);
}

std::unique_ptr<ByteSource> OpenFileByteSource(const std::u16string& path) {
#ifdef _WIN32
    std::wstring wide(path.begin(), path.end());
    std::FILE* f = _wfopen(wide.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(ToUtf8(path).c_str(), "rb");
#endif
    if (!f) return nullptr;
    if (FileByteSource::SeekStream(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return nullptr;
    }
    uint64_t size = FileByteSource::TellStream(f);
    // TellStream turns a result of -1 into UINT64_MAX, which is the failure tested here. Seeking
    // back to 0 gives the position that FileByteSource assumes.
    if (size == UINT64_MAX || FileByteSource::SeekStream(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    return std::make_unique<FileByteSource>(f, size);
}

std::vector<uint8_t> ReadRange(ByteSource& src, uint64_t offset, size_t n) {
    std::vector<uint8_t> out;
    uint64_t total = src.size();
    if (offset >= total) return out;
    if (n > total - offset) n = static_cast<size_t>(total - offset);
    out.resize(n);
    out.resize(src.readAt(offset, out.data(), n));
    return out;
}

}  // namespace audio
