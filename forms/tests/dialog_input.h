// What a test types into the shell's dialogs and hands a window as dropped
// files, as the user and the shell would.
#pragma once

#include "forms/tests/dialog_watcher.h"

#include <windows.h>
#include <dlgs.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace formstest {

inline bool IsClass(HWND hwnd, const wchar_t* name) {
    wchar_t cls[64] = {};
    ::GetClassNameW(hwnd, cls, 63);
    return std::wstring(cls) == name;
}

// Types `text` into the file-name field of an open dialog (on the watcher's
// thread); message boxes have no such field and are left as they are.
inline formstest::DialogWatcher::Prepare TypeFileName(const std::wstring& text) {
    return [text](HWND dialog) {
        // The name field: the edit inside the name combo (cmb13, under Wine a
        // ComboBoxEx32 around a ComboBox around the Edit), or a plain edit (edt1).
        HWND field = ::GetDlgItem(dialog, cmb13);
        while (field && !IsClass(field, L"Edit")) field = ::GetWindow(field, GW_CHILD);
        if (!field) field = ::GetDlgItem(dialog, edt1);
        if (!field) return;
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000,
                              &ignored);
    };
}

// What the shell hands a window that files are dropped on.
inline HDROP MakeDrop(const std::vector<std::wstring>& files) {
    size_t chars = 1;
    for (const std::wstring& f : files) chars += f.size() + 1;
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& f : files) {
        std::copy(f.begin(), f.end(), names);
        names += f.size() + 1;
    }
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace formstest
