/*
 * Reads a small file whole and replaces one whole, both reporting failure by a false result.
 * Reading checks the size against the caller's limit first and then loops until the announced
 * bytes have come. Replacing takes the opposite path: the bytes go into a new sibling file, are
 * flushed, and take the place of the target by a single rename, so the order write, flush, close,
 * rename has to stay.
 */
#include "outside/settings-xml/xmldom/FileBytes.h"

#include "win/Handle.h"

#include <windows.h>

#include <atomic>

namespace xmldom {

namespace {

// A name beside path that no other writer uses: the process id and a counter.
std::wstring SiblingName(const std::wstring& path, unsigned serial) {
    // For path a.xml, process 1234 and serial 0 this gives a.xml.1234-0.new, in the same folder so
    // that the later rename stays on one volume.
    return path + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(serial) + L".new";
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile counts in a DWORD, so the data goes out in pieces of at most 1 MiB; 2.5 MiB
        // take three calls of 1, 1 and 0.5 MiB.
        const DWORD chunk = static_cast<DWORD>(bytes.size() - done < (1u << 20) ? bytes.size() - done : (1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return ::FlushFileBuffers(file) != FALSE;
}

}  // namespace

bool ReadFileBytes(const std::wstring& path, size_t maxBytes, std::string* bytes) {
    bytes->clear();
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // The limit is checked before anything is allocated, so a huge file costs no memory.
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return false;
    bytes->resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes->size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(bytes->size() - done);
        if (!::ReadFile(file.Get(), &(*bytes)[done], want, &got, nullptr)) return false;
        if (got == 0) break;  // the file shrank while it was read
        done += got;
    }
    bytes->resize(done);
    return true;
}

bool ReplaceFileContents(const std::wstring& path, const std::string& bytes) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A path that does not exist passes this test and is then created by the rename.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;

    static std::atomic<unsigned> serial{0};
    std::wstring sibling;
    win::Handle file;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        sibling = SiblingName(path, serial++);
        // CREATE_NEW refuses a name that is already there, for example one left by an earlier
        // process with the same id; the loop then tries the next serial, at most 100 times.
        file.Reset(::CreateFileW(sibling.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    if (!file) return false;

    const bool written = WriteAll(file.Get(), bytes);
    // The sibling was opened without sharing, so it must be closed before it can be renamed or
    // deleted.
    file.Reset();
    if (written && ::MoveFileExW(sibling.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ::DeleteFileW(sibling.c_str());
    return false;
}

}  // namespace xmldom
