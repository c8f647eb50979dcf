#include "forms/Dialogs.h"

#include <commdlg.h>

namespace forms {

std::wstring ShellFilter(const std::wstring& filter) {
    std::wstring out = filter;
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

bool TFileDialog::Execute(HWND owner) {
    std::vector<wchar_t> buffer(multiSelect ? 65536 : MAX_PATH + 1, L'\0');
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
    if (!ok) return false;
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

}  // namespace forms
