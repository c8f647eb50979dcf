// The application object: the hidden application window, the icon and
// title, the forms it owns, the message loop with keyboard shortcuts, and the
// exception message box.
#pragma once

#include "forms/Exception.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace forms {

class TForm;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates the hidden application window.
    void Initialize();
    HWND Handle() const { return handle_; }

    void SetIcon(HICON icon);
    HICON Icon() const { return icon_; }
    void SetTitle(const std::wstring& title);
    const std::wstring& Title() const { return title_; }

    // Creates a form owned by the application; the first one becomes the main
    // form. When the constructor throws, nothing is kept and the exception goes on.
    template <class F, class... Args>
    F* CreateForm(Args&&... args) {
        auto form = std::make_unique<F>(std::forward<Args>(args)...);
        F* raw = form.get();
        AdoptForm(std::move(form));
        return raw;
    }
    TForm* MainForm() const { return mainForm_; }
    // Destroys the main form at once (the message loop has ended).
    void DestroyMainForm();

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // Ends the message loop (posts the quit message).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles every message that is waiting, then returns.
    void ProcessMessages();
    // Waits until a message arrives or `maxWaitMs` have passed, then handles
    // every message that is waiting: the pause between two polls of a
    // component, which neither spins the processor nor delays the window.
    void ProcessMessagesFor(unsigned maxWaitMs);
    // Waits for one message and handles it.
    void HandleMessage();

    // The standard exception box: the exception's message, the title as caption.
    void ShowException(const Exception& e);

    // A message box owned by the active form (or the application window).
    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    // Destroys `form` when the application holds it; false when it does not.
    bool ReleaseForm(TForm* form);
    bool ProcessMessage(MSG& msg);
    bool IsShortCut(const MSG& msg);

    HWND handle_ = nullptr;
    HICON icon_ = nullptr;
    std::wstring title_;
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;

    friend class TForm;
};

// The application object of the running user interface (null outside one).
extern TApplication* Application;

// Runs an event handler; what it throws is shown in the exception box, as
// the message loop would, since no exception may cross the system's frames.
template <class Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        if (Application) Application->ShowException(e);
    } catch (...) {
        if (Application) Application->ShowException(Exception(u""));
    }
}

// A message box with texts as a code-page or Unicode control would show them.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

}  // namespace forms
