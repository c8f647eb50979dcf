// The form library driven through real windows and their messages.
#include "forms/Forms.h"
#include "forms/tests/dialog_input.h"
#include "forms/tests/dialog_watcher.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <utility>
#include <vector>

using formstest::MakeDrop;
using formstest::TypeFileName;

namespace {

using namespace forms;

// The application object every test's windows live in.
class FormsTest : public ::testing::Test {
protected:
    // The title set here is the caption that later tests expect on the exception box and on the
    // message about too many selected files. Changing it means changing those expectations too.
    FormsTest() { app.Initialize(); app.SetTitle(L"Forms test"); }
    // Static, so that the form classes declared inside test bodies can call it from their
    // constructors, where they have no fixture object at hand. Tests that need another border or
    // position change the returned copy before they build the form.
    static FormDesign Design(int clientWidth = 300, int clientHeight = 200) {
        FormDesign d;
        d.className = L"TFormsTestForm";
        d.clientWidth = clientWidth;
        d.clientHeight = clientHeight;
        d.position = TPosition::DesktopCenter;
        return d;
    }
    // Handles messages until `done` holds or the time runs out.
    template <class Done>
    bool PumpUntil(Done done, unsigned timeoutMs = 5000) {
        // The elapsed time is an unsigned difference, so it stays right when the tick count wraps:
        // a start of 0xFFFFFFF0 and a present count of 0x10 give 32 ms.
        const DWORD start = ::GetTickCount();
        // The condition is asked before the clock. One that holds already returns true without
        // handling a message, and one that came true in the last round still counts even if the
        // time has run out meanwhile.
        while (!done()) {
            if (::GetTickCount() - start > timeoutMs) return false;
            app.ProcessMessages();
            ::Sleep(5);
        }
        return true;
    }
    // A member of the fixture, so it is built before the test body runs and destroyed after it.
    // Forms that are local to a test are therefore gone before the application object is.
    TApplication app;
};

// Reads the text from the window itself, not from the control object, so a test sees what really
// reached the system. A text longer than the buffer is cut short, and a failed call leaves the
// zeroed buffer, which reads as an empty string.
std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[256] = {};
    ::GetWindowTextW(hwnd, buffer, 255);
    return buffer;
}

// Sets one mixed text on pairs of controls and reads it back. The plain kind must have passed it
// through the ANSI code page, while its TTnt twin must return it unchanged. TForm has no twin here
// and behaves like the plain kinds.
TEST_F(FormsTest, CodePageControlsLoseWhatTheAnsiCodePageCannotHoldAndUnicodeControlsKeepIt) {
    const std::wstring text = L"Caf\u00e9 \u4e16\u754c";
    // The accented e exists in code page 1252 and survives. The two Chinese characters do not, and
    // each becomes one question mark, so the length stays at seven. Under another ANSI code page
    // this expected value would no longer hold.
    const std::wstring throughCodePage = L"Caf\u00e9 ??";  // the code page is 1252
    TForm form(nullptr, Design());
    TLabel label;
    TTntLabel tntLabel;
    TButton button;
    TTntButton tntButton;
    TMenuItem item;
    TTntMenuItem tntItem;
    label.Create(&form, 0, 0);
    tntLabel.Create(&form, 0, 20);
    button.Create(&form, 0, 40, 80, 24);
    tntButton.Create(&form, 0, 70, 80, 24);
    TStaticText staticText;
    TTntStaticText tntStaticText;
    TCheckBox check;
    TTntCheckBox tntCheck;
    TRadioButton radio;
    TTntRadioButton tntRadio;
    TGroupBox group;
    TTntGroupBox tntGroup;
    TEdit edit;
    TTntEdit tntEdit;
    TMemo memo;
    TTntMemo tntMemo;
    TComboBox combo;
    TTntComboBox tntCombo;
    TListView listView;
    TTntListView tntListView;
    TStatusBar status;
    TTntStatusBar tntStatus;
    staticText.Create(&form, 100, 0, 80, 16);
    tntStaticText.Create(&form, 100, 20, 80, 16);
    check.Create(&form, 100, 40, 80, 16);
    tntCheck.Create(&form, 100, 60, 80, 16);
    radio.Create(&form, 100, 80, 80, 16);
    tntRadio.Create(&form, 100, 100, 80, 16);
    group.Create(&form, 100, 120, 80, 30);
    tntGroup.Create(&form, 100, 150, 80, 30);
    edit.Create(&form, 200, 0, 80, 20);
    tntEdit.Create(&form, 200, 20, 80, 20);
    memo.Create(&form, 200, 40, 80, 40);
    tntMemo.Create(&form, 200, 80, 80, 40);
    combo.Create(&form, 200, 120, 80, 20);
    tntCombo.Create(&form, 200, 140, 80, 20);
    listView.Create(&form, 0, 100, 90, 40);
    tntListView.Create(&form, 0, 140, 90, 40);
    // The cases below write to row 0 and panel 0, so the list views need a column and an empty
    // row, and the status bars a panel, before the table is run.
    listView.AddColumn(L"c", 50);
    tntListView.AddColumn(L"c", 50);
    listView.AddItem(L"");
    tntListView.AddItem(L"");
    status.Create(&form);
    tntStatus.Create(&form);
    status.AddPanel(50);
    tntStatus.AddPanel(50);
    // The four dialogs only have to be constructible. No case executes them, as that would open a
    // window and wait for an answer.
    TOpenDialog open;
    TTntOpenDialog tntOpen;
    TSaveDialog save;
    TTntSaveDialog tntSave;
    TImage image;
    TTntImage tntImage;
    TProgressBar progress;
    TTntProgressBar tntProgress;
    // Makes a getter for a windowed control. The handle is asked for when the getter runs, after
    // the text was set, and the control is held by reference, so it has to outlive the table.
    const auto windowText = [](TWinControl& c) { return [&c] { return WindowText(c.Handle()); }; };
    // Each row names a control, sets the text, reads it back and says what must come out. Captions
    // of windowed controls are read from the window, to prove that the conversion happened before
    // the system got the text. The edit rows go the other way: the window gets the full Unicode
    // text directly, and the control's own Text() does the losing or keeping.
    const struct {
        const char* what;
        std::function<void()> set;
        std::function<std::wstring()> get;
        std::wstring expected;
    } cases[] = {
        {"TLabel", [&] { label.SetCaption(text); }, [&] { return label.Caption(); }, throughCodePage},
        {"TTntLabel", [&] { tntLabel.SetCaption(text); }, [&] { return tntLabel.Caption(); }, text},
        {"TButton", [&] { button.SetCaption(text); }, [&] { return WindowText(button.Handle()); }, throughCodePage},
        {"TTntButton", [&] { tntButton.SetCaption(text); }, [&] { return WindowText(tntButton.Handle()); }, text},
        {"TMenuItem", [&] { item.SetCaption(text); }, [&] { return item.Caption(); }, throughCodePage},
        {"TTntMenuItem", [&] { tntItem.SetCaption(text); }, [&] { return tntItem.Caption(); }, text},
        {"TForm", [&] { form.SetCaption(text); }, [&] { return WindowText(form.Handle()); }, throughCodePage},
        {"TStaticText", [&] { staticText.SetCaption(text); }, windowText(staticText), throughCodePage},
        {"TTntStaticText", [&] { tntStaticText.SetCaption(text); }, windowText(tntStaticText), text},
        {"TCheckBox", [&] { check.SetCaption(text); }, windowText(check), throughCodePage},
        {"TTntCheckBox", [&] { tntCheck.SetCaption(text); }, windowText(tntCheck), text},
        {"TRadioButton", [&] { radio.SetCaption(text); }, windowText(radio), throughCodePage},
        {"TTntRadioButton", [&] { tntRadio.SetCaption(text); }, windowText(tntRadio), text},
        {"TGroupBox", [&] { group.SetCaption(text); }, windowText(group), throughCodePage},
        {"TTntGroupBox", [&] { tntGroup.SetCaption(text); }, windowText(tntGroup), text},
        {"TEdit", [&] { ::SetWindowTextW(edit.Handle(), text.c_str()); }, [&] { return edit.Text(); }, throughCodePage},
        {"TTntEdit", [&] { ::SetWindowTextW(tntEdit.Handle(), text.c_str()); }, [&] { return tntEdit.Text(); }, text},
        {"TMemo", [&] { memo.SetLines({text}); }, [&] { return memo.Lines().at(0); }, throughCodePage},
        {"TTntMemo", [&] { tntMemo.SetLines({text}); }, [&] { return tntMemo.Lines().at(0); }, text},
        {"TComboBox", [&] { combo.AddItem(text); }, [&] { return combo.Item(0); }, throughCodePage},
        {"TTntComboBox", [&] { tntCombo.AddItem(text); }, [&] { return tntCombo.Item(0); }, text},
        {"TListView", [&] { listView.SetItemCaption(0, text); }, [&] { return listView.ItemCaption(0); },
         throughCodePage},
        {"TTntListView", [&] { tntListView.SetItemCaption(0, text); }, [&] { return tntListView.ItemCaption(0); },
         text},
        {"TStatusBar", [&] { status.SetPanelText(0, text); }, [&] { return status.PanelText(0); }, throughCodePage},
        {"TTntStatusBar", [&] { tntStatus.SetPanelText(0, text); }, [&] { return tntStatus.PanelText(0); }, text},
    };
    // The name of the row is added to a failure, since the line number alone would be the same for
    // all of them.
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.expected, c.get()) << c.what;
    }
    // The kinds without a text of their own to show still carry the kind their name says.
    const struct {
        const char* what;
        TextKind kind, expected;
    } kinds[] = {
        {"TImage", image.Kind(), TextKind::CodePage},          {"TTntImage", tntImage.Kind(), TextKind::Unicode},
        {"TProgressBar", progress.Kind(), TextKind::CodePage}, {"TTntProgressBar", tntProgress.Kind(), TextKind::Unicode},
    };
    for (const auto& k : kinds) EXPECT_EQ(k.expected, k.kind) << k.what;
    // A Unicode menu item is a menu item like any other.
    TMenuItem& asItem = tntItem;
    // Asked through a reference to the base class, so the kind has to come from the object and not
    // from the type it is seen as.
    EXPECT_EQ(TextKind::Unicode, asItem.Kind());
    (void)open, (void)tntOpen, (void)save, (void)tntSave;
}

// Calls IsShortCut directly with a key, a shift state and the window to be treated as focused, so
// no message loop or real focus is needed. It answers true only when an item was clicked, and the
// counters tell which one.
TEST_F(FormsTest, ShortCutsClickEnabledItemsOnlyAndAskTheFocusedControlsPopupMenuFirst) {
    TForm form(nullptr, Design());
    TMainMenu menu;
    TMenuItem file, add, exitItem;
    TPopupMenu popup;
    TMenuItem popAdd;
    TTntListView list;
    list.Create(&form, 0, 0, 200, 100);
    list.SetPopupMenu(&popup);
    menu.Add(file);
    file.Add(add);
    file.Add(exitItem);
    popup.Add(popAdd);
    // Ctrl+F is given to an item of the main menu and to one of the popup menu on purpose. Only
    // the focused window passed in decides between them, so exactly one of the two counters may
    // move for a key press.
    add.SetShortCut(ShortCut('F', scCtrl));
    exitItem.SetShortCut(ShortCut('X', scCtrl));
    popAdd.SetShortCut(ShortCut('F', scCtrl));
    form.SetMenu(&menu);
    int adds = 0, exits = 0, popupAdds = 0;
    add.OnClick = [&] { ++adds; };
    exitItem.OnClick = [&] { ++exits; };
    popAdd.OnClick = [&] { ++popupAdds; };

    // The popup menu of the focused control wins; elsewhere the main menu answers.
    EXPECT_TRUE(form.IsShortCut('F', ssCtrl, list.Handle()));
    EXPECT_EQ(1, popupAdds);
    EXPECT_EQ(0, adds);
    EXPECT_TRUE(form.IsShortCut('F', ssCtrl, form.Handle()));
    EXPECT_EQ(1, adds);
    // The key without Ctrl is no shortcut.
    EXPECT_FALSE(form.IsShortCut('F', 0, form.Handle()));
    // A disabled item, or an item of a disabled menu, is not clicked.
    exitItem.SetEnabled(false);
    EXPECT_FALSE(form.IsShortCut('X', ssCtrl, form.Handle()));
    exitItem.SetEnabled(true);
    // The item itself is enabled again at this point. What stops it is the disabled menu above it,
    // so the check has to look at the parents as well as at the item.
    file.SetEnabled(false);
    EXPECT_FALSE(form.IsShortCut('X', ssCtrl, form.Handle()));
    // Counts both refusals above: a false answer must also mean that no handler ran.
    EXPECT_EQ(0, exits);
    file.SetEnabled(true);
    EXPECT_TRUE(form.IsShortCut('X', ssCtrl, form.Handle()));
    EXPECT_EQ(1, exits);
}

// Sets the properties after the menu is attached to the form, then asks the system menu what it
// holds. This proves that a later change is passed on and not only stored in the item.
TEST_F(FormsTest, MenuItemsShowTheirStateInTheSystemMenu) {
    TForm form(nullptr, Design());
    TMainMenu menu;
    TMenuItem file, radio, check;
    menu.Add(file);
    file.Add(radio);
    file.Add(check);
    form.SetMenu(&menu);
    radio.SetCaption(L"Chinese");
    radio.SetShortCut(ShortCut('L', scCtrl));
    radio.SetRadioItem(true);
    radio.SetChecked(true);
    check.SetEnabled(false);

    MENUITEMINFOW info{};
    wchar_t text[64] = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    // One less than the buffer, which leaves the last zero in place as the end of the string.
    info.cch = 63;
    // FALSE makes the lookup go by command id and not by position, so the test does not depend on
    // the order of the items.
    ASSERT_TRUE(::GetMenuItemInfoW(file.SubMenu(), radio.Command(), FALSE, &info));
    // The caption and the name of the shortcut are joined by a tab, which makes the system show
    // the shortcut in a column of its own.
    EXPECT_EQ(std::wstring(L"Chinese\tCtrl+L"), text);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    info.dwTypeData = text;
    // The call before wrote the length of the text it found into this field, 14 characters here.
    // It has to be set back to the room in the buffer before the structure is used again.
    info.cch = 63;
    ASSERT_TRUE(::GetMenuItemInfoW(file.SubMenu(), check.Command(), FALSE, &info));
    EXPECT_TRUE(info.fState & MFS_DISABLED);
    EXPECT_EQ(menu.SubMenu(), ::GetMenu(form.Handle()));
    // A menu command reaches the item through the form's window.
    int clicks = 0;
    // The message sent next has zero in the high word of wParam and a zero lParam, which is how
    // Windows marks a command that comes from a menu and not from a control or an accelerator.
    radio.OnClick = [&] { ++clicks; };
    ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(radio.Command(), 0), 0);
    EXPECT_EQ(1, clicks);
}

// The caption of a row and its sub-items are counted apart: the caption belongs to the first
// column, and sub-item 0 is the text after it, under "Name". Column indexes do include the
// caption's column, so index 2 is "Title".
TEST_F(FormsTest, ListViewKeepsRowsSubItemsAndSelection) {
    TForm form(nullptr, Design(500, 300));
    TTntListView list;
    list.Create(&form, 0, 0, 480, 280);
    for (const wchar_t* c : {L"No.", L"Name", L"Title"}) list.AddColumn(c, 100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, list.AddItem(std::to_wstring(i)));
        list.SetSubItem(i, 0, L"file" + std::to_wstring(i));
        list.SetSubItem(i, 1, L"\u6807\u9898" + std::to_wstring(i));
    }
    EXPECT_EQ(3, list.Count());
    EXPECT_EQ(L"file1", list.SubItem(1, 0));
    EXPECT_EQ(L"\u6807\u98982", list.SubItem(2, 1));
    EXPECT_EQ(L"2", list.ItemCaption(2));

    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_EQ(2, list.SelCount());
    EXPECT_TRUE(list.Selected(2));
    EXPECT_FALSE(list.Selected(1));

    // Row 0 was one of the two selected rows. Its removal takes the selected count from 2 to 1,
    // and the other selected row moves from index 2 to index 1 and keeps its selection.
    list.DeleteItem(0);
    EXPECT_EQ(2, list.Count());
    // The rows after the deleted one move up with all their sub-items.
    EXPECT_EQ(L"1", list.ItemCaption(0));
    EXPECT_EQ(L"file1", list.SubItem(0, 0));
    EXPECT_EQ(L"\u6807\u98981", list.SubItem(0, 1));
    EXPECT_EQ(L"file2", list.SubItem(1, 0));
    EXPECT_EQ(1, list.SelCount()) << "the selected row that is left";
    EXPECT_TRUE(list.Selected(1));

    list.SetColumnWidth(1, 150);
    EXPECT_EQ(150, list.ColumnWidth(1));
    list.SetColumnCaption(2, L"\u6807\u9898");
    EXPECT_EQ(L"\u6807\u9898", list.ColumnCaption(2));

    // The bottom of a rectangle is exclusive, so for rows without a gap it equals the top of the
    // next one.
    const RECT r0 = list.ItemRect(0), r1 = list.ItemRect(1);
    EXPECT_GT(r0.right - r0.left, 0);
    EXPECT_EQ(r0.bottom, r1.top) << "rows follow each other";
    list.Clear();
    EXPECT_EQ(0, list.Count());
}

// Forces paints with RedrawWindow, which has the window painted before the call returns, so the
// counter can be read at once without running the message loop.
TEST_F(FormsTest, ListViewRunsItsPrePaintHookOnEveryPaintButNotUnderAnUpdateLock) {
    TForm form(nullptr, Design(400, 300));
    TTntListView list;
    list.Create(&form, 0, 0, 380, 280);
    list.AddColumn(L"No.", 60);
    list.AddItem(L"0");
    int prePaints = 0;
    list.OnAdvancedCustomDraw = [&](TCustomDrawStage stage) {
        if (stage == TCustomDrawStage::PrePaint) ++prePaints;
    };
    form.Show();
    ::RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Showing the form may paint the list too, so the exact count is not fixed. The later checks
    // compare with this value and not with a number.
    const int afterPaint = prePaints;
    EXPECT_GE(afterPaint, 1);
    // Two locks are taken so that the first EndUpdate leaves one in place. With a simple on and
    // off flag the redraw after it would run the hook and the next check would fail.
    list.BeginUpdate();
    list.BeginUpdate();
    list.AddItem(L"1");
    list.EndUpdate();  // still locked: the updates nest
    ::RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(afterPaint, prePaints);
    list.EndUpdate();
    ::RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(prePaints, afterPaint);
}

// The child has no border, so its client size is also its window size, and the odd design of 278
// by 68 shows that nothing is rounded or forced to a minimum.
TEST_F(FormsTest, FormsTakeTheirDesignedClientSizeAndCentreOnTheirOwner) {
    TForm owner(nullptr, Design(600, 400));
    FormDesign d = Design(278, 68);
    d.border = TBorderStyle::None;
    d.position = TPosition::OwnerCenter;
    TForm child(&owner, d);
    EXPECT_EQ(278, child.ClientWidth());
    EXPECT_EQ(68, child.ClientHeight());
    // The window must be owned and not a child window: an owned one stays on top of its owner but
    // is placed in screen coordinates, as the centring checks below assume.
    EXPECT_EQ(owner.Handle(), ::GetWindow(child.Handle(), GW_OWNER));
    RECT o, c;
    ::GetWindowRect(owner.Handle(), &o);
    ::GetWindowRect(child.Handle(), &c);
    // Halving drops half a pixel when a sum is odd, so centres that match may still differ by one.
    EXPECT_NEAR((o.left + o.right) / 2, (c.left + c.right) / 2, 1);
    EXPECT_NEAR((o.top + o.bottom) / 2, (c.top + c.bottom) / 2, 1);
}

TEST_F(FormsTest, CanResizeHandlerRefusesOrChangesTheProposedSize) {
    TForm form(nullptr, Design());
    // The handler sees the proposed size before it takes effect and may change it or clear the
    // flag. A width of 500 is refused outright; a width of 350 is raised to 400 while the height
    // of 300 passes as it is.
    form.OnCanResize = [](int& w, int& h, bool& resize) {
        if (w == 500) resize = false;
        if (w < 400) w = 400;
    };
    form.Show();
    RECT before;
    ::GetWindowRect(form.Handle(), &before);
    ::SetWindowPos(form.Handle(), nullptr, before.left + 10, before.top, 500, 300, SWP_NOZORDER);
    RECT after;
    ::GetWindowRect(form.Handle(), &after);
    // The refused call also asked for a place ten pixels to the right. A resize that was refused
    // only in its size would still have moved the window.
    EXPECT_EQ(before.left, after.left) << "a refused resize keeps the place too";
    EXPECT_EQ(before.right - before.left, after.right - after.left);
    ::SetWindowPos(form.Handle(), nullptr, 0, 0, 350, 300, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(400, form.Width());
    EXPECT_EQ(300, form.Height());
}

TEST_F(FormsTest, ShowModalDisablesTheOtherWindowsAndEndsWhenTheFormCloses) {
    TForm owner(nullptr, Design());
    owner.Show();
    TForm dialog(&owner, Design(200, 100));
    // ShowModal does not return until the dialog ends, so something has to close it from within
    // the modal loop. The timer is created before the call and fires while that loop handles
    // messages.
    TTimer closer(50, true);
    bool ownerWasDisabled = false;
    closer.OnTimer = [&] {
        // The disabled state exists only while the dialog is modal, so it is noted here and
        // checked after ShowModal has returned.
        ownerWasDisabled = !::IsWindowEnabled(owner.Handle());
        closer.SetEnabled(false);
        dialog.Close();
    };
    // The dialog was closed without setting a result, and that counts as cancel. Afterwards the
    // owner takes input again, and the dialog is hidden but still has its window.
    EXPECT_EQ(mrCancel, dialog.ShowModal());
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
    EXPECT_FALSE(::IsWindowVisible(dialog.Handle()));
}

TEST_F(FormsTest, ReleaseDestroysTheFormOnceItsMessagesAreHandled) {
    struct Released : TForm {
        Released(TForm* owner, bool* gone) : TForm(owner, Design()), gone(gone) {}
        // The flag is written nowhere else after it is cleared, so it turns true exactly when the
        // object is destroyed and not when its window is merely hidden.
        ~Released() override { *gone = true; }
        bool* gone;
    };
    app.CreateForm<TForm>(nullptr, Design());  // the main form: closing it would end the application
    TForm owner(nullptr, Design());
    // The same steps run for the two ways a form can be held on the heap: owned by another form
    // through Adopt, or by the application through CreateForm.
    const struct {
        const char* holder;
        std::function<Released*(bool* gone)> make;
    } holders[] = {
        {"adopted by its owner form", [&](bool* gone) { return owner.Adopt(std::make_unique<Released>(&owner, gone)); }},
        {"created by the application", [&](bool* gone) { return app.CreateForm<Released>(&owner, gone); }},
    };
    for (const auto& h : holders) {
        bool gone = false;
        // A plain pointer to a form that someone else owns. It must not be used once messages have
        // been pumped, because the form is deleted in that time.
        Released* form = h.make(&gone);
        form->Show();
        // Released from within one of its own messages: closed by its close box, to be freed.
        form->OnClose = [](TCloseAction& action) { action = TCloseAction::Free; };
        ::SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
        // SendMessage has returned by now, so the close was fully handled, and the form must still
        // exist. Its own methods were on the call stack during the message, and deleting it there
        // would have pulled the object away from under them.
        EXPECT_FALSE(gone) << h.holder << ": not before the message loop runs";
        EXPECT_TRUE(PumpUntil([&] { return gone; })) << h.holder;
    }
}

// The form is a local variable, so deleting it would be wrong whoever asked for it. Release
// therefore has to find out whether a form or the application holds the form, and settle for
// hiding it if not.
TEST_F(FormsTest, ReleaseOnlyHidesAFormThatNoFormOrApplicationHolds) {
    TForm form(nullptr, Design());
    TButton closeButton;
    closeButton.Create(&form, 10, 10, 75, 25);
    // Release is called from inside a click of one of the form's own buttons, the usual way a
    // dialog dismisses itself. The effect comes later, through the message loop.
    closeButton.OnClick = [&] { form.Release(); };
    form.Show();
    ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(closeButton.Handle()), BN_CLICKED),
                   reinterpret_cast<LPARAM>(closeButton.Handle()));
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(form.Handle()); }));
    // Still the caller's, whole: its window and controls answer, and it shows again.
    app.ProcessMessages();
    ASSERT_TRUE(::IsWindow(form.Handle()));
    // The map from window to object must still hold this form. If the release had removed it
    // there, messages would no longer find their way to the form.
    EXPECT_EQ(&form, TWinControl::FromHandle(form.Handle()));
    form.SetCaption(L"still here");
    EXPECT_EQ(L"still here", WindowText(form.Handle()));
    form.Show();
    EXPECT_TRUE(::IsWindowVisible(form.Handle()));
    EXPECT_TRUE(::IsWindow(closeButton.Handle()));
}

TEST_F(FormsTest, AnOwnerFormDestroysItsAdoptedFormsWhileItsWindowStillExists) {
    struct Child : TForm {
        Child(TForm* owner, bool* ownerWindowWasThere) : TForm(owner, Design()), seen(ownerWindowWasThere) {}
        // Runs while the owner is itself being destroyed, and uses both the owner object and its
        // window handle. The owner therefore has to destroy its adopted forms before it gives up
        // either.
        ~Child() override { *seen = ::IsWindow(Owner()->Handle()) != FALSE; }
        bool* seen;
    };
    // They start as false, so a child whose destructor never ran fails the test just as one that
    // was destroyed too late.
    bool first = false, second = false;
    {
        TForm owner(nullptr, Design());
        // One child is shown and the other is not, since the order of destruction must not depend
        // on whether a form was ever visible.
        owner.Adopt(std::make_unique<Child>(&owner, &first))->Show();
        owner.Adopt(std::make_unique<Child>(&owner, &second));
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(FormsTest, TheExceptionBoxShowsTheMessageUnderTheApplicationTitle) {
    // Must exist before the box is shown, because ShowException blocks until a button is pressed
    // and only the watcher's thread can press it.
    formstest::DialogWatcher watcher;
    app.ShowException(Exception(u"'abc' is not a valid integer value"));
    // No wait is needed here. The watcher notes a dialog before it presses the button, so once
    // ShowException has returned the entry is there.
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"Forms test", watcher.Seen()[0].caption);
    EXPECT_EQ(L"'abc' is not a valid integer value", watcher.Seen()[0].text);
}

TEST_F(FormsTest, AnExceptionInAnEventHandlerIsShownAndTheLoopGoesOn) {
    TForm form(nullptr, Design());
    TButton button;
    button.Create(&form, 0, 0, 80, 24);
    // Thrown while the form's window procedure handles a command. The exception has to be caught
    // inside the library and turned into a message box, because it must not travel through the
    // system code that called the window procedure.
    button.OnClick = [] { throw EConvertError(u"'x' is not a valid integer value"); };
    formstest::DialogWatcher watcher;
    ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button.Handle()), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button.Handle()));
    // An assertion that stops the test, as the next line reads the first entry and there would be
    // none if no box had appeared.
    ASSERT_TRUE(watcher.WaitFor(1, 5000));
    EXPECT_EQ(L"'x' is not a valid integer value", watcher.Seen()[0].text);
    EXPECT_TRUE(::IsWindow(form.Handle()));
}

TEST_F(FormsTest, ToolButtonsShowPictureAndStateAndClickOnlyWhenEnabled) {
    TForm form(nullptr, Design(400, 120));
    TImageList images(16, 16);
    TToolBar bar;
    bar.Create(&form, 0, 0, 400, 40);
    bar.SetImages(&images);
    TToolButton first, second;
    bar.AddButton(first, 0);
    // The last argument adds the button disabled, which the first query to the toolbar confirms.
    bar.AddButton(second, 1, false);
    int clicks = 0;
    second.OnClick = [&] { ++clicks; };
    // Sends the form the command that the toolbar would send. A disabled button would not send it
    // by itself, so this checks that the library looks at the state too and does not rely on the
    // toolbar.
    const auto click = [&](TToolButton& b) {
        ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(b.Command(), BN_CLICKED),
                       reinterpret_cast<LPARAM>(bar.Handle()));
    };
    EXPECT_FALSE(::SendMessageW(bar.Handle(), TB_ISBUTTONENABLED, second.Command(), 0));
    click(second);
    EXPECT_EQ(0, clicks);
    second.SetEnabled(true);
    EXPECT_TRUE(::SendMessageW(bar.Handle(), TB_ISBUTTONENABLED, second.Command(), 0));
    click(second);
    EXPECT_EQ(1, clicks);
    second.SetImageIndex(9);
    // Only the index kept by the toolbar is compared; whether the image list holds such a picture
    // plays no part.
    EXPECT_EQ(9, ::SendMessageW(bar.Handle(), TB_GETBITMAP, second.Command(), 0));
}

TEST_F(FormsTest, StatusBarPanelsEndWhereTheirWidthsSayAndTheLastReachesTheEnd) {
    TForm form(nullptr, Design(700, 200));
    TTntStatusBar bar;
    bar.Create(&form);
    bar.AddPanel(100, TAlignment::Center);
    bar.AddPanel(360);
    bar.AddPanel(200, TAlignment::Left, L"Recorder:");
    int edges[3] = {};
    ASSERT_EQ(3, ::SendMessageW(bar.Handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
    // The control stores right edges, not widths, so they add up: 100, then 100 + 360 = 460. The
    // last panel is given as -1, which means up to the right border, whatever its own width of 200
    // says.
    EXPECT_EQ(100, edges[0]);
    EXPECT_EQ(460, edges[1]);
    EXPECT_EQ(-1, edges[2]);
    bar.SetPanelText(0, L"\u72b6\u6001");
    EXPECT_EQ(L"\u72b6\u6001", bar.PanelText(0));
    wchar_t shown[64] = {};
    ::SendMessageW(bar.Handle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(shown));
    // The tab is part of the text in the control only. PanelText above returns the text without
    // it, so callers do not see how the alignment is done.
    EXPECT_EQ(std::wstring(L"\t\u72b6\u6001"), shown) << "a leading tab centres the text";
    bar.SetPanelWidth(1, 300);
    ::SendMessageW(bar.Handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    // Changing one width must recompute the edges after it: 100 + 300 = 400.
    EXPECT_EQ(400, edges[1]);
}

TEST_F(FormsTest, GaugeClampsItsProgressToItsRange) {
    TForm form(nullptr, Design());
    TCGauge gauge;
    gauge.Create(&form, 0, 0, 100, 20);
    gauge.SetRange(0, 10000);
    const struct {
        int set, progress, percent;
    } cases[] = {{-5, 0, 0}, {2500, 2500, 25}, {9999, 9999, 99}, {12000, 10000, 100}};
    for (const auto& c : cases) {
        gauge.SetProgress(c.set);
        EXPECT_EQ(c.progress, gauge.Progress()) << c.set;
        EXPECT_EQ(c.percent, gauge.PercentDone()) << c.set;
    }
}

TEST_F(FormsTest, TimerTicksWhileEnabledAndStopsWhenDisabled) {
    TTimer timer(20, true);
    int ticks = 0;
    timer.OnTimer = [&] {
        // The timer is switched off from within its own tick, which is the hardest moment for it.
        if (++ticks == 3) timer.SetEnabled(false);
    };
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    const DWORD stopped = ::GetTickCount();
    // The result is not used, for this only lets time pass while messages are handled. More than
    // 150 ms is over seven periods of 20 ms, so a tick that still came would be counted.
    PumpUntil([&] { return ::GetTickCount() - stopped > 150; });
    EXPECT_EQ(3, ticks);
}

TEST_F(FormsTest, PageControlPutsItsSheetInsideItsTabs) {
    TForm form(nullptr, Design(400, 300));
    TPageControl pages;
    pages.Create(&form, 0, 0, 400, 300);
    TTabSheet sheet;
    sheet.Create(&pages, L"Sheet");
    const RECT area = pages.DisplayRect();
    // The sheet's position is compared with the display area as it stands, so the two must use the
    // same coordinates, those of the page control.
    EXPECT_EQ(area.left, sheet.Left());
    EXPECT_EQ(area.top, sheet.Top());
    EXPECT_GT(area.top, 0) << "the tabs take the top";
    pages.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(pages.DisplayRect().right - pages.DisplayRect().left, sheet.Width()) << "the sheet follows a resize";
}

}  // namespace

namespace {

// A key press that reaches the window through the message loop, with Ctrl
// held or not in this thread's keyboard state (not through the shared input
// queue, which windows of other tests may take).
void PostKey(HWND target, WORD key, bool ctrl) {
    // The whole table is read and written back with only the two Ctrl entries changed, so other
    // keys keep their state. The high bit, 0x80, means that a key is held down.
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    // A posted key message says nothing about Ctrl, so the state has to be set beside it, and it
    // stays set after the call. Handle a posted key before posting another with a different Ctrl
    // state, or the first will be read with the state of the second.
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(state);
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
}

TEST_F(FormsTest, TypedShortCutsAndDialogKeysReachTheirItemsAndButtons) {
    TForm form(nullptr, Design());
    TMainMenu menu;
    TMenuItem file, add;
    menu.Add(file);
    file.Add(add);
    add.SetShortCut(ShortCut('F', scCtrl));
    form.SetMenu(&menu);
    TButton ok, cancel;
    ok.Create(&form, 10, 10, 75, 25);
    cancel.Create(&form, 100, 10, 75, 25);
    form.SetDefaultButton(&ok);
    form.SetCancelButton(&cancel);
    int adds = 0, oks = 0, cancels = 0;
    add.OnClick = [&] { ++adds; };
    ok.OnClick = [&] { ++oks; };
    cancel.OnClick = [&] { ++cancels; };
    form.Show();

    PostKey(ok.Handle(), 'F', true);
    EXPECT_TRUE(PumpUntil([&] { return adds == 1; })) << "Ctrl+F did not click the item";
    // Posted together with Enter, as both need Ctrl up. Messages are taken in order, so once Enter
    // has pressed the button this key was handled too, and the count of item clicks at the end can
    // be relied on.
    PostKey(ok.Handle(), 'F', false);
    PostKey(ok.Handle(), VK_RETURN, false);
    EXPECT_TRUE(PumpUntil([&] { return oks == 1; })) << "Enter did not press the default button";
    PostKey(ok.Handle(), VK_ESCAPE, false);
    EXPECT_TRUE(PumpUntil([&] { return cancels == 1; })) << "Escape did not press the cancel button";
    PostKey(ok.Handle(), VK_SHIFT, false);  // leaves the keyboard state as it found it
    app.ProcessMessages();
    EXPECT_EQ(1, adds) << "F alone is no shortcut";
}

}  // namespace

namespace {

// COM on this thread, as the shell's dialogs need it.
struct ComScope {
    ComScope() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { ::CoUninitialize(); }
};

// A folder of the test's own under the temporary folder; removed with its files.
class TempFolder {
public:
    TempFolder() {
        // Together with the process id this gives a new name to each folder, both within one run
        // and between test processes running at the same time.
        static int count = 0;
        wchar_t base[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, base);
        // GetTempPathW returns a path that ends in a backslash, so none is added before the
        // folder's name.
        path_ = std::wstring(base) + L"forms_test_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                std::to_wstring(count++);
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        // The files go first because RemoveDirectoryW only removes an empty folder. Only files
        // made through Add are known here; anything else put into the folder would keep it on the
        // disk.
        for (const std::wstring& file : files_) ::DeleteFileW(file.c_str());
        ::RemoveDirectoryW(path_.c_str());
    }
    // A copy would delete the same files and folder when it is destroyed, while the other object
    // still uses them.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& Path() const { return path_; }
    // Creates a small file; answers its full path.
    std::wstring Add(const std::wstring& name) {
        const std::wstring full = path_ + L"\\" + name;
        HANDLE file = ::CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // A non-fatal check, as the fatal kind returns without a value and does not compile in a
        // function that has one to return.
        EXPECT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ::WriteFile(file, "BM", 2, &written, nullptr);
        ::CloseHandle(file);
        files_.push_back(full);
        return full;
    }

private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};

TEST_F(FormsTest, ApplicationFormsTakeDroppedFilesAndUserMessagesThroughTheirHooks) {
    struct Seen {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct Hooked : TForm {
        Hooked() : TForm(nullptr, Design()) { AcceptFiles(true); }
        void DropFiles(HDROP drop) override {
            // The index 0xFFFFFFFF asks for the number of files instead of a name. The names are
            // copied before DragFinish frees the memory that the drop handle stands for.
            const UINT n = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                wchar_t name[MAX_PATH] = {};
                ::DragQueryFileW(drop, i, name, MAX_PATH);
                dropped.push_back(name);
            }
            ::DragFinish(drop);
        }
        void UserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
            seen.push_back(Seen{message, wParam, lParam});
            // The result is left alone for other messages, and the sender then gets 0, as the
            // WM_APP + 1 case below shows.
            if (message == WM_USER + 7) result = 42;
        }
        std::vector<std::wstring> dropped;
        std::vector<Seen> seen;
    } form;
    form.Show();

    ::PostMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({L"C:\\a.mp3", L"C:\\\u4e16.wma"})), 0);
    ASSERT_TRUE(PumpUntil([&] { return form.dropped.size() == 2; }));
    EXPECT_EQ(L"C:\\a.mp3", form.dropped[0]);
    EXPECT_EQ(L"C:\\\u4e16.wma", form.dropped[1]);

    // Only what lies above WM_USER reaches the hook; it may replace the answer.
    form.seen.clear();
    EXPECT_EQ(0, ::SendMessageW(form.Handle(), WM_USER, 1, 2));
    EXPECT_EQ(42, ::SendMessageW(form.Handle(), WM_USER + 7, 3, 4));
    EXPECT_EQ(0, ::SendMessageW(form.Handle(), WM_APP + 1, 5, 6));
    // Three messages were sent but only two recorded, because WM_USER itself does not reach the
    // hook: the range begins just above it.
    ASSERT_EQ(2u, form.seen.size());
    EXPECT_EQ(static_cast<UINT>(WM_USER + 7), form.seen[0].message);
    EXPECT_EQ(3u, form.seen[0].wParam);
    EXPECT_EQ(4, form.seen[0].lParam);
    EXPECT_EQ(static_cast<UINT>(WM_APP + 1), form.seen[1].message);

    // The library's own messages pass the hook too, and still do their work.
    form.seen.clear();
    // The form is a local that nobody holds, so releasing it only hides it. The single entry
    // recorded afterwards is the library's own message for the delayed release. It has to do its
    // work even though the hook saw it first and did not act on it.
    form.Release();
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(form.Handle()); }));
    EXPECT_EQ(1u, form.seen.size());
}

TEST_F(FormsTest, ListViewReportsSelectionDoubleClicksTheDeleteKeyAndRowPaints) {
    TForm form(nullptr, Design(400, 300));
    TTntListView list;
    list.Create(&form, 0, 0, 380, 280);
    list.AddColumn(L"No.", 100);
    for (int i = 0; i < 3; ++i) list.AddItem(std::to_wstring(i));
    form.Show();

    std::vector<std::pair<int, bool>> selections;
    // Set after the rows are added and the form is shown, so that only the selection changes made
    // below are recorded.
    list.OnSelectItem = [&](int row, bool selected) { selections.emplace_back(row, selected); };
    list.SetSelected(1, true);
    list.SetSelected(2, true);
    list.SetSelected(2, true);  // no change, no event
    list.SetSelected(1, false);
    // The extra parentheses keep the commas inside the braces from being taken as separate
    // arguments of the macro.
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {1, false}}), selections);

    std::vector<int> doubleClicks;
    list.OnDblClick = [&](int row) { doubleClicks.push_back(row); };
    // Gives the points to click: the middle of row 1, and 40 pixels below the last row, where the
    // list is empty. The second must be reported as row -1 and not dropped.
    const RECT second = list.ItemRect(1), last = list.ItemRect(2);
    ::SendMessageW(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, (second.top + second.bottom) / 2));
    ::SendMessageW(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, (second.top + second.bottom) / 2));
    ::SendMessageW(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, last.bottom + 40));
    ::SendMessageW(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, last.bottom + 40));
    EXPECT_EQ((std::vector<int>{1, -1}), doubleClicks) << "the row hit, then none";

    std::vector<WORD> keys;
    list.OnKeyDown = [&](WORD key, int) { keys.push_back(key); };
    ::PostMessageW(list.Handle(), WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_TRUE(PumpUntil([&] { return !keys.empty(); }));
    EXPECT_EQ((std::vector<WORD>{46}), keys);

    std::vector<std::pair<int, TCustomDrawStage>> rowPaints;
    list.OnCustomDrawItem = [&](int row, TCustomDrawStage stage) { rowPaints.emplace_back(row, stage); };
    ::RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int row = 0; row < 3; ++row) {
        for (TCustomDrawStage stage : {TCustomDrawStage::PrePaint, TCustomDrawStage::PostPaint}) {
            // Searches for each pair instead of comparing whole lists, since a row may be painted
            // more than once and the order between rows is not fixed here.
            EXPECT_NE(rowPaints.end(), std::find(rowPaints.begin(), rowPaints.end(), std::make_pair(row, stage)))
                << "row " << row << " stage " << static_cast<int>(stage);
        }
    }
}

// A page clips its children, so nothing but the group box itself paints its inside.
TEST_F(FormsTest, GroupBoxesOnAPageFillTheirInsideWithTheirParentsColour) {
    TForm form(nullptr, Design(300, 260));
    TPageControl pages;
    TTabSheet sheet;
    TGroupBox group;
    TTntGroupBox tntGroup;
    pages.Create(&form, 0, 0, 300, 260);
    sheet.Create(&pages, L"page");
    group.Create(&sheet, 10, 10, 120, 80);
    tntGroup.Create(&sheet, 140, 10, 120, 80);
    sheet.SetColor(RGB(10, 200, 30));
    form.Show();
    // The element type is spelled out because the two addresses have different types and no common
    // one would be deduced.
    for (TWinControl* box : std::initializer_list<TWinControl*>{&group, &tntGroup}) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // Made to match the screen and not the new memory context, which would give a bitmap with
        // two colours only.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 120, 80);
        ::ReleaseDC(nullptr, screen);
        // The old bitmap is kept to be selected again before the clean-up, as a bitmap cannot be
        // deleted while it is selected into a context.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        // The picture is first filled with black, so a group box that claims to have erased its
        // background but painted nothing fails the colour check.
        RECT all{0, 0, 120, 80};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        EXPECT_NE(0, ::SendMessageW(box->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
        // The middle of the 120 by 80 box, well away from its frame and caption.
        EXPECT_EQ(RGB(10, 200, 30), ::GetPixel(dc, 60, 40));
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
}

TEST_F(FormsTest, GroupedRadioButtonsUncheckTheirGroupAndUngroupedOnesOnlyThemselves) {
    TForm form(nullptr, Design(300, 260));
    TRadioButton a, b, c, d, f;
    TTntRadioButton e;
    TGroupBox box;
    // The order here is the order of the digits in the expected strings below, and it mixes plain
    // and Unicode buttons to show that a group spans both kinds.
    TCustomRadioButton* radios[] = {&a, &b, &c, &d, &e, &f};
    box.Create(&form, 100, 10, 150, 100);
    // The first five are placed on the form in rows 20 pixels apart, at 10, 30, 50, 70 and 90. The
    // sixth goes into the box, again at 10, as 5 % 5 is 0.
    for (int i = 0; i < 6; ++i) radios[i]->Create(i < 5 ? static_cast<TWinControl*>(&form) : &box, 10, 10 + 20 * (i % 5), 80, 20);
    for (TCustomRadioButton* grouped : {radios[0], radios[1], radios[4], radios[5]})
        grouped->SetGroupIndex(1);  // c and d stay ungrouped; f is in another parent
    form.Show();
    const auto click = [](TCustomRadioButton& r) { ::SendMessageW(r.Handle(), BM_CLICK, 0, 0); };
    // The steps build on each other, so their order matters. When a is checked again the state is
    // 001111: only e shares both its parent and its group and is cleared, while c and d have no
    // group and f has another parent, which gives 101101.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* checked;  // a b c d e f
    } steps[] = {
        {"a clicked", [&] { click(a); }, "100000"},
        {"f checked, in another parent", [&] { f.SetChecked(true); }, "100001"},
        {"b's Click()", [&] { b.Click(); }, "010001"},
        {"e checked (a Unicode one of the same group)", [&] { e.SetChecked(true); }, "000011"},
        {"ungrouped c's Click()", [&] { c.Click(); }, "001011"},
        {"ungrouped d clicked", [&] { click(d); }, "001111"},
        {"a checked again", [&] { a.SetChecked(true); }, "101101"},
        {"a unchecked", [&] { a.SetChecked(false); }, "001101"},
    };
    for (const auto& s : steps) {
        s.act();
        std::string state;
        for (TCustomRadioButton* r : radios) state += r->Checked() ? '1' : '0';
        EXPECT_EQ(s.checked, state) << s.step;
    }
}

// Runs the same check over the different ways a click can arrive: key, menu, message and direct
// call. Each must work while enabled and do nothing while disabled, so the state has to be tested
// where the ways meet or in each of them.
TEST_F(FormsTest, DisabledCommandsDoNothingByWhicheverWayTheyArrive) {
    TForm form(nullptr, Design(400, 300));
    TMainMenu menu;
    TMenuItem file, add;
    menu.Add(file);
    file.Add(add);
    add.SetShortCut(ShortCut('F', scCtrl));
    form.SetMenu(&menu);
    TTntListView list;
    list.Create(&form, 0, 150, 200, 100);
    TPopupMenu popup;
    TTntMenuItem popAdd;
    popup.Add(popAdd);
    popAdd.SetCaption(L"Add");
    list.SetPopupMenu(&popup);
    TImageList images(16, 16);
    TToolBar bar;
    bar.Create(&form, 0, 0, 400, 40);
    bar.SetImages(&images);
    TToolButton tool;
    bar.AddButton(tool, 0);
    TButton button;
    TCheckBox check;
    TRadioButton radio;
    button.Create(&form, 10, 50, 75, 25);
    check.Create(&form, 10, 80, 75, 20);
    radio.Create(&form, 10, 100, 75, 20);
    int adds = 0, popupAdds = 0, tools = 0, buttons = 0, checks = 0, radios = 0;
    add.OnClick = [&] { ++adds; };
    popAdd.OnClick = [&] { ++popupAdds; };
    tool.OnClick = [&] { ++tools; };
    button.OnClick = [&] { ++buttons; };
    check.OnClick = [&] { ++checks; };
    radio.OnClick = [&] { ++radios; };
    form.Show();

    const auto command = [&](UINT id) { return MAKEWPARAM(id, 0); };
    // Sends the notice a control gives its parent when clicked. It goes to the form even when the
    // control is disabled, which a real click would not, so the library's own check is what is
    // tested.
    const auto clicked = [&](TWinControl& c) {
        ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(c.Handle()), BN_CLICKED),
                       reinterpret_cast<LPARAM>(c.Handle()));
    };
    // The popup menu as the menu key opens it, its first item chosen by the
    // keyboard (Wine's menu takes Return as the character it makes); a menu
    // still open on the next tick is closed.
    const auto choosePopupItem = [&] {
        // An open popup menu runs a loop of its own, and the WM_CONTEXTMENU sent below does not
        // return until it closes. The keys must therefore come from a timer that ticks inside that
        // loop. The timer dies with this call, so its second tick happens only if the menu is
        // still open.
        TTimer keys(50, true);
        int ticks = 0;
        keys.OnTimer = [&] {
            HWND menuOwner = list.Handle();
            if (++ticks == 1) {
                ::PostMessageW(menuOwner, WM_KEYDOWN, VK_DOWN, 1);
                ::PostMessageW(menuOwner, WM_KEYDOWN, VK_RETURN, 1);
                ::PostMessageW(menuOwner, WM_CHAR, L'\r', 1);
            } else {
                // Reached when the first tick did not close the menu, as with a disabled item.
                // Escape then ends it, so that the test goes on without a click being counted.
                keys.SetEnabled(false);
                ::PostMessageW(menuOwner, WM_KEYDOWN, VK_ESCAPE, 1);
                ::PostMessageW(menuOwner, WM_KEYDOWN, VK_ESCAPE, 1);
            }
        };
        ::SendMessageW(list.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.Handle()), MAKELPARAM(-1, -1));
    };
    // A row gives the switch to turn, the way to click and the counter that must move. In the rows
    // about a disabled menu the switch is the parent item, so the item that is clicked stays
    // enabled itself.
    const struct {
        const char* what;
        std::function<void(bool)> enable;
        std::function<void()> fire;
        int* clicks;
    } paths[] = {
        {"item, shortcut key", [&](bool e) { add.SetEnabled(e); }, [&] { PostKey(form.Handle(), 'F', true); }, &adds},
        {"item of a disabled menu, shortcut key", [&](bool e) { file.SetEnabled(e); },
         [&] { PostKey(form.Handle(), 'F', true); }, &adds},
        {"item, Click()", [&](bool e) { add.SetEnabled(e); }, [&] { add.Click(); }, &adds},
        {"item of a disabled menu, Click()", [&](bool e) { file.SetEnabled(e); }, [&] { add.Click(); }, &adds},
        {"item, posted command", [&](bool e) { add.SetEnabled(e); },
         [&] { ::PostMessageW(form.Handle(), WM_COMMAND, command(add.Command()), 0); }, &adds},
        {"item, sent command", [&](bool e) { add.SetEnabled(e); },
         [&] { ::SendMessageW(form.Handle(), WM_COMMAND, command(add.Command()), 0); }, &adds},
        {"item of a disabled menu, sent command", [&](bool e) { file.SetEnabled(e); },
         [&] { ::SendMessageW(form.Handle(), WM_COMMAND, command(add.Command()), 0); }, &adds},
        {"popup item, popup menu", [&](bool e) { popAdd.SetEnabled(e); }, choosePopupItem, &popupAdds},
        {"popup item, Click()", [&](bool e) { popAdd.SetEnabled(e); }, [&] { popAdd.Click(); }, &popupAdds},
        {"tool button, command", [&](bool e) { tool.SetEnabled(e); },
         [&] {
             ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(tool.Command(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(bar.Handle()));
         },
         &tools},
        {"tool button, Click()", [&](bool e) { tool.SetEnabled(e); }, [&] { tool.Click(); }, &tools},
        {"push button, BN_CLICKED", [&](bool e) { button.SetEnabled(e); }, [&] { clicked(button); }, &buttons},
        {"check box, BN_CLICKED", [&](bool e) { check.SetEnabled(e); }, [&] { clicked(check); }, &checks},
        {"radio button, BN_CLICKED", [&](bool e) { radio.SetEnabled(e); }, [&] { clicked(radio); }, &radios},
    };
    for (const auto& p : paths) {
        // Several rows share a counter, so each compares with the value it starts from. The first
        // row takes adds from 0 to 1 and must leave it there when disabled; the second starts from
        // 1.
        const int before = *p.clicks;
        p.enable(true);
        p.fire();
        EXPECT_TRUE(PumpUntil([&] { return *p.clicks == before + 1; }, 3000)) << p.what << ": enabled, not run";
        p.enable(false);
        p.fire();
        // Waits a fixed 100 ms, as there is no event to wait for when nothing should happen.
        // Posted keys and commands need this time to be handled before the counter is read.
        PumpUntil([] { return false; }, 100);
        EXPECT_EQ(before + 1, *p.clicks) << p.what << ": run while disabled";
        // Rows that use the same item turn different switches. An item left disabled here would
        // make a later row fail in its enabled half.
        p.enable(true);
    }
    // The disabled click left the check box as the enabled one made it.
    EXPECT_TRUE(check.Checked());
    PostKey(form.Handle(), VK_SHIFT, false);  // leaves the keyboard state as it found it
    app.ProcessMessages();
}

TEST_F(FormsTest, TheFolderBrowserAnswersFalseOnCancelAndNeverAnEmptyPath) {
    // Declared first and therefore destroyed last, after the form and its window.
    ComScope com;
    TForm form(nullptr, Design());
    form.Show();
    const std::wstring kept = L"C:\\kept";
    std::wstring path = kept;
    {
        // The block ends this watcher, and its thread is joined, before the next one starts. Two
        // at once would both find the same dialog and press different buttons.
        formstest::DialogWatcher cancel(IDCANCEL);
        EXPECT_FALSE(BrowseForFolder(form.Handle(), L"Choose a folder", path));
        EXPECT_EQ(1u, cancel.Seen().size()) << "the browser was shown and cancelled";
    }
    EXPECT_EQ(kept, path);
    {
        formstest::DialogWatcher ok(IDOK);
        const bool chosen = BrowseForFolder(form.Handle(), L"Choose a folder", path);
        EXPECT_EQ(1u, ok.Seen().size());
        // Either answer is accepted for OK, but each has its rule: true comes with the path of an
        // existing folder, and false leaves the caller's path as it was.
        if (chosen) {
            EXPECT_FALSE(path.empty());
            const DWORD attributes = ::GetFileAttributesW(path.c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << path.size();
        } else {
            EXPECT_EQ(kept, path);
        }
    }
}

TEST_F(FormsTest, TheUnicodeOpenDialogAnswersAUnicodePathAndTheCodePageOneLosesWhatTheCodePageCannotHold) {
    TempFolder folder;
    const std::wstring name = L"\u4e16\u754c \u56fe\u7247.bmp";
    const std::wstring full = folder.Add(name);
    TForm form(nullptr, Design());
    form.Show();
    const auto pick = [&](TFileDialog& dialog) {
        dialog.filter = L"Pictures (*.bmp)|*.bmp";
        dialog.initialDir = folder.Path();
        // The watcher types the name on its own thread before it presses OK, while Execute blocks
        // this one. The file exists in the initial folder, so the bare name is enough.
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, TypeFileName(name));
        EXPECT_TRUE(dialog.Execute(form.Handle()));
        return dialog.FileName();
    };
    TTntOpenDialog unicode;
    EXPECT_EQ(full, pick(unicode));
    TOpenDialog codePage;
    // The two characters on each side of the space turn into two question marks, while the folder
    // part is kept. Execute still reports success, so a caller of the plain dialog gets a path
    // that names no such file.
    EXPECT_EQ(folder.Path() + L"\\?? ??.bmp", pick(codePage)) << "through the code page 1252";
}

TEST_F(FormsTest, AMultiSelectionTooLongForTheBufferIsReportedAndNotTakenForACancel) {
    TempFolder folder;
    // Each name is 64 characters long with its ending, so even one of them, with its folder in
    // front and a zero at the end, cannot fit a buffer of 64.
    const std::wstring first = std::wstring(60, L'a') + L".bmp", second = std::wstring(60, L'b') + L".bmp";
    folder.Add(first);
    folder.Add(second);
    // The quotes are how the dialog tells several names in its one edit field apart.
    const std::wstring typed = L"\"" + first + L"\" \"" + second + L"\"";
    TForm form(nullptr, Design());
    form.Show();
    const auto dialogFor = [&](DWORD bufferChars) {
        auto dialog = std::make_unique<TTntOpenDialog>();
        dialog->multiSelect = true;
        dialog->initialDir = folder.Path();
        dialog->bufferChars = bufferChars;
        return dialog;
    };
    {
        // Zero leaves the choice of the buffer's size to the dialog class.
        auto dialog = dialogFor(0);
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, TypeFileName(typed));
        ASSERT_TRUE(dialog->Execute(form.Handle())) << "both names fit the default buffer";
        EXPECT_EQ((std::vector<std::wstring>{folder.Path() + L"\\" + first, folder.Path() + L"\\" + second}),
                  dialog->Files());
        EXPECT_FALSE(dialog->BufferTooSmall());
    }
    {
        // Wine 8 writes a list of several names whole, whatever the buffer's
        // size, and reports success; one name that does not fit it reports.
        auto dialog = dialogFor(64);
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, TypeFileName(first));
        EXPECT_FALSE(dialog->Execute(form.Handle()));
        EXPECT_TRUE(dialog->BufferTooSmall());
        // Two entries are expected in the order they appeared: the file dialog at index 0 and the
        // message box at index 1. The watcher answers both with OK, and its typing step runs for
        // the message box as well.
        ASSERT_TRUE(watcher.WaitFor(2, 5000)) << "the open dialog, then the message";
        EXPECT_EQ(L"Forms test", watcher.Seen()[1].caption);
        EXPECT_EQ(L"Too many files were selected at once. Choose fewer files and try again.", watcher.Seen()[1].text);
    }
    {
        // The same small buffer as before, but nothing is chosen. The flag must follow what went
        // wrong and not the buffer's size, and the single dialog seen shows that no message
        // followed.
        auto dialog = dialogFor(64);
        formstest::DialogWatcher watcher(IDCANCEL);
        EXPECT_FALSE(dialog->Execute(form.Handle()));
        EXPECT_FALSE(dialog->BufferTooSmall()) << "a cancel is only a cancel";
        EXPECT_EQ(1u, watcher.Seen().size());
    }
}

}  // namespace
