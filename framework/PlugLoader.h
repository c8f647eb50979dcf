// Loading of the plug-in libraries of a process and freeing them as a set.
#pragma once

#include <windows.h>

#include <cstdint>

namespace PlugStandard {

// The libraries one loader holds, freed in the reverse order of loading.
class DllLoadContorl {
public:
    static constexpr int kMaxLibraries = 256;

    DllLoadContorl() = default;
    ~DllLoadContorl();
    DllLoadContorl(const DllLoadContorl&) = delete;
    DllLoadContorl& operator=(const DllLoadContorl&) = delete;

    // Loads the libraries of one folder. A folder whose second character is
    // ':' is absolute; any other (also the empty one) is relative to
    // ModuleFolder. Non-recursive: every "*.Dll" (any case) directly inside.
    // Recursive: sub-folders too, and every file whose name ends in "dll".
    // Libraries that do not load are skipped silently; once 256 are held no
    // further library is loaded.
    void LoadFolder(const wchar_t* folder, bool recursive);

    int32_t Count() const { return count_; }
    HMODULE Handle(int32_t i) const { return handles_[i]; }

protected:
    void FreeAll();

private:
    HMODULE handles_[kMaxLibraries] = {};
    int32_t count_ = 0;
};

// The loader of a process's plug-in folders: the executable's folder itself,
// "dll\" and "PlugDll\", in this order, none of them recursively.
class InitPlug : public DllLoadContorl {
public:
    InitPlug();
};

}  // namespace PlugStandard

using PlugStandard::InitPlug;
