#include "ui/OutputFolderCheck.h"

#include "forms/Application.h"
#include "forms/Text.h"
#include "ui/Translation.h"
#include "win/Handle.h"

namespace ui {

namespace {

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Creates a file that did not exist and lets the system delete it on close,
// so that no file of the user's is opened, let alone changed.
bool CanCreateFileIn(const std::wstring& folder) {
    const std::wstring base = folder.back() == L'\\' ? folder : folder + L'\\';
    for (int n = 0; n < kWriteTestNames; ++n) {
        const std::wstring path = base + L"test" + (n == 0 ? std::wstring() : std::to_wstring(n));
        win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (file) return true;
        // A name taken (by a file or a folder) moves on to the next one; any
        // other failure means the folder cannot be written to.
        if (!Exists(path)) return false;
    }
    return false;
}

bool DriveHasRoomFor(const std::wstring& folder, int64_t neededBytes) {
    const std::wstring root = folder.substr(0, 3);  // "X:\"
    ULARGE_INTEGER available{}, total{}, free{};
    const bool known = ::GetDiskFreeSpaceExW(root.c_str(), &available, &total, &free) != FALSE;
    return HasRoomFor(known, available.QuadPart, neededBytes);
}

}  // namespace

FolderCheck CheckOutputFolder(const std::wstring& folder, int64_t neededBytes) {
    if (!IsUsableOutputFolder(forms::ToU16(folder))) return FolderCheck::NotWritable;
    if (!CanCreateFileIn(folder)) return FolderCheck::NotWritable;
    if (!DriveHasRoomFor(folder, neededBytes)) return FolderCheck::TooLittleRoom;
    return FolderCheck::Accepted;
}

bool AcceptOutputFolder(HWND owner, const std::wstring& folder, int64_t neededBytes) {
    const FolderCheck check = CheckOutputFolder(folder, neededBytes);
    if (check == FolderCheck::Accepted) return true;
    Translation texts;
    const wchar_t* key = check == FolderCheck::NotWritable ? L"NoFoundPath" : L"DiskFreeLess";
    forms::ShowMessageBox(owner, texts.Text(key), texts.Text(L"Information"), MB_OK | MB_ICONINFORMATION);
    return false;
}

}  // namespace ui
