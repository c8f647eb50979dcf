// Forms: top-level windows with a border style, system icons, a designed
// size and place, a main menu, events, and modal or modeless display.
#pragma once

#include "forms/Control.h"

#include <shellapi.h>

#include <functional>
#include <memory>
#include <vector>

namespace forms {

class TMainMenu;
class TCustomButton;

enum class TBorderStyle { Sizeable, Single, Dialog, None };
enum BorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TPosition { Designed, DesktopCenter, OwnerCenter };
enum class TCloseAction { None, Hide, Free, Minimize };
enum ModalResultCode : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A control's designed place in its parent, in pixels: the tables of the
// forms' design coordinates are made of these.
struct DesignBox {
    int left, top, width, height;
};

struct FormDesign {
    const wchar_t* className = L"TForm";
    std::wstring caption;
    TBorderStyle border = TBorderStyle::Sizeable;
    int borderIcons = biSystemMenu | biMinimize | biMaximize;
    // The outer size; a client size, when given, wins.
    int width = 0, height = 0;
    int clientWidth = 0, clientHeight = 0;
    int left = 0, top = 0;
    TPosition position = TPosition::Designed;
    FontSpec font;
    bool stayOnTop = false;
    bool hasMenu = false;  // the client size leaves room for a main menu
};

class TForm : public TWinControl {
public:
    TForm(TForm* owner, const FormDesign& design);
    ~TForm() override;

    TForm* Owner() const { return owner_; }

    void SetMenu(TMainMenu* menu);
    TMainMenu* Menu() const { return menu_; }
    void SetIcon(HICON icon);

    // Visible: shows the form (running OnShow first) or hides it.
    void SetVisible(bool visible) override;
    // Shows the form modally; answers its modal result.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Closes the form as its close box would.
    void Close();
    // Once the messages being handled have returned: destroys the form when
    // its owner form adopted it or the application created it (taking it out
    // of that holder), and only hides it when someone else holds it.
    void Release();

    // Takes a modeless form (normally one this form owns) into this form's
    // keeping; answers it. Adopted forms are destroyed before this form.
    template <class F>
    F* Adopt(std::unique_ptr<F> form) {
        F* raw = form.get();
        AdoptForm(std::move(form));
        return raw;
    }

    // The first adopted form of type F still held, or null.
    template <class F>
    F* AdoptedForm() const {
        for (const std::unique_ptr<TForm>& form : adopted_)
            if (F* found = dynamic_cast<F*>(form.get())) return found;
        return nullptr;
    }

    void SetClientSize(int width, int height);
    // Accepts files dropped from the shell (WM_DROPFILES).
    void AcceptFiles(bool accept);
    // Greys the Close item of the system menu, so the user cannot close the form.
    void DisableSystemClose();

    // A key combination of a menu of this form: the menu item is clicked.
    bool IsShortCut(WORD key, int shift, HWND focus);

    // Enter clicks the default button (unless a memo has the focus), Escape the cancel button.
    void SetDefaultButton(TCustomButton* button);
    void SetCancelButton(TCustomButton* button) { cancelButton_ = button; }
    bool DialogKey(WORD key, HWND focus);

    std::function<void()> OnShow;
    std::function<void()> OnResize;
    std::function<void()> OnActivate;
    // The proposed outer size; clearing `resize` keeps the form as it is.
    std::function<void(int& newWidth, int& newHeight, bool& resize)> OnCanResize;
    std::function<void(TCloseAction& action)> OnClose;

protected:
    // The form's messages are routed here and nowhere else; forms of the
    // application take part through the hooks below.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) final;
    // Files dropped on the form (WM_DROPFILES); an override calls DragFinish itself.
    virtual void DropFiles(HDROP drop);
    // Every message above WM_USER, after the form's own handling of it;
    // `result` holds that handling's result and may be replaced.
    virtual void UserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {}
    bool PaintsItself() const override { return true; }
    void Dispose() override;

private:
    LRESULT FormMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AdoptForm(std::unique_ptr<TForm> form);
    void PlaceAtDesign(const FormDesign& design);
    void RaiseOwnedWindows();
    bool CanResize(WINDOWPOS* pos);

    TForm* owner_;
    TForm* adopter_ = nullptr;                    // the form whose adopted_ holds this one
    std::vector<std::unique_ptr<TForm>> adopted_;
    TMainMenu* menu_ = nullptr;
    TCustomButton* defaultButton_ = nullptr;
    TCustomButton* cancelButton_ = nullptr;
    bool modal_ = false;
    int modalResult_ = mrNone;
    DWORD style_ = 0, exStyle_ = 0;
};

}  // namespace forms
