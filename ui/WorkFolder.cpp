#include "ui/WorkFolder.h"

#include "forms/Text.h"
#include "ui/WorkFolderNames.h"
#include "win/Handle.h"

#include <windows.h>
#include <shellapi.h>

namespace ui {

void CleanUpLeftoverWorkFolder(const std::wstring& folder, const std::function<void()>& reportFailure) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (folder.empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    {
        WIN32_FIND_DATAW entry{};
        win::FindHandle search((folder + L"\\*.*").c_str(), &entry);
        if (search.IsValid()) {
            do {
                const std::wstring name = entry.cFileName;
                if (!IsLeftoverWorkFile(forms::ToU16(name))) continue;
                if (!::DeleteFileW((folder + L"\\" + name).c_str())) reportFailure();
            } while (search.Next(&entry));
        }
    }
    // Only an emptied folder goes; anything else in it keeps it.
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace ui

namespace ui {

namespace {

// A shell delete takes a wildcard as "everything that matches" and a drive
// root as the whole drive: only a plain folder below a root may reach it.
bool SafeToDelete(const std::wstring& path) {
    if (path.size() < 4 || path.size() > 259) return false;
    const wchar_t drive = path[0];
    if (!((drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z'))) return false;
    if (path[1] != L':' || path[2] != L'\\') return false;
    if (path.find_first_of(L"*?") != std::wstring::npos) return false;
    // Nothing but backslashes and dots after the drive still names the root.
    return path.find_first_not_of(L"\\.", 3) != std::wstring::npos;
}

}  // namespace

int DeleteFolderSilently(const std::wstring& path) {
    if (!SafeToDelete(path)) return 0;
    // The shell takes a list of names, each ended by a NUL, the list by another.
    std::wstring from = path;
    from.push_back(L'\0');
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.hwnd = nullptr;
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.pTo = nullptr;
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    return ::SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted ? 1 : 0;
}

}  // namespace ui
