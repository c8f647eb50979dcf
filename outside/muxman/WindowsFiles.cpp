/*
 * Reads and writes files through the Win32 API for the authoring run. WindowsFiles::Open widens an
 * ANSI path and hands back a ByteSource that owns the handle and remembers the size taken at
 * opening. The helpers for whole files and folders report failure only through their bool result,
 * and LogFile::Line drops its text when the log did not open. IsFolder serves both Open, which
 * refuses folders, and CreateFolderPath, which accepts those that exist.
 */
#include "outside/muxman/WindowsFiles.h"

#include <windows.h>

#include "win/AnsiText.h"

namespace muxman {

namespace {

class FileSource final : public ByteSource {
public:
    explicit FileSource(win::Handle file, uint64_t size) : file_(std::move(file)), size_(size) {}
    uint64_t Size() const override { return size_; }
    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override {
        // The offset travels in two 32-bit halves, so each read names its own position without a
        // seek: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!::ReadFile(file_.Get(), buffer, static_cast<DWORD>(size), &got, &at)) return 0;
        return got;
    }

private:
    win::Handle file_;
    uint64_t size_;
};

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::unique_ptr<ByteSource> WindowsFiles::Open(const std::string& path) {
    const std::wstring wide = win::WideFromAnsi(path);
    if (wide.empty() || IsFolder(wide)) return nullptr;
    win::Handle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.Get(), &size)) return nullptr;
    return std::make_unique<FileSource>(std::move(file), static_cast<uint64_t>(size.QuadPart));
}

LogFile::LogFile(const wchar_t* path)
    : file_(::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr)) {}

void LogFile::Line(const std::string& text) {
    if (!file_) return;
    const std::string line = text + "\r\n";
    DWORD written = 0;
    ::WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::FlushFileBuffers(file_.Get());
}

bool ReadWholeFile(const std::wstring& path, size_t limit, std::string* bytes) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // The limit is tested before the buffer is sized, so a file that is too large costs no memory
    // and leaves *bytes as it was.
    if (!file || !::GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) > limit) return false;
    bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    return bytes->empty() ||
           (::ReadFile(file.Get(), bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) && got == bytes->size());
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool CreateFolderPath(const std::wstring& folder) {
    std::wstring path = folder;
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    // For "D:\a\b" the recursion goes up to "D:\a", stops there because a drive precedes it,
    // creates it, and then creates "b" on the way back.
    const size_t parent = path.find_last_of(L"\\/");
    // A drive root ("D:") or a bare name has no parent to create first.
    if (parent != std::wstring::npos && parent > 0 && path[parent - 1] != L':') {
        if (!CreateFolderPath(path.substr(0, parent))) return false;
    }
    // The second test covers a folder that appeared since the check above; a plain file of that
    // name still gives false.
    return ::CreateDirectoryW(path.c_str(), nullptr) || IsFolder(path);
}

}  // namespace muxman
