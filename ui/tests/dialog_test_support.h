// What the tests of the small windows share: an owner window to centre them
// on, the checks of a window's frame and of a control's place against their
// design, bounded modal showings, and the choice of the active language file.
#pragma once

#include "forms/ExtCtrls.h"
#include "forms/Form.h"
#include "forms/StdCtrls.h"
#include "testing/file_util.h"
#include "ui/AppPaths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace uitest {

// A plain owner window away from the screen's corner.
inline forms::FormDesign OwnerDesign() {
    forms::FormDesign d;
    d.className = L"TTestOwner";
    d.left = 40;
    d.top = 30;
    d.width = 700;
    d.height = 500;
    return d;
}

// One window's designed frame: a single border that does not size, a system
// menu, no maximise box, centred on its owner and showing the application's icon.
struct WindowFrame {
    const char* what;
    std::function<std::unique_ptr<forms::TForm>(forms::TForm* owner)> make;
    int clientWidth, clientHeight;
    bool minimizeBox;
};

inline void ExpectFrame(const WindowFrame& f, forms::TForm& owner, HICON icon) {
    std::unique_ptr<forms::TForm> form = f.make(&owner);
    EXPECT_EQ(f.clientWidth, form->ClientWidth()) << f.what;
    EXPECT_EQ(f.clientHeight, form->ClientHeight()) << f.what;
    const LONG style = ::GetWindowLongW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION) << f.what;
    EXPECT_TRUE(style & WS_SYSMENU) << f.what;
    EXPECT_FALSE(style & WS_THICKFRAME) << f.what << ": the border does not size";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << f.what;
    EXPECT_EQ(f.minimizeBox, (style & WS_MINIMIZEBOX) != 0) << f.what;
    EXPECT_EQ(owner.Handle(), ::GetWindow(form->Handle(), GW_OWNER)) << f.what;
    EXPECT_EQ(reinterpret_cast<LRESULT>(icon), ::SendMessageW(form->Handle(), WM_GETICON, ICON_BIG, 0)) << f.what;
    RECT o, w;
    ::GetWindowRect(owner.Handle(), &o);
    ::GetWindowRect(form->Handle(), &w);
    EXPECT_NEAR((o.left + o.right) / 2, (w.left + w.right) / 2, 1) << f.what;
    EXPECT_NEAR((o.top + o.bottom) / 2, (w.top + w.bottom) / 2, 1) << f.what;
}

// A control at its designed place and size; a designed width of 0 stands for
// a control sized by its text, of which only the place is checked.
inline void ExpectPlace(const forms::DesignBox& design, const forms::TControl& c, const char* what) {
    EXPECT_EQ(design.left, c.Left()) << what;
    EXPECT_EQ(design.top, c.Top()) << what;
    if (design.width == 0) return;
    EXPECT_EQ(design.width, c.Width()) << what;
    EXPECT_EQ(design.height, c.Height()) << what;
}

// The free space of the folder's drive as the caller may use it.
inline uint64_t FreeBytes(const std::wstring& folder) {
    ULARGE_INTEGER available{}, total{}, free{};
    EXPECT_TRUE(::GetDiskFreeSpaceExW(folder.substr(0, 3).c_str(), &available, &total, &free));
    return available.QuadPart;
}

// Makes the named language file of the install copy the active one.
inline void UseLanguageFile(const wchar_t* name) {
    ASSERT_TRUE(::CopyFileW(ui::LanguageFile(name).c_str(), ui::LanguageFile().c_str(), FALSE)) << testing::Narrow(name);
}

// Runs the form modally; `whileShown`, when given, runs inside its modal loop
// once the form shows, and input posted before is handled by that loop. A form
// still open after a few seconds is closed, and the run counts as stuck.
struct ModalRun {
    int result;
    bool stuck;
};
inline ModalRun RunModal(forms::TForm& form, std::function<void()> whileShown = nullptr) {
    bool stuck = false;
    forms::TTimer guard(8000, true);
    guard.OnTimer = [&] {
        guard.SetEnabled(false);
        stuck = true;
        form.Close();
    };
    forms::TTimer shown(50, whileShown != nullptr);
    shown.OnTimer = [&] {
        shown.SetEnabled(false);
        whileShown();
    };
    const int result = form.ShowModal();
    return {result, stuck};
}

// Shows a window that closes itself modally; one still open after `limitMs`
// is closed by force, and the showing counts as stuck (false).
inline bool ShowModalBounded(forms::TForm& w, unsigned limitMs = 20000) {
    bool stuck = false;
    forms::TTimer guard(limitMs, true);
    guard.OnTimer = [&] {
        guard.SetEnabled(false);
        stuck = true;
        w.SetModalResult(forms::mrCancel);
    };
    w.ShowModal();
    return !stuck;
}

// A window's text as the system keeps it.
inline std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[1024] = {};
    ::GetWindowTextW(hwnd, buffer, 1023);
    return buffer;
}

// Types into an edit as the user does: the window's own text changes.
inline void Type(forms::TCustomEdit& edit, const std::wstring& text) {
    ::SendMessageW(edit.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Clicks a button as the user does: the button tells its parent.
inline void Click(forms::TWinControl& control) { ::SendMessageW(control.Handle(), BM_CLICK, 0, 0); }

// A folder of the test's own, removed at the end; its name holds a
// character outside the code page, as a user's folder may.
class TempFolder {
public:
    TempFolder() : path_(testing::MakeTempFolder(L"dlg\u6B4C")) {}
    ~TempFolder() { testing::DeleteFolderTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Without the trailing backslash, as the folder browser gives it.
    std::wstring Path() const { return path_.substr(0, path_.size() - 1); }
    std::wstring Slashed() const { return path_; }

private:
    std::wstring path_;
};

}  // namespace uitest
