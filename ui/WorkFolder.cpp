#include "ui/WorkFolder.h"

#include "forms/Text.h"
#include "ui/WorkFolderNames.h"
#include "win/Handle.h"

#include <windows.h>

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
