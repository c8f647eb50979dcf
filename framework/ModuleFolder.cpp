/*
 * Cuts the executable's full path just after its last backslash; a path without one gives an empty
 * string.
 */
#include "framework/ModuleFolder.h"

#include <windows.h>

std::wstring ModuleFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length < MAX_PATH ? length : MAX_PATH);
    const size_t slash = folder.find_last_of(L'\\');
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return folder;
}
