// Finding a process's windows from a test.
#pragma once

#include <windows.h>

#include <string>

namespace formstest {

// The first visible top-level window of the process with this class (any class when null), or null.
inline HWND FindVisibleWindow(DWORD processId, const wchar_t* windowClass) {
    struct Find {
        DWORD id;
        const wchar_t* cls;
        HWND found;
        static BOOL CALLBACK Each(HWND hwnd, LPARAM param) {
            auto* f = reinterpret_cast<Find*>(param);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            wchar_t cls[64] = {};
            ::GetClassNameW(hwnd, cls, 63);
            if (pid == f->id && ::IsWindowVisible(hwnd) && (!f->cls || std::wstring(cls) == f->cls)) {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        }
    } find{processId, windowClass, nullptr};
    ::EnumWindows(&Find::Each, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

}  // namespace formstest
