// Owners of GDI objects and device contexts, and the font cache of the
// library: one owner per object, released in the destructor.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

namespace forms {

// An HFONT, HBITMAP, HBRUSH, HPEN or HRGN, deleted with DeleteObject.
template <class H>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(H h) : h_(h) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    GdiObject& operator=(GdiObject&& o) noexcept {
        if (this != &o) Reset(std::exchange(o.h_, nullptr));
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    H Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    H Detach() { return std::exchange(h_, nullptr); }
    void Reset(H h = nullptr) {
        if (h_) ::DeleteObject(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

using Bitmap = GdiObject<HBITMAP>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Region = GdiObject<HRGN>;

// A window's device context from GetDC, released with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~WindowDC() {
        if (dc_) ::ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// A memory device context compatible with another, deleted with DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatible) : dc_(::CreateCompatibleDC(compatible)) {}
    ~MemoryDC() {
        if (dc_) ::DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// Selects an object into a DC for a scope.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~SelectGuard() { ::SelectObject(dc_, old_); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint / EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = ::BeginPaint(hwnd, &ps_); }
    ~PaintScope() { ::EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Get() const { return dc_; }
    const RECT& Area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// What a control's text looks like. A height in pixels, when given, wins over
// the size in points (as a negative LOGFONT height: the character height).
struct FontSpec {
    std::wstring name = L"MS Sans Serif";
    int sizePt = 8;
    int heightPx = 0;
    bool bold = false;
    bool underline = false;
    COLORREF color = RGB(0, 0, 0);

    bool operator==(const FontSpec& o) const {
        return name == o.name && sizePt == o.sizePt && heightPx == o.heightPx && bold == o.bold &&
               underline == o.underline;
    }
    // The character height in pixels on the screen.
    int PixelHeight() const;
};

// A font shared by every control that looks the same; deleted with its last user.
using SharedFont = std::shared_ptr<GdiObject<HFONT>>;
SharedFont AcquireFont(const FontSpec& look);

// The extent of a single line (or, with wrapWidth > 0, a wrapped text) in a font.
SIZE MeasureText(HFONT font, const std::wstring& text, int wrapWidth = 0);

}  // namespace forms
