#include "forms/Dialogs.h"

#include "forms/Application.h"

#include <cderr.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>

namespace forms {

namespace {

constexpr DWORD kOneFileChars = MAX_PATH + 1;
// Room for a few thousand names of a folder at once. Wine 8 also writes a
// selection of several names whole past a smaller buffer (reporting success),
// so the size is what keeps such a list inside.
constexpr DWORD kManyFilesChars = 1u << 20;

struct TaskMemFree {
    void operator()(void* p) const { ::CoTaskMemFree(p); }
};
using ItemIdList = std::unique_ptr<ITEMIDLIST, TaskMemFree>;

}  // namespace

std::wstring ShellFilter(const std::wstring& filter) {
    std::wstring out = filter;
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

bool TFileDialog::Execute(HWND owner) {
    const DWORD chars = bufferChars > 0 ? bufferChars : multiSelect ? kManyFilesChars : kOneFileChars;
    std::vector<wchar_t> buffer(chars, L'\0');
    const std::wstring shellFilter = ShellFilter(filter);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : shellFilter.c_str();
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
    const BOOL ok = save_ ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    files_.clear();
    fileName_.clear();
    bufferTooSmall_ = false;
    if (!ok) {
        // Not a cancel: the user chose, but more than the buffer holds.
        if (::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
            bufferTooSmall_ = true;
            ShowMessageBox(owner, L"Too many files were selected at once. Choose fewer files and try again.",
                           Application ? Application->Title() : std::wstring(), MB_OK | MB_ICONWARNING);
        }
        return false;
    }
    // Several files come as the folder, then each name, NUL-separated.
    const std::wstring first = buffer.data();
    const wchar_t* next = buffer.data() + first.size() + 1;
    if (multiSelect && *next) {
        std::wstring folder = first;
        if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
        while (*next) {
            const std::wstring name = next;
            files_.push_back(AsKind(kind_, folder + name));
            next += name.size() + 1;
        }
    } else {
        files_.push_back(AsKind(kind_, first));
    }
    fileName_ = files_.front();
    return true;
}

bool BrowseForFolder(HWND owner, const std::wstring& title, std::wstring& path) {
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    const ItemIdList chosen(::SHBrowseForFolderW(&info));
    if (!chosen) return false;
    wchar_t folder[MAX_PATH] = {};
    // A virtual folder (no file-system path) gives false or an empty path.
    if (!::SHGetPathFromIDListW(chosen.get(), folder) || folder[0] == L'\0') return false;
    path = folder;
    return true;
}

}  // namespace forms
