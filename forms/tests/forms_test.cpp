// The form library driven through real windows and their messages.
#include "forms/Forms.h"
#include "forms/tests/dialog_watcher.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

namespace {

using namespace forms;

// The application object every test's windows live in.
class FormsTest : public ::testing::Test {
protected:
    FormsTest() { app.Initialize(); app.SetTitle(L"Forms test"); }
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
        const DWORD start = ::GetTickCount();
        while (!done()) {
            if (::GetTickCount() - start > timeoutMs) return false;
            app.ProcessMessages();
            ::Sleep(5);
        }
        return true;
    }
    TApplication app;
};

std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[256] = {};
    ::GetWindowTextW(hwnd, buffer, 255);
    return buffer;
}

TEST_F(FormsTest, CodePageControlsLoseWhatTheAnsiCodePageCannotHoldAndUnicodeControlsKeepIt) {
    const std::wstring text = L"Caf\u00e9 \u4e16\u754c";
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
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.expected, c.get()) << c.what;
    }
}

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
    file.SetEnabled(false);
    EXPECT_FALSE(form.IsShortCut('X', ssCtrl, form.Handle()));
    EXPECT_EQ(0, exits);
    file.SetEnabled(true);
    EXPECT_TRUE(form.IsShortCut('X', ssCtrl, form.Handle()));
    EXPECT_EQ(1, exits);
}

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
    info.cch = 63;
    ASSERT_TRUE(::GetMenuItemInfoW(file.SubMenu(), radio.Command(), FALSE, &info));
    EXPECT_EQ(std::wstring(L"Chinese\tCtrl+L"), text);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    info.dwTypeData = text;
    info.cch = 63;
    ASSERT_TRUE(::GetMenuItemInfoW(file.SubMenu(), check.Command(), FALSE, &info));
    EXPECT_TRUE(info.fState & MFS_DISABLED);
    EXPECT_EQ(menu.SubMenu(), ::GetMenu(form.Handle()));
    // A menu command reaches the item through the form's window.
    int clicks = 0;
    radio.OnClick = [&] { ++clicks; };
    ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(radio.Command(), 0), 0);
    EXPECT_EQ(1, clicks);
}

TEST_F(FormsTest, ListViewKeepsRowsSubItemsDataAndSelection) {
    TForm form(nullptr, Design(500, 300));
    TTntListView list;
    list.Create(&form, 0, 0, 480, 280);
    for (const wchar_t* c : {L"No.", L"Name", L"Title"}) list.AddColumn(c, 100);
    int data[3] = {};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, list.AddItem(std::to_wstring(i)));
        list.SetSubItem(i, 0, L"file" + std::to_wstring(i));
        list.SetSubItem(i, 1, L"\u6807\u9898");
        list.SetData(i, &data[i]);
    }
    EXPECT_EQ(3, list.Count());
    EXPECT_EQ(L"file1", list.SubItem(1, 0));
    EXPECT_EQ(L"\u6807\u9898", list.SubItem(2, 1));
    EXPECT_EQ(L"2", list.ItemCaption(2));
    EXPECT_EQ(&data[2], list.Data(2));

    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_EQ(2, list.SelCount());
    EXPECT_TRUE(list.Selected(2));
    EXPECT_FALSE(list.Selected(1));

    list.DeleteItem(0);
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(&data[1], list.Data(0));
    EXPECT_EQ(1, list.SelCount()) << "the selected row that is left";

    list.SetColumnWidth(1, 150);
    EXPECT_EQ(150, list.ColumnWidth(1));
    list.SetColumnCaption(2, L"\u6807\u9898");
    EXPECT_EQ(L"\u6807\u9898", list.ColumnCaption(2));

    const RECT r0 = list.ItemRect(0), r1 = list.ItemRect(1);
    EXPECT_GT(r0.right - r0.left, 0);
    EXPECT_EQ(r0.bottom, r1.top) << "rows follow each other";
    list.Clear();
    EXPECT_EQ(0, list.Count());
}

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
    const int afterPaint = prePaints;
    EXPECT_GE(afterPaint, 1);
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

TEST_F(FormsTest, FormsTakeTheirDesignedClientSizeAndCentreOnTheirOwner) {
    TForm owner(nullptr, Design(600, 400));
    FormDesign d = Design(278, 68);
    d.border = TBorderStyle::None;
    d.position = TPosition::OwnerCenter;
    TForm child(&owner, d);
    EXPECT_EQ(278, child.ClientWidth());
    EXPECT_EQ(68, child.ClientHeight());
    EXPECT_EQ(owner.Handle(), ::GetWindow(child.Handle(), GW_OWNER));
    RECT o, c;
    ::GetWindowRect(owner.Handle(), &o);
    ::GetWindowRect(child.Handle(), &c);
    EXPECT_NEAR((o.left + o.right) / 2, (c.left + c.right) / 2, 1);
    EXPECT_NEAR((o.top + o.bottom) / 2, (c.top + c.bottom) / 2, 1);
}

TEST_F(FormsTest, CanResizeHandlerRefusesOrChangesTheProposedSize) {
    TForm form(nullptr, Design());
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
    TTimer closer(50, true);
    bool ownerWasDisabled = false;
    closer.OnTimer = [&] {
        ownerWasDisabled = !::IsWindowEnabled(owner.Handle());
        closer.SetEnabled(false);
        dialog.Close();
    };
    EXPECT_EQ(mrCancel, dialog.ShowModal());
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
    EXPECT_FALSE(::IsWindowVisible(dialog.Handle()));
}

TEST_F(FormsTest, ReleaseDestroysTheFormOnceItsMessagesAreHandled) {
    struct Released : TForm {
        explicit Released(bool* gone) : TForm(nullptr, Design()), gone(gone) {}
        ~Released() override { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    auto* form = new Released(&gone);
    form->Release();
    EXPECT_FALSE(gone) << "not before the message loop runs";
    EXPECT_TRUE(PumpUntil([&] { return gone; }));
}

TEST_F(FormsTest, TheExceptionBoxShowsTheMessageUnderTheApplicationTitle) {
    formstest::DialogWatcher watcher;
    app.ShowException(Exception(u"'abc' is not a valid integer value"));
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"Forms test", watcher.Seen()[0].caption);
    EXPECT_EQ(L"'abc' is not a valid integer value", watcher.Seen()[0].text);
}

TEST_F(FormsTest, AnExceptionInAnEventHandlerIsShownAndTheLoopGoesOn) {
    TForm form(nullptr, Design());
    TButton button;
    button.Create(&form, 0, 0, 80, 24);
    button.OnClick = [] { throw EConvertError(u"'x' is not a valid integer value"); };
    formstest::DialogWatcher watcher;
    ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button.Handle()), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button.Handle()));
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
    bar.AddButton(second, 1, false);
    int clicks = 0;
    second.OnClick = [&] { ++clicks; };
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
    EXPECT_EQ(100, edges[0]);
    EXPECT_EQ(460, edges[1]);
    EXPECT_EQ(-1, edges[2]);
    bar.SetPanelText(0, L"\u72b6\u6001");
    EXPECT_EQ(L"\u72b6\u6001", bar.PanelText(0));
    wchar_t shown[64] = {};
    ::SendMessageW(bar.Handle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::wstring(L"\t\u72b6\u6001"), shown) << "a leading tab centres the text";
    bar.SetPanelWidth(1, 300);
    ::SendMessageW(bar.Handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges));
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
        if (++ticks == 3) timer.SetEnabled(false);
    };
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    const DWORD stopped = ::GetTickCount();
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
    BYTE state[256] = {};
    ::GetKeyboardState(state);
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
