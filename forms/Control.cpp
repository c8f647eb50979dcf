#include "forms/Control.h"

#include "forms/Application.h"
#include "forms/Menus.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace forms {

namespace {

constexpr wchar_t kObjectProperty[] = L"forms.TWinControl";
constexpr UINT_PTR kSubclassId = 0x464F524D;  // 'FORM'
// Child window identifiers count up from here: above IDOK..IDHELP (1..9) that
// dialog keys and message boxes use. They never meet menu commands, which
// arrive with no window (lParam 0).
constexpr int kFirstChildId = 100;

}  // namespace

int CurrentShiftState() {
    int s = 0;
    if (::GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (::GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (::GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (::GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    if (::GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
    if (::GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
    return s;
}

HINSTANCE ModuleInstance() {
    static HINSTANCE instance = [] {
        HMODULE module = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
        return module;
    }();
    return instance;
}

const wchar_t* RegisterControlClass(const wchar_t* name, UINT style) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    HINSTANCE instance = ModuleInstance();
    if (::GetClassInfoExW(instance, name, &wc)) return name;
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = name;
    ::RegisterClassExW(&wc);
    return name;
}

// ---------------------------------------------------------------- TControl

TControl::~TControl() {
    if (parent_) parent_->RemoveChild(this);
}

void TControl::Place(TWinControl* parent, int left, int top, int width, int height) {
    if (parent_ != parent) {
        if (parent_) parent_->RemoveChild(this);
        parent_ = parent;
        if (parent_) {
            parent_->AddChild(this);
            fontSpec_ = parent_->fontSpec_;
            font_ = AcquireFont(fontSpec_);
        }
    }
    if (!font_) font_ = AcquireFont(fontSpec_);
    bounds_ = RECT{left, top, left + width, top + height};
}

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = RECT{left, top, left + width, top + height};
    BoundsChanged();
}

void TControl::SetVisible(bool visible) { visible_ = visible; }
void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }

void TControl::SetCaption(const std::wstring& text) {
    caption_ = AsKind(kind_, text);
    CaptionChanged();
}

void TControl::SetFont(const FontSpec& look) {
    fontSpec_ = look;
    font_ = AcquireFont(look);
    FontChanged();
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->AddChild(this);
}

void TControl::Invalidate() {}

// --------------------------------------------------------- TGraphicControl

void TGraphicControl::Invalidate() {
    if (parent_ && parent_->Handle()) ::InvalidateRect(parent_->Handle(), &bounds_, TRUE);
}

void TGraphicControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (parent_ && parent_->Handle()) ::InvalidateRect(parent_->Handle(), &bounds_, TRUE);
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    // Unchanged bounds repaint nothing: a parent may place a child while it paints.
    if (bounds_.left == left && bounds_.top == top && Width() == width && Height() == height) return;
    Invalidate();
    TControl::SetBounds(left, top, width, height);
    Invalidate();
}

void TGraphicControl::SetParent(TWinControl* parent) {
    Invalidate();
    TControl::SetParent(parent);
    Invalidate();
}

// ------------------------------------------------------------- TWinControl

TWinControl::~TWinControl() {
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
    graphicControls_.clear();
    if (hwnd_) {
        HWND h = hwnd_;
        Detach();
        ::DestroyWindow(h);
    }
}

TWinControl* TWinControl::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<TWinControl*>(::GetPropW(hwnd, kObjectProperty)) : nullptr;
}

void TWinControl::AddChild(TControl* child) {
    controls_.push_back(child);
    if (TGraphicControl* graphic = child->AsGraphic()) graphicControls_.push_back(graphic);
}

void TWinControl::RemoveChild(TControl* child) {
    // By address only: a child that leaves from its destructor no longer knows its kind.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), child), controls_.end());
    graphicControls_.erase(std::remove_if(graphicControls_.begin(), graphicControls_.end(),
                                          [child](TGraphicControl* g) { return static_cast<TControl*>(g) == child; }),
                           graphicControls_.end());
}

bool TWinControl::CreateHandle(TWinControl* parent, HWND owner, const wchar_t* windowClass, DWORD style,
                               DWORD exStyle, int left, int top, int width, int height) {
    Place(parent, left, top, width, height);
    if (parent) style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_ && parent) style |= WS_VISIBLE;
    if (!enabled_) style |= WS_DISABLED;
    color_ = ::GetSysColor(COLOR_BTNFACE);
    static int nextId = kFirstChildId;
    hwnd_ = ::CreateWindowExW(exStyle, windowClass, AsKind(kind_, caption_).c_str(), style, left, top, width, height,
                              parent ? parent->Handle() : owner,
                              parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)) : nullptr,
                              ModuleInstance(), nullptr);
    if (!hwnd_) return false;
    ::SetPropW(hwnd_, kObjectProperty, this);
    ::SetWindowSubclass(hwnd_, &TWinControl::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    return true;
}

void TWinControl::Detach() {
    if (!hwnd_) return;
    ::RemoveWindowSubclass(hwnd_, &TWinControl::SubclassProc, kSubclassId);
    ::RemovePropW(hwnd_, kObjectProperty);
    hwnd_ = nullptr;
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    auto* control = reinterpret_cast<TWinControl*>(self);
    if (message == WM_NCDESTROY) {
        control->Detach();
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    ++control->messageDepth_;
    const LRESULT result = control->SafeWndProc(message, wParam, lParam);
    if (--control->messageDepth_ == 0 && control->disposeAfterMessage_) {
        control->disposeAfterMessage_ = false;
        control->Dispose();  // may destroy the object: nothing here touches it after
    }
    return result;
}

LRESULT TWinControl::SafeWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    RunHandler([&] { result = WndProc(message, wParam, lParam); });
    return result;
}

LRESULT TWinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return hwnd_ ? ::DefSubclassProc(hwnd_, message, wParam, lParam) : 0;
}

bool TWinControl::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND from = nullptr;
    switch (message) {
    case WM_COMMAND:
        from = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        from = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        from = reinterpret_cast<HWND>(lParam);
        break;
    default:
        return false;
    }
    TWinControl* child = FromHandle(from);
    if (!child || child == this) return false;
    switch (message) {
    case WM_COMMAND:
        return child->HandleCommand(HIWORD(wParam), LOWORD(wParam));
    case WM_NOTIFY:
        return child->HandleNotify(reinterpret_cast<NMHDR*>(lParam), result);
    default:
        if (HBRUSH brush = child->HandleCtlColor(reinterpret_cast<HDC>(wParam))) {
            *result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    }
}

HBRUSH TWinControl::HandleCtlColor(HDC dc) { return nullptr; }

void TWinControl::PaintBackground(HDC dc, const RECT& area) {
    if (!backgroundBrush_) backgroundBrush_.Reset(::CreateSolidBrush(color_));
    ::FillRect(dc, &area, backgroundBrush_.Get());
}

void TWinControl::PaintGraphicChildren(HDC dc, const RECT* clip) {
    for (TGraphicControl* graphic : graphicControls_) {
        if (!graphic->Visible()) continue;
        RECT b = graphic->BoundsRect(), overlap;
        if (clip && !::IntersectRect(&overlap, &b, clip)) continue;
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
        graphic->Paint(dc);
        ::RestoreDC(dc, saved);
    }
}

void TWinControl::PaintOwnContainer() {
    PaintScope paint(hwnd_);
    const RECT area = paint.Area();
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return;
    // Drawn off screen first, so that labels over a gauge do not flicker.
    MemoryDC memory(paint.Get());
    Bitmap buffer(::CreateCompatibleBitmap(paint.Get(), w, h));
    SelectGuard select(memory.Get(), buffer.Get());
    ::SetViewportOrgEx(memory.Get(), -area.left, -area.top, nullptr);
    PaintBackground(memory.Get(), area);
    PaintGraphicChildren(memory.Get(), &area);
    ::SetViewportOrgEx(memory.Get(), 0, 0, nullptr);
    ::BitBlt(paint.Get(), area.left, area.top, w, h, memory.Get(), 0, 0, SRCCOPY);
}

LRESULT TWinControl::PaintOverSystemControl(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system's paint validates the window: what it repaints is noted first.
    Region update(::CreateRectRgn(0, 0, 0, 0));
    ::GetUpdateRgn(hwnd_, update.Get(), FALSE);
    const LRESULT r = DefaultProc(message, wParam, lParam);
    WindowDC dc(hwnd_);
    ::SelectClipRgn(dc.Get(), update.Get());
    PaintGraphicChildren(dc.Get(), nullptr);
    return r;
}

void TWinControl::TrackBounds() {
    // The window may have been moved or sized by the user or the system.
    RECT r;
    ::GetWindowRect(hwnd_, &r);
    if (HWND parent = ::GetAncestor(hwnd_, GA_PARENT); parent && (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    bounds_ = r;
}

TGraphicControl* TWinControl::GraphicChildAt(POINT p, bool (*accepts)(const TGraphicControl&)) const {
    for (auto it = graphicControls_.rbegin(); it != graphicControls_.rend(); ++it) {
        const RECT b = (*it)->BoundsRect();
        if ((*it)->Visible() && accepts(**it) && ::PtInRect(&b, p)) return *it;
    }
    return nullptr;
}

bool TWinControl::MouseDownOnGraphicChild(UINT message, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const TMouseButton button = message == WM_LBUTTONDOWN   ? TMouseButton::Left
                                : message == WM_RBUTTONDOWN ? TMouseButton::Right
                                                            : TMouseButton::Middle;
    // A click on a graphic child goes to that child, not to this control.
    TGraphicControl* graphic = GraphicChildAt(POINT{x, y}, [](const TGraphicControl& g) { return g.Enabled(); });
    if (!graphic) {
        if (OnMouseDown) OnMouseDown(button, CurrentShiftState(), x, y);
        return false;
    }
    const RECT b = graphic->BoundsRect();
    if (graphic->OnMouseDown) graphic->OnMouseDown(button, CurrentShiftState(), x - b.left, y - b.top);
    if (button == TMouseButton::Left && graphic->OnClick) graphic->OnClick();
    return true;
}

bool TWinControl::SetCursorOverGraphicChild(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != hwnd_) return false;
    POINT p;
    ::GetCursorPos(&p);
    ::ScreenToClient(hwnd_, &p);
    TGraphicControl* graphic = GraphicChildAt(p, [](const TGraphicControl& g) { return g.Cursor() != nullptr; });
    if (!graphic) return false;
    ::SetCursor(graphic->Cursor());
    return true;
}

bool TWinControl::ShowContextMenu(WPARAM wParam, LPARAM lParam) {
    if (!popupMenu_ || reinterpret_cast<HWND>(wParam) != hwnd_) return false;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (p.x == -1 && p.y == -1) {  // from the keyboard: at the control's corner
        p = POINT{0, 0};
        ::ClientToScreen(hwnd_, &p);
    }
    popupMenu_->Popup(p.x, p.y, hwnd_);
    return true;
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT reflected = 0;
    if (Reflect(message, wParam, lParam, &reflected)) return reflected;

    switch (message) {
    case WM_ERASEBKGND:
        // Our own paint covers the window; a transparent child (a flat tool
        // bar) asks for the background through this message with its own DC.
        if (PaintsItself()) {
            PaintBackground(reinterpret_cast<HDC>(wParam), ClientRect());
            return 1;
        }
        break;
    case WM_PAINT:
        if (PaintsItself()) {
            PaintOwnContainer();
            return 0;
        }
        if (!graphicControls_.empty()) return PaintOverSystemControl(message, wParam, lParam);
        break;
    case WM_WINDOWPOSCHANGED:
        TrackBounds();
        break;
    case WM_SIZE:
        if (!controls_.empty()) AlignControls();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (MouseDownOnGraphicChild(message, lParam)) return 0;
        break;
    case WM_SETCURSOR:
        if (SetCursorOverGraphicChild(wParam, lParam)) return TRUE;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown) OnKeyDown(static_cast<WORD>(wParam), CurrentShiftState());
        break;
    case WM_CONTEXTMENU:
        if (ShowContextMenu(wParam, lParam)) return 0;
        break;
    default:
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

void TWinControl::AlignControls() {
    if (!hwnd_) return;
    RECT area = ClientRect();
    std::vector<TControl*> clients;
    for (TControl* child : controls_) {
        if (!child->Visible()) continue;
        switch (child->Align()) {
        case TAlign::Top:
            child->SetBounds(area.left, area.top, area.right - area.left, child->Height());
            area.top += child->Height();
            break;
        case TAlign::Bottom:
            child->SetBounds(area.left, area.bottom - child->Height(), area.right - area.left, child->Height());
            area.bottom -= child->Height();
            break;
        case TAlign::Client:
            clients.push_back(child);
            break;
        case TAlign::None:
            break;
        }
    }
    for (TControl* child : clients)
        child->SetBounds(area.left, area.top, area.right - area.left, std::max(0L, area.bottom - area.top));
}

void TWinControl::SetColor(COLORREF color) {
    color_ = color;
    backgroundBrush_.Reset();
    Invalidate();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    if (hwnd_) ::SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetVisible(bool visible) {
    visible_ = visible;
    if (hwnd_) ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    if (parent_) parent_->AlignControls();
}

void TWinControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (hwnd_) ::EnableWindow(hwnd_, enabled);
}

void TWinControl::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    if (hwnd_ && parent && parent->Handle()) {
        ::SetParent(hwnd_, parent->Handle());
        ::SetWindowPos(hwnd_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWinControl::Invalidate() {
    if (hwnd_) ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TWinControl::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

void TWinControl::BringToFront() {
    if (hwnd_) ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

RECT TWinControl::ClientRect() const {
    RECT r{0, 0, 0, 0};
    if (hwnd_) ::GetClientRect(hwnd_, &r);
    return r;
}

int TWinControl::ClientWidth() const { return ClientRect().right; }
int TWinControl::ClientHeight() const { return ClientRect().bottom; }

void TWinControl::CaptionChanged() {
    if (hwnd_) ::SetWindowTextW(hwnd_, caption_.c_str());
}

void TWinControl::FontChanged() {
    if (hwnd_) ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

}  // namespace forms
