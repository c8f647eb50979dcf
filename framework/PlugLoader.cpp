/*
 * Loads the libraries of a folder into a fixed array of handles and frees them from the last to
 * the first. InitPlug fills the array from its constructor, and the base destructor empties it.
 * Each slot below count_ holds one successful load.
 */
#include "framework/PlugLoader.h"

#include "framework/ModuleFolder.h"
#include "win/Handle.h"

#include <cwctype>
#include <string>

namespace PlugStandard {

namespace {

bool EndsWithNoCase(const std::wstring& name, const wchar_t* suffix) {
    const size_t n = std::wcslen(suffix);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::towlower(name[name.size() - n + i]) != std::towlower(suffix[i])) return false;
    }
    return true;
}

}  // namespace

DllLoadContorl::~DllLoadContorl() { FreeAll(); }

void DllLoadContorl::FreeAll() {
    // Runs twice when InitPlug's constructor throws: from its catch block, then from the base
    // destructor, which finds count_ at zero and does nothing.
    while (count_ > 0) {
        --count_;
        ::FreeLibrary(handles_[count_]);
        handles_[count_] = nullptr;
    }
}

void DllLoadContorl::LoadFolder(const wchar_t* folder, bool recursive) {
    const std::wstring relative = folder ? folder : L"";
    // The pattern and file names are appended as they are, so a non-empty folder must end in a
    // backslash: "dll\" gives "dll\*.Dll" under ModuleFolder.
    const std::wstring base = (relative.size() >= 2 && relative[1] == L':') ? relative : ModuleFolder() + relative;

    WIN32_FIND_DATAW entry{};
    win::FindHandle search((base + (recursive ? L"*.*" : L"*.Dll")).c_str(), &entry);
    if (!search.IsValid()) return;
    do {
        const std::wstring name = entry.cFileName;
        if (recursive) {
            if (entry.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY) {
                if (name != L"." && name != L"..") LoadFolder((relative + name + L"\\").c_str(), true);
                continue;
            }
            if (!EndsWithNoCase(name, L"dll")) continue;
        } else {
            // The pattern's short-name matching can also list "x.dllx" or a
            // folder; only files ending in ".dll" are libraries here.
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !EndsWithNoCase(name, L".dll")) continue;
        }
        if (count_ >= kMaxLibraries) return;
        // A library loaded twice takes two slots, and one FreeLibrary per slot balances the
        // system's reference count.
        if (HMODULE library = ::LoadLibraryW((base + name).c_str())) handles_[count_++] = library;
    } while (search.Next(&entry));
}

InitPlug::InitPlug() {
    try {
        LoadFolder(L"", false);
        LoadFolder(L"dll\\", false);
        LoadFolder(L"PlugDll\\", false);
    } catch (...) {
        // A constructor that throws runs no destructor: free what is loaded.
        FreeAll();
        throw;
    }
}

}  // namespace PlugStandard
