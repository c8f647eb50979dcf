// Files opened by UTF-16 path through the Windows API, as byte streams of the
// audio library.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "win/Handle.h"

namespace transmute {

class WinFileSource final : public audio::ByteSource {
public:
    // nullptr when the file cannot be opened; *lastError receives GetLastError().
    static std::unique_ptr<WinFileSource> Open(const std::wstring& path, DWORD* lastError);
    long long read(void* dst, size_t n) override;
    bool seek(uint64_t offset) override;
    uint64_t tell() const override { return position_; }
    uint64_t size() const override { return size_; }

private:
    WinFileSource(win::Handle file, uint64_t size) : file_(std::move(file)), size_(size) {}
    win::Handle file_;
    uint64_t size_;
    uint64_t position_ = 0;
};

// Writes through a buffer; Close() flushes and reports whether all of it landed.
class WinFileSink final : public audio::ByteSink {
public:
    static std::unique_ptr<WinFileSink> Create(const std::wstring& path);
    ~WinFileSink() override;
    bool write(const void* src, size_t n) override;
    bool Close();

private:
    explicit WinFileSink(win::Handle file) : file_(std::move(file)) {}
    bool Flush();
    win::Handle file_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

}  // namespace transmute
