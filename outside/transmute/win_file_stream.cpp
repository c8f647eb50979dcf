/*
 * Gives the conversion byte streams over Win32 files: a source that tracks its own position
 * against the size taken at opening, and a sink that gathers small writes in memory. A write
 * failure in the sink is remembered, so later writes are refused and Close reports whether
 * everything reached the file.
 */
#include "win_file_stream.h"

#include <cstring>

namespace transmute {

namespace {
constexpr size_t kSinkBuffer = 64 * 1024;
}

std::unique_ptr<WinFileSource> WinFileSource::Open(const std::wstring& path, DWORD* lastError) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.Get(), &size)) {
        if (lastError) *lastError = ::GetLastError();
        return nullptr;
    }
    return std::unique_ptr<WinFileSource>(new WinFileSource(std::move(file), static_cast<uint64_t>(size.QuadPart)));
}

long long WinFileSource::read(void* dst, size_t n) {
    auto* out = static_cast<char*>(dst);
    size_t done = 0;
    while (done < n) {
        // ReadFile takes a 32-bit count, so large requests go in steps: 3 GiB becomes three reads
        // of 1 GiB.
        const DWORD want = static_cast<DWORD>(n - done > (1u << 30) ? (1u << 30) : n - done);
        DWORD got = 0;
        if (!::ReadFile(file_.Get(), out + done, want, &got, nullptr)) return -1;
        // End of file: the caller gets a short count, or 0 if nothing was left.
        if (got == 0) break;
        done += got;
    }
    position_ += done;
    return static_cast<long long>(done);
}

bool WinFileSource::seek(uint64_t offset) {
    // Seeking exactly to the end is allowed; the next read then returns 0.
    if (offset > size_) return false;
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file_.Get(), to, nullptr, FILE_BEGIN)) return false;
    position_ = offset;
    return true;
}

std::unique_ptr<WinFileSink> WinFileSink::Create(const std::wstring& path) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return nullptr;
    return std::unique_ptr<WinFileSink>(new WinFileSink(std::move(file)));
}

WinFileSink::~WinFileSink() { Close(); }

bool WinFileSink::write(const void* src, size_t n) {
    if (failed_ || !file_) return false;
    const char* p = static_cast<const char*>(src);
    buffer_.insert(buffer_.end(), p, p + n);
    if (buffer_.size() >= kSinkBuffer) return Flush();
    return true;
}

bool WinFileSink::Flush() {
    size_t done = 0;
    while (!failed_ && done < buffer_.size()) {
        DWORD wrote = 0;
        if (!::WriteFile(file_.Get(), buffer_.data() + done, static_cast<DWORD>(buffer_.size() - done), &wrote, nullptr) ||
            wrote == 0)
            failed_ = true;
        done += wrote;
    }
    // Emptied even after a failure, since failed_ already condemns the output.
    buffer_.clear();
    return !failed_;
}

bool WinFileSink::Close() {
    // A repeated Close, as from the destructor, only returns the recorded result.
    if (!file_) return !failed_;
    Flush();
    if (!::FlushFileBuffers(file_.Get())) failed_ = true;
    file_.Reset();
    return !failed_;
}

}  // namespace transmute
