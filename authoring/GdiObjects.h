// Owners of the GDI objects the menu pages are drawn with: one owner per
// handle, released in the destructor, and a selection that puts the previous
// object back before its own object goes.
#pragma once

#include <windows.h>

#include <utility>

namespace gdi {

// The screen's device context, from GetDC(nullptr).
class ScreenDC {
public:
    ScreenDC() : dc_(::GetDC(nullptr)) {}
    ~ScreenDC() {
        if (dc_) ::ReleaseDC(nullptr, dc_);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// A memory device context compatible with another one.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatibleWith) : dc_(::CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDC() {
        if (dc_) ::DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// A bitmap, font or brush, deleted with DeleteObject.
template <class H>
class Object {
public:
    Object() = default;
    explicit Object(H h) : h_(h) {}
    ~Object() { Reset(); }
    Object(Object&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, nullptr);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    H Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    void Reset(H h = nullptr) {
        if (h_) ::DeleteObject(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

// An object selected into a device context; the destructor selects the
// object that was there before.
class Selection {
public:
    Selection() = default;
    Selection(HDC dc, HGDIOBJ object) { Select(dc, object); }
    ~Selection() { Restore(); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    void Select(HDC dc, HGDIOBJ object) {
        Restore();
        if (!dc || !object) return;
        dc_ = dc;
        previous_ = ::SelectObject(dc, object);
    }
    void Restore() {
        if (dc_ && previous_) ::SelectObject(dc_, previous_);
        dc_ = nullptr;
        previous_ = nullptr;
    }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace gdi
