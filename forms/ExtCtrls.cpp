#include "forms/ExtCtrls.h"

#include "forms/Application.h"

#include <vector>

namespace forms {

// ------------------------------------------------------------------- timer

TTimer::TTimer(unsigned interval, bool enabled) : interval_(interval), enabled_(enabled) {
    static const wchar_t* cls = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TTimer::Proc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = L"TTimerWindow";
        ::RegisterClassExW(&wc);
        return L"TTimerWindow";
    }();
    window_ = ::CreateWindowExW(0, cls, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Update();
}

TTimer::~TTimer() {
    if (window_) {
        ::KillTimer(window_, 1);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(unsigned interval) {
    interval_ = interval;
    Update();
}

void TTimer::Update() {
    if (!window_) return;
    ::KillTimer(window_, 1);
    if (enabled_ && interval_ > 0) ::SetTimer(window_, 1, interval_, nullptr);
}

LRESULT CALLBACK TTimer::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        auto* timer = reinterpret_cast<TTimer*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (timer && timer->enabled_ && timer->OnTimer) RunHandler(timer->OnTimer);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// ------------------------------------------------------------------- image

void TCustomImage::Create(TWinControl* parent, int left, int top, int width, int height) {
    Place(parent, left, top, width, height);
    Invalidate();
}

namespace {

bool HasAlpha(HBITMAP bitmap) {
    DIBSECTION dib{};
    if (::GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits)
        return false;
    const auto* p = static_cast<const uint32_t*>(dib.dsBm.bmBits);
    const size_t n = static_cast<size_t>(dib.dsBm.bmWidth) * dib.dsBm.bmHeight;
    for (size_t i = 0; i < n; ++i)
        if ((p[i] >> 24) != 0) return true;
    return false;
}

// AlphaBlend wants colours multiplied by their alpha.
void Premultiply(HBITMAP bitmap) {
    DIBSECTION dib{};
    if (::GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits) return;
    auto* p = static_cast<uint32_t*>(dib.dsBm.bmBits);
    const size_t n = static_cast<size_t>(dib.dsBm.bmWidth) * dib.dsBm.bmHeight;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t a = p[i] >> 24;
        const uint32_t r = ((p[i] >> 16) & 0xFF) * a / 255, g = ((p[i] >> 8) & 0xFF) * a / 255, b = (p[i] & 0xFF) * a / 255;
        p[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

bool TCustomImage::LoadFromFile(const std::wstring& path) {
    bitmap_.Reset(static_cast<HBITMAP>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    alpha_ = bitmap_ && HasAlpha(bitmap_.Get());
    if (alpha_) Premultiply(bitmap_.Get());
    Invalidate();
    return static_cast<bool>(bitmap_);
}

bool TCustomImage::LoadFromResource(HMODULE module, int resourceId) {
    bitmap_.Reset(static_cast<HBITMAP>(
        ::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    alpha_ = bitmap_ && HasAlpha(bitmap_.Get());
    if (alpha_) Premultiply(bitmap_.Get());
    Invalidate();
    return static_cast<bool>(bitmap_);
}

void TCustomImage::Clear() {
    bitmap_.Reset();
    Invalidate();
}

SIZE TCustomImage::PictureSize() const {
    BITMAP bm{};
    if (!bitmap_ || !::GetObjectW(bitmap_.Get(), sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void TCustomImage::Paint(HDC dc) {
    if (!bitmap_) return;
    const SIZE size = PictureSize();
    RECT target{bounds_.left, bounds_.top, bounds_.left + size.cx, bounds_.top + size.cy};
    if (stretch_) {
        // Stretched within the bounds, keeping the picture's proportions when centred.
        target = bounds_;
        if (center_ && size.cx > 0 && size.cy > 0) {
            const double sx = double(Width()) / size.cx, sy = double(Height()) / size.cy, s = sx < sy ? sx : sy;
            const int w = int(size.cx * s), h = int(size.cy * s);
            target = RECT{bounds_.left + (Width() - w) / 2, bounds_.top + (Height() - h) / 2, 0, 0};
            target.right = target.left + w;
            target.bottom = target.top + h;
        }
    } else if (center_) {
        ::OffsetRect(&target, (Width() - size.cx) / 2, (Height() - size.cy) / 2);
    }
    MemoryDC memory(dc);
    SelectGuard select(memory.Get(), bitmap_.Get());
    const int w = target.right - target.left, h = target.bottom - target.top;
    if (alpha_ && transparent_) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(dc, target.left, target.top, w, h, memory.Get(), 0, 0, size.cx, size.cy, blend);
    } else {
        ::SetStretchBltMode(dc, HALFTONE);
        ::StretchBlt(dc, target.left, target.top, w, h, memory.Get(), 0, 0, size.cx, size.cy, SRCCOPY);
    }
}

// ------------------------------------------------------------------- bevel

void TBevel::Create(TWinControl* parent, int left, int top, int width, int height, Shape shape) {
    shape_ = shape;
    Place(parent, left, top, width, height);
    Invalidate();
}

void TBevel::Paint(HDC dc) {
    RECT r = bounds_;
    switch (shape_) {
    case Shape::Box: ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT); break;
    case Shape::TopLine: ::DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); break;
    case Shape::BottomLine: ::DrawEdge(dc, &r, EDGE_ETCHED, BF_BOTTOM); break;
    }
}

}  // namespace forms
