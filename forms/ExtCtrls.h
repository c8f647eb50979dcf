// Timers, pictures and bevels.
#pragma once

#include "forms/Control.h"

#include <functional>
#include <string>

namespace forms {

// Calls OnTimer every Interval milliseconds while enabled, from the message loop.
class TTimer {
public:
    explicit TTimer(unsigned interval = 1000, bool enabled = true);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned interval);
    std::function<void()> OnTimer;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Update();
    HWND window_ = nullptr;  // a message-only window that receives WM_TIMER
    unsigned interval_;
    bool enabled_;
};

// A picture: a bitmap from a file or a resource, drawn by the parent.
class TCustomImage : public TGraphicControl {
public:
    explicit TCustomImage(TextKind kind) : TGraphicControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);
    // False when the file is not a bitmap that can be loaded; the picture is then empty.
    bool LoadFromFile(const std::wstring& path);
    bool LoadFromResource(HMODULE module, int resourceId);
    void Clear();
    bool Empty() const { return !bitmap_; }
    SIZE PictureSize() const;

    void SetStretch(bool stretch) { stretch_ = stretch; Invalidate(); }
    void SetCenter(bool center) { center_ = center; Invalidate(); }
    // Transparent: a 32-bit picture is blended by its alpha, others drawn as they are.
    void SetTransparent(bool transparent) { transparent_ = transparent; Invalidate(); }
    void Paint(HDC dc) override;

private:
    Bitmap bitmap_;
    bool stretch_ = false, center_ = false, transparent_ = false, alpha_ = false;
};
using TImage = TTextKindT<TCustomImage, TextKind::CodePage>;
using TTntImage = TTextKindT<TCustomImage, TextKind::Unicode>;

// A sunken line or frame.
class TBevel : public TGraphicControl {
public:
    enum class Shape { Box, TopLine, BottomLine };
    TBevel() : TGraphicControl(TextKind::Unicode) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, Shape shape = Shape::Box);
    void Paint(HDC dc) override;

private:
    Shape shape_ = Shape::Box;
};

}  // namespace forms
