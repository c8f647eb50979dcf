// The two windows of adding files, the invalid-file window and the notice
// after adding, built in the test's own process in a copy of the install
// tree, with the real settings and translation components.
#include "framework/PlugLoader.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "settings/Settings.h"
#include "ui/AppPaths.h"
#include "ui/Translation.h"
#include "ui/Unit1_AddComplete.h"
#include "ui/Unit1_AddFail.h"
#include "ui_session.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using uitest::ExpectPlace;
using uitest::UseLanguageFile;
using uitest::RunModal;
using uitest::ModalRun;
using uitest::Click;
using uitest::Type;
using uitest::WindowText;

using ui::TfmAddComplete;
using ui::TfmAddFileFail;

// What the application's run gives its windows: COM, the application object
// with its icon, and the plug-in libraries of the install copy.
// The application's icon set, so that the windows can be checked for it.
class Session : public uitest::Session {
public:
    // LoadIconW with a null instance returns a shared system icon, so nothing here has to destroy
    // it. The frame test later reads the same handle back through app.Icon().
    Session() { app.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION)); }
};

// The window the dialogs are shown over, placed away from the screen's centre.
using uitest::OwnerDesign;

// Saves the flag through a settings object that is gone when the function returns. What a later
// AppSettings reports therefore comes from the store and not from this object.
void StoreSkipInvalidFiles(bool skip) {
    settings::AppSettings s;
    s.SetSkipInvalidFiles(skip);
    s.Save();
}

// The messages are posted, not sent, so they wait in the thread's queue until the modal loop takes
// them out. A test can therefore queue its input before the window runs. The last argument is the
// key's lParam: 1 is a repeat count of one, and 0xC0000001 adds bits 30 and 31, which mark a key
// that was down and is now being released.
void PostKey(HWND target, WORD key) {
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// BM_CLICK makes a button act as if the mouse had pressed and released it, so no cursor position
// is needed. Being posted, it keeps its place in the queue among the keys of PostKey.
void PostClick(const forms::TWinControl& control) { ::PostMessageW(control.Handle(), BM_CLICK, 0, 0); }

// ---------------------------------------------------------------- both windows

using uitest::WindowFrame;

TEST(AddDialogs, BothWindowsHaveASingleBorderTheirClientSizeTheApplicationsIconAndSitCentredOnTheOwner) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    // Each row carries a factory because the two constructors take different arguments, a path and
    // a count. The numbers after it are the client width and height, without border and title bar.
    const WindowFrame frames[] = {
        {"invalid-file window", [](forms::TForm* o) { return std::make_unique<TfmAddFileFail>(o, L"C:\\a.mp3"); },
         426, 100, true},
        {"notice", [](forms::TForm* o) { return std::make_unique<TfmAddComplete>(o, 3); }, 320, 91, false},
    };
    for (const WindowFrame& f : frames) uitest::ExpectFrame(f, owner, session.app.Icon());
}

// ---------------------------------------------------------------- the invalid-file window

TEST(AddDialogs, InvalidFileWindowShowsThePathWithTheTranslatedTextsAtTheDesignedPlaces) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    // U+6B4C lies outside code page 1252, the é inside it.
    const std::wstring path = L"C:\\M\u00FAsica\\\u6B4C.mp3";
    for (const wchar_t* language : {L"english.xml", L"chinese.xml"}) {
        // The language file is chosen before the texts and the form are built, so that both take
        // their words from the same file. Each pass builds a new form for the same reason.
        UseLanguageFile(language);
        const std::string lang = testing::Narrow(language);
        ui::Translation texts;
        // Guards the comparisons below: if a key had no text, both sides could be empty and would
        // compare equal without any translation having taken place.
        for (const wchar_t* key : {L"Information", L"InvalidFile", L"NoCheckAgain"})
            ASSERT_FALSE(texts.Text(key).empty()) << lang << ": no text for " << testing::Narrow(key);
        TfmAddFileFail form(&owner, path);

        EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"Information")), form.Caption()) << lang;
        // Compares the property with the text the window itself holds, so a caption kept only in
        // the object would not pass.
        EXPECT_EQ(form.Caption(), WindowText(form.Handle())) << lang;
        // The translated sentence follows the path directly, with nothing added between them.
        // Under code page 1252 the letter in the folder name survives, while U+6B4C has no
        // counterpart and comes out as a question mark.
        EXPECT_EQ(L"C:\\M\u00FAsica\\?.mp3" + forms::ThroughCodePage(texts.Text(L"InvalidFile")), form.Label1.Caption())
            << lang;
        EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"NoCheckAgain")), form.ChkNext.Caption()) << lang;
        EXPECT_EQ(L"OK", form.Button1.Caption()) << lang << ": never translated";
        EXPECT_FALSE(form.ChkNext.Checked()) << lang;

        // The four numbers are left, top, width and height in the client area. Button1, for
        // example, reaches from 216 to 297 across and from 62 to 87 down, which fits in the 426 by
        // 100 of the frame test.
        ExpectPlace({66, 18, 326, 37}, form.Label1, "Label1");
        ExpectPlace({15, 16, 41, 41}, form.TntImage1, "TntImage1");
        ExpectPlace({56, 59, 131, 25}, form.ChkNext, "ChkNext");
        ExpectPlace({216, 62, 81, 25}, form.Button1, "Button1");
        EXPECT_FALSE(form.TntImage1.Empty()) << "the warning picture";
        // The low bits of a button's style hold its kind as a number, not as separate flags, so
        // they are masked out and compared as a whole.
        EXPECT_EQ(BS_DEFPUSHBUTTON, ::GetWindowLongW(form.Button1.Handle(), GWL_STYLE) & BS_TYPEMASK);
    }
    // The Chinese texts lose their characters in the code-page controls.
    EXPECT_NE(std::wstring::npos, TfmAddFileFail(&owner, L"x").ChkNext.Caption().find(L'?'));
}

// Input as the user gives it to the invalid-file window.
enum class Input { Tick, ClickOk, EnterOnBox, EnterOnWindow, EscapeOnBox, EscapeOnWindow, CloseBox, WmClose };

// Only queues the input; the form reacts once RunModal dispatches messages. Several calls in a row
// are therefore handled in the order they were made.
void Post(TfmAddFileFail& form, Input input) {
    switch (input) {
    case Input::Tick:
        PostClick(form.ChkNext);
        break;
    case Input::ClickOk:
        PostClick(form.Button1);
        break;
    // Enter and Escape each come in two forms, one addressed to the check box and one to the
    // window itself, because a key has to work whether or not a control receives it.
    case Input::EnterOnBox:
        PostKey(form.ChkNext.Handle(), VK_RETURN);
        break;
    case Input::EnterOnWindow:
        PostKey(form.Handle(), VK_RETURN);
        break;
    case Input::EscapeOnBox:
        PostKey(form.ChkNext.Handle(), VK_ESCAPE);
        break;
    case Input::EscapeOnWindow:
        PostKey(form.Handle(), VK_ESCAPE);
        break;
    // Takes the route of the title bar: the default handling of SC_CLOSE produces a WM_CLOSE. The
    // WmClose input below starts at that second step.
    case Input::CloseBox:
        ::PostMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Input::WmClose:
        ::PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
        break;
    }
}

TEST(AddDialogs, InvalidFileWindowStoresTheChoiceOnlyWhenClosedByOkWithTheBoxTicked) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    using I = Input;
    const struct {
        const char* what;
        // The inputs are posted in this order and the last one closes the window. The three fields
        // after them are what is expected afterwards: the state of the box, the modal result and
        // the stored setting.
        std::vector<Input> inputs;
        bool ticked;
        int result;
        bool stored;
    } cases[] = {
        {"ticked, OK clicked", {I::Tick, I::ClickOk}, true, forms::mrOk, true},
        {"ticked, Enter", {I::Tick, I::EnterOnBox}, true, forms::mrOk, true},
        {"ticked, close box", {I::Tick, I::CloseBox}, true, forms::mrCancel, false},
        {"ticked, WM_CLOSE", {I::Tick, I::WmClose}, true, forms::mrCancel, false},
        {"ticked, Escape", {I::Tick, I::EscapeOnBox}, true, forms::mrCancel, false},
        {"unticked, OK clicked", {I::ClickOk}, false, forms::mrOk, false},
        {"unticked, Enter", {I::EnterOnWindow}, false, forms::mrOk, false},
        {"unticked, Escape", {I::EscapeOnWindow}, false, forms::mrCancel, false},
        {"ticked twice, OK clicked", {I::Tick, I::Tick, I::ClickOk}, false, forms::mrOk, false},
    };
    for (const auto& c : cases) {
        // Every case starts from a stored false. The first two rows leave true behind, and without
        // this reset the third, which expects false, would read their value.
        StoreSkipInvalidFiles(false);
        ASSERT_FALSE(settings::AppSettings().SkipInvalidFiles());
        TfmAddFileFail form(&owner, L"C:\\broken.mp3");
        for (Input input : c.inputs) Post(form, input);
        const ModalRun run = RunModal(form);
        EXPECT_FALSE(run.stuck) << c.what << ": the window did not close";
        EXPECT_EQ(c.result, run.result) << c.what;
        // Closing only hides the window; the form lives until the end of the pass, so its box can
        // still be read. In the row ticked twice, two clicks turn it on and off again, and OK then
        // stores nothing.
        EXPECT_EQ(c.ticked, form.ChkNext.Checked()) << c.what;
        EXPECT_FALSE(::IsWindowVisible(form.Handle())) << c.what;
        // A modal run disables its owner. If the owner were not enabled again, the user would be
        // left with a main window that takes no input.
        EXPECT_TRUE(::IsWindowEnabled(owner.Handle())) << c.what;
        // Reads through a new settings object, so the value is the saved one and not a copy held
        // by the form.
        EXPECT_EQ(c.stored, settings::AppSettings().SkipInvalidFiles()) << c.what;
    }
}

TEST(AddDialogs, InvalidFileWindowKeepsTheOuterSizeItsCallerGivesItWhileShownModally) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TfmAddFileFail form(&owner, L"C:\\broken.mp3");
    // The outer size is set before the modal run, which must not put the designed size back. Both
    // values exceed the client area of 426 by 100, by 8 and by 34.
    form.SetWidth(434);
    form.SetHeight(134);
    bool visible = false;
    RECT shown{};
    // The window is measured inside the run because it is hidden once the run is over. The click
    // comes last, as it ends the run with mrOk.
    const ModalRun run = RunModal(form, [&] {
        visible = ::IsWindowVisible(form.Handle()) != FALSE;
        ::GetWindowRect(form.Handle(), &shown);
        form.Button1.Click();
    });
    EXPECT_FALSE(run.stuck);
    EXPECT_EQ(forms::mrOk, run.result);
    EXPECT_TRUE(visible);
    // GetWindowRect gives screen coordinates of the edges, so the size is the difference between
    // them wherever the window stands.
    EXPECT_EQ(434, shown.right - shown.left);
    EXPECT_EQ(134, shown.bottom - shown.top);
    EXPECT_EQ(434, form.Width());
    EXPECT_EQ(134, form.Height());
    ExpectPlace({216, 62, 81, 25}, form.Button1, "Button1 stays where it was designed");
}

// ---------------------------------------------------------------- the notice after adding

TEST(AddDialogs, NoticeShowsTheTranslatedTextsAndTheCountAtTheDesignedPlaces) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    for (const wchar_t* language : {L"english.xml", L"chinese.xml"}) {
        UseLanguageFile(language);
        const std::string lang = testing::Narrow(language);
        ui::Translation texts;
        for (const wchar_t* key : {L"Addcomplete", L"AddisCompleted", L"AddTotalItems", L"ok"})
            ASSERT_FALSE(texts.Text(key).empty()) << lang << ": no text for " << testing::Narrow(key);
        // The count of 1000 shows that the number is written as plain digits, without a thousands
        // separator.
        const struct {
            int count;
            const wchar_t* shown;
        } counts[] = {{2, L"2"}, {1000, L"1000"}};
        for (const auto& n : counts) {
            TfmAddComplete form(&owner, n.count);
            // Only the caption is expected to pass through the code page. The labels and the
            // button are compared with the translation unchanged, so they have to keep characters
            // outside it.
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"Addcomplete")), form.Caption()) << lang;
            EXPECT_EQ(texts.Text(L"AddisCompleted"), form.TntLabel2.Caption()) << lang;
            EXPECT_EQ(texts.Text(L"AddTotalItems") + n.shown, form.TntLabel1.Caption()) << lang;
            EXPECT_EQ(texts.Text(L"ok"), form.TntButton1.Caption()) << lang;
            EXPECT_EQ(form.TntButton1.Caption(), WindowText(form.TntButton1.Handle())) << lang;

            ExpectPlace({65, 8, 230, 23}, form.TntLabel2, "TntLabel2");
            ExpectPlace({16, 24, 41, 33}, form.TntImage1, "TntImage1");
            ExpectPlace({87, 36, 146, 20}, form.TntLabel1, "TntLabel1");
            ExpectPlace({112, 61, 96, 25}, form.TntButton1, "TntButton1");
            EXPECT_TRUE(form.TntLabel2.Font().bold);
            EXPECT_EQ(16, form.TntLabel2.Font().heightPx);
            EXPECT_FALSE(form.TntLabel1.Font().bold);
            EXPECT_FALSE(form.TntImage1.Empty()) << "the completion picture";
        }
    }
    // Under the Western code page only the caption loses the Chinese characters.
    TfmAddComplete form(&owner, 1);
    // The form above is built after the loop, whose last pass left chinese.xml selected, so these
    // are the Chinese texts.
    EXPECT_NE(std::wstring::npos, form.Caption().find(L'?'));
    EXPECT_EQ(std::wstring::npos, form.TntLabel2.Caption().find(L'?'));
    EXPECT_EQ(std::wstring::npos, form.TntButton1.Caption().find(L'?'));
}

TEST(AddDialogs, NoticeClosesOnItsButtonOnEnterAndOnEscape) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    const struct {
        const char* what;
        // Each closer gets the form as an argument, because every pass builds a new one and the
        // handles differ.
        std::function<void(TfmAddComplete&)> post;
    } closers[] = {
        {"button clicked", [](TfmAddComplete& f) { PostClick(f.TntButton1); }},
        {"Enter on the button", [](TfmAddComplete& f) { PostKey(f.TntButton1.Handle(), VK_RETURN); }},
        {"Enter on the window", [](TfmAddComplete& f) { PostKey(f.Handle(), VK_RETURN); }},
        {"Escape", [](TfmAddComplete& f) { PostKey(f.TntButton1.Handle(), VK_ESCAPE); }},
        {"close box", [](TfmAddComplete& f) { ::PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& c : closers) {
        TfmAddComplete form(&owner, 2);
        c.post(form);
        const ModalRun run = RunModal(form);
        EXPECT_FALSE(run.stuck) << c.what << ": the notice did not close";
        EXPECT_FALSE(::IsWindowVisible(form.Handle())) << c.what;
        EXPECT_TRUE(::IsWindowEnabled(owner.Handle())) << c.what;
    }
    // Other keys leave it open.
    TfmAddComplete form(&owner, 2);
    // For letters the virtual key code equals the capital letter's character code, so 'A' can be
    // posted as it is.
    PostKey(form.TntButton1.Handle(), 'A');
    bool stillOpen = false;
    const ModalRun run = RunModal(form, [&] {
        stillOpen = ::IsWindowVisible(form.Handle()) != FALSE;
        // Since the key is expected to leave the notice open, the test has to close it itself for
        // the run to end.
        form.TntButton1.Click();
    });
    EXPECT_FALSE(run.stuck);
    EXPECT_TRUE(stillOpen);
}

}  // namespace
