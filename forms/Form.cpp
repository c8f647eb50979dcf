#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/Menus.h"
#include "forms/StdCtrls.h"

#include <vector>

namespace forms {

namespace {

// The form's own message for Release, far up the WM_APP range (0x8000..0xBFFF)
// so that no application message of the form meets it.
constexpr UINT kReleaseMessage = WM_APP + 0x7F00;

DWORD StyleOf(const FormDesign& d) {
    DWORD style = WS_CLIPCHILDREN;
    switch (d.border) {
    case TBorderStyle::Sizeable:
        style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case TBorderStyle::Single:
        style |= WS_CAPTION | WS_BORDER;
        break;
    case TBorderStyle::Dialog:
        style |= WS_CAPTION | DS_MODALFRAME;
        break;
    case TBorderStyle::None:
        style |= WS_POPUP;
        break;
    }
    if (d.border != TBorderStyle::None && (d.borderIcons & biSystemMenu)) {
        style |= WS_SYSMENU;
        if (d.border != TBorderStyle::Dialog) {
            if (d.borderIcons & biMinimize) style |= WS_MINIMIZEBOX;
            if (d.borderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
        }
    }
    return style;
}

DWORD ExStyleOf(const FormDesign& d) {
    DWORD ex = WS_EX_CONTROLPARENT;
    if (d.border == TBorderStyle::Dialog) ex |= WS_EX_DLGMODALFRAME;
    if ((d.borderIcons & biHelp) && !(d.borderIcons & (biMinimize | biMaximize))) ex |= WS_EX_CONTEXTHELP;
    if (d.stayOnTop) ex |= WS_EX_TOPMOST;
    return ex;
}

struct CollectWindows {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectEnabledWindow(HWND hwnd, LPARAM param) {
    auto* c = reinterpret_cast<CollectWindows*>(param);
    if (hwnd != c->except && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd)) c->windows.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK RaiseIfOwned(HWND hwnd, LPARAM owner) {
    if (::GetWindow(hwnd, GW_OWNER) == reinterpret_cast<HWND>(owner) && ::IsWindowVisible(hwnd)) {
        // Placed below the owner and then on top, so that the window system
        // really restacks it (a window shown before its owner may stay under it).
        ::SetWindowPos(hwnd, reinterpret_cast<HWND>(owner), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return TRUE;
}

// The windows a modal form disables while it runs, enabled again after.
std::vector<HWND> DisableThreadWindows(HWND except) {
    CollectWindows collect{except, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&collect));
    for (HWND hwnd : collect.windows) ::EnableWindow(hwnd, FALSE);
    return collect.windows;
}

}  // namespace

TForm::TForm(TForm* owner, const FormDesign& design) : TWinControl(TextKind::CodePage), owner_(owner) {
    visible_ = false;
    fontSpec_ = design.font;
    font_ = AcquireFont(fontSpec_);
    caption_ = AsKind(kind_, design.caption);
    style_ = StyleOf(design);
    exStyle_ = ExStyleOf(design);
    HWND ownerWindow = owner ? owner->Handle() : nullptr;
    CreateHandle(nullptr, ownerWindow, RegisterControlClass(design.className), style_, exStyle_, design.left,
                 design.top, design.width > 0 ? design.width : 100, design.height > 0 ? design.height : 100);
    if (Application && Application->Icon()) SetIcon(Application->Icon());
    PlaceAtDesign(design);
}

TForm::~TForm() {
    // Adopted forms go while this form, their owner window, still exists.
    while (!adopted_.empty()) adopted_.pop_back();
    // The menu object may be gone already (it detaches itself then); the
    // window must not destroy a menu bar that belongs to a menu object.
    menu_ = nullptr;
    if (hwnd_ && ::GetMenu(hwnd_)) ::SetMenu(hwnd_, nullptr);
}

void TForm::PlaceAtDesign(const FormDesign& d) {
    int width = d.width, height = d.height;
    if (d.clientWidth > 0 && d.clientHeight > 0) {
        RECT r{0, 0, d.clientWidth, d.clientHeight};
        ::AdjustWindowRectEx(&r, style_, d.hasMenu, exStyle_);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    int left = d.left, top = d.top;
    if (d.position == TPosition::DesktopCenter) {
        left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    } else if (d.position == TPosition::OwnerCenter) {
        RECT o{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        if (owner_ && owner_->Handle()) ::GetWindowRect(owner_->Handle(), &o);
        left = o.left + ((o.right - o.left) - width) / 2;
        top = o.top + ((o.bottom - o.top) - height) / 2;
    }
    SetBounds(left, top, width, height);
}

void TForm::SetClientSize(int width, int height) {
    RECT r{0, 0, width, height};
    ::AdjustWindowRectEx(&r, style_, menu_ != nullptr, exStyle_);
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu_) menu_->AttachTo(nullptr);
    menu_ = menu;
    if (menu_) menu_->AttachTo(hwnd_);
}

void TForm::SetIcon(HICON icon) {
    ::SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TForm::AcceptFiles(bool accept) { ::DragAcceptFiles(hwnd_, accept); }

void TForm::DisableSystemClose() {
    if (HMENU system = ::GetSystemMenu(hwnd_, FALSE)) ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void TForm::RaiseOwnedWindows() {
    // Windows this form owns stay above it, also those shown before it.
    ::EnumThreadWindows(::GetCurrentThreadId(), &RaiseIfOwned, reinterpret_cast<LPARAM>(hwnd_));
}

void TForm::SetVisible(bool visible) {
    if (visible == visible_ && hwnd_ && (::IsWindowVisible(hwnd_) != FALSE) == visible) return;
    if (visible) {
        if (OnShow) OnShow();
        visible_ = true;
        AlignControls();
        if (OnResize) OnResize();
        ::ShowWindow(hwnd_, SW_SHOW);
        RaiseOwnedWindows();
        ::UpdateWindow(hwnd_);
    } else {
        visible_ = false;
        ::ShowWindow(hwnd_, SW_HIDE);
    }
}

int TForm::ShowModal() {
    if (::GetCapture()) ::ReleaseCapture();
    std::vector<HWND> disabled = DisableThreadWindows(hwnd_);
    modal_ = true;
    modalResult_ = mrNone;
    Show();
    ::SetActiveWindow(hwnd_);
    while (modalResult_ == mrNone) {
        if (!Application || Application->Terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        Application->HandleMessage();
        if (!hwnd_) modalResult_ = mrCancel;  // destroyed meanwhile
    }
    // Enable the others before hiding, so that activation goes back to them.
    for (HWND hwnd : disabled)
        if (::IsWindow(hwnd)) ::EnableWindow(hwnd, TRUE);
    if (hwnd_) Hide();
    modal_ = false;
    return modalResult_;
}

void TForm::Close() {
    if (modal_) {
        TCloseAction action = TCloseAction::Hide;
        if (OnClose) OnClose(action);
        if (action != TCloseAction::None) modalResult_ = mrCancel;
        return;
    }
    TCloseAction action = TCloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == TCloseAction::None) return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::Hide:
        Hide();
        break;
    case TCloseAction::Minimize:
        ::ShowWindow(hwnd_, SW_MINIMIZE);
        break;
    case TCloseAction::Free:
        Release();
        break;
    default:
        break;
    }
}

void TForm::Release() {
    if (hwnd_) ::PostMessageW(hwnd_, kReleaseMessage, 0, 0);
}

void TForm::AdoptForm(std::unique_ptr<TForm> form) {
    if (!form) return;
    form->adopter_ = this;
    adopted_.push_back(std::move(form));
}

void TForm::Dispose() {
    if (adopter_) {
        auto& list = adopter_->adopted_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() != this) continue;
            std::unique_ptr<TForm> self = std::move(*it);
            list.erase(it);
            return;  // `self` destroys this form
        }
    }
    if (Application && Application->ReleaseForm(this)) return;
    // Held by a caller (a member, a local, a unique_ptr): that one destroys it.
    Hide();
}

bool TForm::IsShortCut(WORD key, int shift, HWND focus) {
    const TShortCut sc = MakeShortCut(key, shift);
    if (sc == 0) return false;
    // Popup menus of the focused control and its parents first, then the main menu.
    for (HWND h = focus; h && h != ::GetParent(hwnd_); h = ::GetParent(h)) {
        TWinControl* control = TWinControl::FromHandle(h);
        if (control && control->PopupMenu() && control->PopupMenu()->IsShortCut(sc)) return true;
        if (h == hwnd_) break;
    }
    return menu_ && menu_->IsShortCut(sc);
}

void TForm::SetDefaultButton(TCustomButton* button) {
    if (defaultButton_ && defaultButton_->Handle())
        ::SendMessageW(defaultButton_->Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    defaultButton_ = button;
    if (button && button->Handle()) ::SendMessageW(button->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

bool TForm::DialogKey(WORD key, HWND focus) {
    if (key == VK_RETURN && defaultButton_) {
        if (focus && (::GetWindowLongW(focus, GWL_STYLE) & ES_WANTRETURN)) return false;
        defaultButton_->Click();
        return true;
    }
    if (key == VK_ESCAPE && cancelButton_) {
        cancelButton_->Click();
        return true;
    }
    return false;
}

bool TForm::CanResize(WINDOWPOS* pos) {
    if (!OnCanResize || (pos->flags & SWP_NOSIZE) || ::IsIconic(hwnd_) || ::IsZoomed(hwnd_)) return true;
    int width = pos->cx, height = pos->cy;
    bool resize = true;
    OnCanResize(width, height, resize);
    if (!resize) return false;
    pos->cx = width;
    pos->cy = height;
    return true;
}

void TForm::DropFiles(HDROP drop) { ::DragFinish(drop); }

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = FormMessage(message, wParam, lParam);
    if (message > WM_USER) UserMessage(message, wParam, lParam, result);
    return result;
}

LRESULT TForm::FormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DROPFILES:
        DropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (TMenuItem* item = TMenuItem::FromCommand(LOWORD(wParam))) {
                item->Click();
                return 0;
            }
        }
        break;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!CanResize(pos)) {
            // Refused: the form keeps both its size and its place.
            pos->flags |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    }
    case WM_SIZE: {
        const LRESULT r = TWinControl::WndProc(message, wParam, lParam);
        if (wParam != SIZE_MINIMIZED && visible_ && OnResize) OnResize();
        return r;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && OnActivate) {
            const LRESULT r = TWinControl::WndProc(message, wParam, lParam);
            OnActivate();
            return r;
        }
        break;
    case kReleaseMessage:
        disposeAfterMessage_ = true;
        return 0;
    default:
        break;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

}  // namespace forms
