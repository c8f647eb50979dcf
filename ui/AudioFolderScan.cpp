#include "ui/AudioFolderScan.h"

#include "forms/Text.h"
#include "ui/FileListText.h"
#include "win/Handle.h"

#include <windows.h>

namespace ui {

namespace {

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    return forms::ToWide(JoinPath(forms::ToU16(folder), forms::ToU16(name)));
}

}  // namespace

void ScanAudioFolder(const std::wstring& folder, bool& stop,
                     const std::function<bool(const std::wstring& path)>& onAudioFile) {
    const std::wstring pattern = Join(folder, L"*.*");
    if (pattern.size() > kMaxPathChars) return;
    WIN32_FIND_DATAW entry{};
    win::FindHandle listing(pattern.c_str(), &entry);
    if (!listing.IsValid() || stop) return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = Join(folder, name);
        if (path.size() > kMaxPathChars) continue;
        if (entry.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY) ScanAudioFolder(path, stop, onAudioFile);
        if (stop) return;
        if (IsAudioFileName(forms::ToU16(name)) && !onAudioFile(path)) {
            stop = true;
            return;
        }
    } while (listing.Next(&entry));
}

}  // namespace ui
