/*
 * File helpers for tests over the Windows API: scratch folders, copying and deleting trees,
 * whole-file reads and writes, and UTF-8 conversion. Problems show in the return value, as false
 * or an empty result. Folder arguments differ in form: CopyFolderContents appends names directly
 * and needs trailing backslashes, as MakeTempFolder returns them, DeleteFolderTree takes either
 * form, and NamesIn adds its own.
 */
#include "testing/file_util.h"

#include "testing/BuildPaths.h"
#include "win/Handle.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace testing {

std::wstring AppDir() { return TESTING_APP_DIR; }
std::wstring TestBinDir() { return TESTING_BIN_DIR; }

std::wstring MakeTempFolder(const wchar_t* prefix) {
    // Shared by all calls in the process, so two threads within the same tick still get different
    // names; the process id separates parallel test runs.
    static std::atomic<unsigned> serial{0};
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, temp);
    for (;;) {
        std::wstring folder = std::wstring(temp) + prefix + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(::GetTickCount()) + L"-" + std::to_wstring(serial++) + L"\\";
        if (::CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        // Only a name collision is tried again, with the next serial; another error would repeat
        // forever, so it ends with an empty path.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return L"";
    }
}

bool CopyFolderContents(const std::wstring& from, const std::wstring& to) {
    WIN32_FIND_DATAW entry{};
    win::FindHandle search((from + L"*").c_str(), &entry);
    // A search that cannot start counts as nothing to copy, so a missing source folder also
    // answers true.
    if (!search.IsValid()) return true;
    bool ok = true;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ::CreateDirectoryW((to + name).c_str(), nullptr);
            // The call stands left of && so that it runs even after an earlier failure; one bad
            // entry does not stop the rest.
            ok = CopyFolderContents(from + name + L"\\", to + name + L"\\") && ok;
        } else {
            // FALSE lets the copy replace a file that already exists.
            ok = ::CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE) != FALSE && ok;
        }
    } while (search.Next(&entry));
    return ok;
}

bool DeleteFolderTree(const std::wstring& folder) {
    // base.back() below needs at least one character.
    if (folder.empty()) return false;
    std::wstring base = folder;
    if (base.back() != L'\\') base += L'\\';
    {
        // The search lives in its own block so that it is over before RemoveDirectoryW, which an
        // open search on the folder would hinder.
        WIN32_FIND_DATAW entry{};
        win::FindHandle search((base + L"*").c_str(), &entry);
        if (search.IsValid()) {
            do {
                const std::wstring name = entry.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = base + name;
                // Plain files get normal attributes first, because DeleteFileW refuses read-only
                // ones. Results are not checked here: whatever remains keeps the parent folder
                // from being removed.
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    DeleteFolderTree(path);
                } else {
                    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileW(path.c_str());
                }
            } while (search.Next(&entry));
        }
    }
    base.pop_back();
    ::RemoveDirectoryW(base.c_str());
    // Success means that the folder is gone, so one that never existed also answers true.
    return ::GetFileAttributesW(base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFileBytes(const std::wstring& path) {
    // Sharing read, write and delete lets a test read a file that another handle still has open
    // for writing.
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    if (!file) return bytes;
    // A file of 150000 bytes arrives as 65536, 65536 and 18928; the read that gets 0 bytes ends
    // the loop.
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file) return false;
    DWORD written = 0;
    // A short write counts as a failure too.
    return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::string Narrow(const std::wstring& text) {
    // The first call only measures. Passing the length keeps embedded nulls and adds no
    // terminator; empty text measures 0 and gives an empty string.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

}  // namespace testing

namespace testing {

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    // The backslash is added here, so the folder comes without one.
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    // The order of enumeration depends on the file system; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

bool FolderExists(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace testing
