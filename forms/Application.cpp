/*
 * Runs the user interface of one thread: it owns the forms, pumps the message queue and shows
 * message boxes. Run shows the main form and handles messages until terminated_ is set, and
 * ProcessMessages does the same work for waiting messages from inside a longer job. Both go
 * through ProcessMessage, which offers keys to the form before the normal dispatch. The first form
 * adopted becomes the main form, and mainForm_ only points into forms_, so it is cleared before
 * that form goes.
 */
#include "forms/Application.h"

#include "forms/Form.h"
#include "forms/Control.h"
#include "forms/Text.h"

namespace forms {

TApplication* Application = nullptr;

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

TApplication::TApplication() { Application = this; }

// Forms go in reverse order of adoption, the newest first, and the application window after them.
// The global pointer is cleared only if it still names this object.
TApplication::~TApplication() {
    // Forms first: they may still refer to the application while they go.
    mainForm_ = nullptr;
    while (!forms_.empty()) forms_.pop_back();
    if (handle_) ::DestroyWindow(handle_);
    if (Application == this) Application = nullptr;
}

// A second call does nothing. A title set earlier is kept in title_ and used here.
void TApplication::Initialize() {
    if (handle_) return;
    const wchar_t* cls = RegisterControlClass(L"TApplication", 0);
    handle_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, cls, title_.c_str(), WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS |
                                WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr, nullptr, ModuleInstance(), nullptr);
}

void TApplication::SetIcon(HICON icon) {
    icon_ = icon;
    if (handle_) {
        ::SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (handle_) ::SetWindowTextW(handle_, title.c_str());
}

// After the main form has been released, the next form adopted takes its place.
void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

bool TApplication::ReleaseForm(TForm* form) {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->get() != form) continue;
        if (mainForm_ == form) mainForm_ = nullptr;
        // Out of the list first: the form's destructor may create or release others.
        std::unique_ptr<TForm> gone = std::move(*it);
        // The form is still alive here, held by gone, and is destroyed on return. After a true
        // result the caller's pointer is dead.
        forms_.erase(it);
        return true;
    }
    return false;
}

void TApplication::DestroyMainForm() {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->get() == mainForm_) {
            mainForm_ = nullptr;
            forms_.erase(it);
            return;
        }
    }
}

// The flag ends Run, and the quit message wakes a GetMessageW that is waiting for input.
void TApplication::Terminate() {
    terminated_ = true;
    ::PostQuitMessage(0);
}

bool TApplication::IsShortCut(const MSG& msg) {
    // WM_SYSKEYDOWN brings the keys pressed together with Alt.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root));
    // A disabled window, such as one behind a modal dialog, must not react to its shortcuts.
    if (!form || !::IsWindowEnabled(root)) return false;
    return form->IsShortCut(static_cast<WORD>(msg.wParam), CurrentShiftState(), msg.hwnd);
}

// The order decides who gets a key: the form's shortcuts, then Enter and Escape for the form, then
// Tab for moving the focus, and last the focused control.
bool TApplication::ProcessMessage(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    if (IsShortCut(msg)) return true;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(::GetAncestor(msg.hwnd, GA_ROOT)));
        if (form && form->DialogKey(static_cast<WORD>(msg.wParam), msg.hwnd)) return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
        HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
        if (root && ::IsDialogMessageW(root, &msg)) return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ProcessMessage(msg);
        // PeekMessageW has taken the quit message out of the queue; ProcessMessage has recorded it
        // in terminated_, so an outer Run ends too.
        if (msg.message == WM_QUIT) break;
    }
}

// MWMO_INPUTAVAILABLE makes the wait return also for input that was seen earlier but not removed;
// without it such input could sit there for the whole time.
void TApplication::ProcessMessagesFor(unsigned maxWaitMs) {
    ::MsgWaitForMultipleObjectsEx(0, nullptr, maxWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ProcessMessages();
}

void TApplication::HandleMessage() {
    MSG msg;
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns 0 for the quit message and -1 for an error. Both end the loop, as
    // retrying after an error could spin for ever.
    if (got == 0 || got == -1) {
        terminated_ = true;
        return;
    }
    ProcessMessage(msg);
}

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::ShowException(const Exception& e) {
    // The box's texts go through the code page, as every plain message box.
    MessageBox(ToWide(e.Message()), title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
    // With no active window in this thread, the application window becomes the owner.
    HWND owner = ::GetActiveWindow();
    if (!owner) owner = handle_;
    return ShowMessageBox(owner, ThroughCodePage(text), ThroughCodePage(caption), flags);
}

}  // namespace forms
