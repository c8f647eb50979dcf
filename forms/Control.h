// The control classes every window of the library derives from.
//
// TControl holds what all controls share: bounds in the parent's client
// coordinates, visibility, enabled state, caption and font. TGraphicControl
// has no window of its own: its parent paints it, beneath the parent's
// windowed children and in creation order, so labels drawn over a gauge stay
// visible. TWinControl owns one HWND (destroyed in its destructor unless the
// system destroyed it first), subclasses it to reach its C++ object, reflects
// the notifications its children send back to those children, lays out
// aligned children and paints its graphic children.
#pragma once

#include "forms/Gdi.h"
#include "forms/Text.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace forms {

class TWinControl;
class TGraphicControl;
class TPopupMenu;

enum class TAlign { None, Top, Bottom, Client };
enum class TAlignment { Left, Right, Center };

// Keyboard and mouse state of an event, as bits.
enum ShiftState : int { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
enum class TMouseButton { Left, Right, Middle };
int CurrentShiftState();

class TControl {
public:
    explicit TControl(TextKind kind) : kind_(kind) {}
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TWinControl* Parent() const { return parent_; }

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    RECT BoundsRect() const { return bounds_; }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TextKind Kind() const { return kind_; }
    // Sets the caption; a code-page control keeps it through the ANSI code page.
    void SetCaption(const std::wstring& text);
    const std::wstring& Caption() const { return caption_; }

    const FontSpec& Font() const { return fontSpec_; }
    void SetFont(const FontSpec& look);
    HFONT FontHandle() const { return font_ ? font_->Get() : nullptr; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // Moves the control into another container (a windowed parent).
    virtual void SetParent(TWinControl* parent);

    // Repaints the control's area.
    virtual void Invalidate();

    // The mouse pointer over the control (null: the parent's).
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    HCURSOR Cursor() const { return cursor_; }

    std::function<void()> OnClick;
    std::function<void(TMouseButton button, int shift, int x, int y)> OnMouseDown;

protected:
    // Called after the caption, font or bounds changed.
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void BoundsChanged() {}
    // Gives `control` its place in `parent` without creating anything.
    void Place(TWinControl* parent, int left, int top, int width, int height);

    TWinControl* parent_ = nullptr;
    RECT bounds_{0, 0, 0, 0};
    bool visible_ = true;
    bool enabled_ = true;
    TextKind kind_;
    std::wstring caption_;
    FontSpec fontSpec_;
    SharedFont font_;
    TAlign align_ = TAlign::None;
    HCURSOR cursor_ = nullptr;

private:
    // A parent keeps its windowless children in a list of their own: this tells it which list.
    virtual TGraphicControl* AsGraphic() { return nullptr; }

    friend class TWinControl;
};

// A control without a window, painted by its parent.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void Invalidate() override;
    // Draws the control at its bounds in the parent's client coordinates.
    virtual void Paint(HDC dc) = 0;

protected:
    void CaptionChanged() override { Invalidate(); }
    void FontChanged() override { Invalidate(); }

private:
    TGraphicControl* AsGraphic() override { return this; }
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    HWND Handle() const { return hwnd_; }
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    static TWinControl* FromHandle(HWND hwnd);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetParent(TWinControl* parent) override;
    void Invalidate() override;
    void SetFocus();
    void BringToFront();

    int ClientWidth() const;
    int ClientHeight() const;
    RECT ClientRect() const;

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // Lays out the aligned children in creation order: top, bottom, then client.
    void AlignControls();
    // Every child, windowed or not, in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }

    // Background colour of a container; the graphic children are drawn over it.
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);

    std::function<void(WORD key, int shift)> OnKeyDown;

protected:
    // Creates the window as a child of `parent` (or top-level when parent is
    // null and `owner` is the owner window) and subclasses it.
    bool CreateHandle(TWinControl* parent, HWND owner, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                      int left, int top, int width, int height);
    // The window procedure of the control, the library's one routing point:
    // reflection, mouse and key events, painting of graphic children and alignment.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Notifications this control sent to its parent, handed back to it.
    virtual bool HandleCommand(WORD code, WORD id) { return false; }
    virtual bool HandleNotify(NMHDR* header, LRESULT* result) { return false; }
    // The brush for WM_CTLCOLOR* of this control, or null for the default.
    virtual HBRUSH HandleCtlColor(HDC dc);

    // Our own containers paint their background and graphic children; for a
    // system class the graphic children are painted after the system's paint.
    virtual bool PaintsItself() const { return false; }
    void PaintGraphicChildren(HDC dc, const RECT* clip);
    void PaintBackground(HDC dc, const RECT& area);

    void CaptionChanged() override;
    void FontChanged() override;

    // Called once the messages being handled for this control have all returned,
    // after a handler asked for it (disposeAfterMessage_): the object may be destroyed then.
    virtual void Dispose() {}

    HWND hwnd_ = nullptr;
    bool disposeAfterMessage_ = false;
    int messageDepth_ = 0;
    TPopupMenu* popupMenu_ = nullptr;
    COLORREF color_;
    Brush backgroundBrush_;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    LRESULT SafeWndProc(UINT message, WPARAM wParam, LPARAM lParam);
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void PaintOwnContainer();
    LRESULT PaintOverSystemControl(UINT message, WPARAM wParam, LPARAM lParam);
    void TrackBounds();
    bool MouseDownOnGraphicChild(UINT message, LPARAM lParam);
    bool SetCursorOverGraphicChild(WPARAM wParam, LPARAM lParam);
    bool ShowContextMenu(WPARAM wParam, LPARAM lParam);
    // The topmost visible graphic child at `p` that `accepts` takes, or null.
    TGraphicControl* GraphicChildAt(POINT p, bool (*accepts)(const TGraphicControl&)) const;
    void Detach();
    void AddChild(TControl* child);
    void RemoveChild(TControl* child);

    std::vector<TControl*> controls_;                // every child, in creation order; not owned
    std::vector<TGraphicControl*> graphicControls_;  // the windowless ones among them, in the same order

    friend class TControl;
    friend class TGraphicControl;
};

// The module (program or library) that this copy of the library lives in;
// its window classes are registered for it.
HINSTANCE ModuleInstance();
// Registers a window class of the library once; answers its name.
const wchar_t* RegisterControlClass(const wchar_t* name, UINT style = CS_DBLCLKS);

}  // namespace forms
