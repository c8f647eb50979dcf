#include "ui/AudioListFile.h"

#include "forms/Text.h"

#include "ui/FileListText.h"
#include "win/Handle.h"

#include <windows.h>

namespace ui {

namespace {

bool IsAbsolute(const std::u16string& path) {
    const bool drive = path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
                       path[1] == u':' && path[2] == u'\\';
    // "\\server\share\..." with a server and a share name.
    bool unc = false;
    if (path.size() > 2 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\') {
        const size_t shareStart = path.find(u'\\', 2);
        unc = shareStart != std::u16string::npos && shareStart + 1 < path.size() && path[shareStart + 1] != u'\\';
    }
    return drive || unc;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD wrote = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
        done += wrote;
    }
    return true;
}

}  // namespace

bool SomethingExistsAt(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool WriteAudioListFile(const std::wstring& path, const std::vector<AudioListRow>& rows) {
    const std::string bytes = EncodeAudioList(rows);
    // Beside the target, so that the replacement is a rename on one volume;
    // the system makes the name unique (and the empty file).
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
    wchar_t name[MAX_PATH] = {};
    if (folder.size() >= MAX_PATH - 14 || !::GetTempFileNameW(folder.c_str(), L"lst", 0, name)) return false;
    const std::wstring temporary = name;
    {
        win::Handle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            ::DeleteFileW(temporary.c_str());
            return false;
        }
        const bool written = WriteAll(file.Get(), bytes) && ::FlushFileBuffers(file.Get());
        const bool closed = ::CloseHandle(file.Detach()) != 0;
        if (!written || !closed) {
            ::DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::vector<AudioListRow>> ReadAudioListFile(const std::wstring& path) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    // The byte order mark and at most the units the format reads.
    std::string bytes(2 + 2 * kAudioListMaxUnits, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), &bytes[got], static_cast<DWORD>(bytes.size() - got), &read, nullptr))
            return std::nullopt;
        if (read == 0) break;
        got += read;
    }
    bytes.resize(got);
    return DecodeAudioList(bytes);
}

bool IsUsableAudioPath(const std::u16string& path) {
    if (path.empty() || path.size() > kMaxPathChars || !IsAbsolute(path)) return false;
    if (path.find_first_of(u"*?") != std::u16string::npos) return false;
    const DWORD attributes = ::GetFileAttributesW(forms::ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace ui
