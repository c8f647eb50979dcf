// Shared by the tests of the PlugDll components: the set-up the user
// interface gives them, temporary folders and COM apartment checks.
#pragma once

#include "framework/PlugLoader.h"
#include "testing/file_util.h"

#include <objbase.h>
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace componenttest {

// COM in a single-threaded apartment, as the user interface and the
// conversion host have it, and the PlugDll folder loaded, so that the
// components register by name. Declare it before any component holder.
class ComponentSession {
public:
    ComponentSession() { loader_.LoadFolder(L"PlugDll\\", false); }
    int LibraryCount() const { return loader_.Count(); }

private:
    struct ComScope {
        ComScope() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
        ~ComScope() { ::CoUninitialize(); }
    } com_;  // left after the libraries are freed
    PlugStandard::DllLoadContorl loader_;
};

// A fresh folder, deleted with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const wchar_t* prefix) : path_(testing::MakeTempFolder(prefix)) {}
    // A fresh folder below an existing one.
    TempFolder(const std::wstring& parent, const wchar_t* name) : path_(parent + name + L"\\") {
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        if (!path_.empty()) testing::DeleteFolderTree(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// The names of the entries of folder (files and folders), sorted by the file system.
inline std::wstring FolderEntries(const std::wstring& folder) {
    std::wstring names;
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names += name + L";";
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

enum class Apartment { None, SingleThreaded, MultiThreaded };

// Runs work on a new thread that is in the given apartment (or none) and
// checks afterwards that the thread's COM state is the one it had: with an
// apartment, still entered exactly once; without one, none. Answers the
// failures found, empty when there were none; work reports its own.
inline std::string RunInApartment(Apartment apartment, const std::function<std::string()>& work) {
    std::string failures;
    std::thread thread([&] {
        const DWORD model = apartment == Apartment::MultiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED;
        if (apartment != Apartment::None && ::CoInitializeEx(nullptr, model) != S_OK) {
            failures = "the thread could not enter its apartment";
            return;
        }
        failures = work();
        if (apartment == Apartment::None) {
            const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            if (hr != S_OK) failures += "; COM was left initialised on a thread that had none";
            if (SUCCEEDED(hr)) ::CoUninitialize();
            return;
        }
        // Still entered: one more entry only nests. Then, after leaving twice,
        // a fresh entry proves that no extra nesting was left behind.
        const HRESULT nested = ::CoInitializeEx(nullptr, model);
        if (nested != S_FALSE) failures += "; the thread's apartment was left by the component";
        if (SUCCEEDED(nested)) ::CoUninitialize();
        ::CoUninitialize();
        const HRESULT fresh = ::CoInitializeEx(nullptr, model);
        if (fresh != S_OK) failures += "; the component left COM entered once more than it found it";
        if (SUCCEEDED(fresh)) ::CoUninitialize();
    });
    thread.join();
    return failures;
}

}  // namespace componenttest
