// Owners of kernel handles: one owner per handle, closed in the destructor.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

// Owns a handle closed with CloseHandle. Invalid is both null and
// INVALID_HANDLE_VALUE, since the API uses either depending on the call.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }

    Handle(Handle&& other) noexcept : h_(other.Detach()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return h_; }
    bool IsValid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return IsValid(); }

    HANDLE Detach() { return std::exchange(h_, nullptr); }
    void Reset(HANDLE h = nullptr) {
        Close();
        h_ = h;
    }
    // For APIs that return a handle through an out-parameter.
    HANDLE* Receive() {
        Close();
        return &h_;
    }

private:
    void Close() {
        if (IsValid()) ::CloseHandle(h_);
        h_ = nullptr;
    }
    HANDLE h_ = nullptr;
};

// A mapped view of a file mapping, unmapped in the destructor.
class MappedView {
public:
    MappedView() = default;
    MappedView(HANDLE mapping, DWORD access, SIZE_T bytes = 0)
        : p_(::MapViewOfFile(mapping, access, 0, 0, bytes)) {}
    ~MappedView() { Reset(); }
    MappedView(MappedView&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    MappedView& operator=(MappedView&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;

    void* Get() const { return p_; }
    template <class T> T* As() const { return static_cast<T*>(p_); }
    explicit operator bool() const { return p_ != nullptr; }
    void Reset() {
        if (p_) ::UnmapViewOfFile(p_);
        p_ = nullptr;
    }

private:
    void* p_ = nullptr;
};

// A directory search handle from FindFirstFileW, closed with FindClose.
class FindHandle {
public:
    FindHandle() = default;
    FindHandle(const wchar_t* pattern, WIN32_FIND_DATAW* first)
        : h_(::FindFirstFileW(pattern, first)) {}
    ~FindHandle() {
        if (IsValid()) ::FindClose(h_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool IsValid() const { return h_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW* data) { return ::FindNextFileW(h_, data) != FALSE; }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// A loaded library, freed in the destructor.
class Library {
public:
    Library() = default;
    explicit Library(const wchar_t* path) : h_(::LoadLibraryW(path)) {}
    ~Library() { Reset(); }
    Library(Library&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    Library& operator=(Library&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, nullptr);
        }
        return *this;
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    HMODULE Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    template <class Fn> Fn Proc(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(h_, name)));
    }
    void Reset() {
        if (h_) ::FreeLibrary(h_);
        h_ = nullptr;
    }

private:
    HMODULE h_ = nullptr;
};

}  // namespace win
