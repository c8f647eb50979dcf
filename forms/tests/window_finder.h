// Finding a process's windows from a test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace formstest {

// The visible top-level windows of the process with this class (any class when null), top first.
inline std::vector<HWND> VisibleWindows(DWORD processId, const wchar_t* windowClass) {
    struct Find {
        DWORD id;
        const wchar_t* cls;
        std::vector<HWND> found;
        static BOOL CALLBACK Each(HWND hwnd, LPARAM param) {
            auto* f = reinterpret_cast<Find*>(param);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            wchar_t cls[64] = {};
            ::GetClassNameW(hwnd, cls, 63);
            if (pid == f->id && ::IsWindowVisible(hwnd) && (!f->cls || std::wstring(cls) == f->cls))
                f->found.push_back(hwnd);
            return TRUE;
        }
    } find{processId, windowClass, {}};
    ::EnumWindows(&Find::Each, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The first visible top-level window of the process with this class (any class when null), or null.
inline HWND FindVisibleWindow(DWORD processId, const wchar_t* windowClass) {
    const std::vector<HWND> windows = VisibleWindows(processId, windowClass);
    return windows.empty() ? nullptr : windows.front();
}

}  // namespace formstest
