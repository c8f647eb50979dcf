// Main menus, popup menus and their items, with shortcuts, check marks and
// radio items. Items are objects of the form that shows them; each keeps its
// place in its parent's system menu up to date.
#pragma once

#include "forms/Text.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forms {

// A key with modifiers: the key code plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
using TShortCut = uint16_t;
enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };
constexpr TShortCut ShortCut(WORD key, TShortCut modifiers) { return static_cast<TShortCut>(key | modifiers); }
// The shortcut of a key press with the given shift state (ShiftState bits).
TShortCut MakeShortCut(WORD key, int shift);
// "Ctrl+F" and the like.
std::wstring ShortCutToText(TShortCut shortCut);

class TMenuItem {
public:
    explicit TMenuItem(TextKind kind = TextKind::CodePage);
    virtual ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Appends `child` as this item's last sub-item.
    void Add(TMenuItem& child);
    TMenuItem* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_[i]; }

    // A code-page item keeps its caption through the ANSI code page; "-" is a separator.
    void SetCaption(const std::wstring& text);
    const std::wstring& Caption() const { return caption_; }
    TextKind Kind() const { return kind_; }

    void SetShortCut(TShortCut shortCut);
    TShortCut ShortCut() const { return shortCut_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetChecked(bool checked);
    bool Checked() const { return checked_; }
    // A radio item shows a bullet instead of a check mark.
    void SetRadioItem(bool radio);
    bool RadioItem() const { return radio_; }

    std::function<void()> OnClick;
    // What choosing the item does: its OnClick, unless the item or a menu above it is disabled.
    void Click();
    // Enabled, and so is every menu above it.
    bool EnabledChain() const;

    UINT Command() const { return command_; }
    HMENU SubMenu() const { return subMenu_; }
    static TMenuItem* FromCommand(UINT command);
    // The first item of this sub-tree with the shortcut whose whole chain is enabled.
    TMenuItem* FindShortCut(TShortCut shortCut);
    // Clicks the item FindShortCut finds; false when there is none.
    bool IsShortCut(TShortCut shortCut);

protected:
    // The root item of a menu: its sub-menu handle is the menu itself.
    TMenuItem(TextKind kind, HMENU menu);
    virtual void Changed();

private:
    void Apply();
    void FillInfo(MENUITEMINFOW& info, std::wstring& text) const;
    TMenuItem* Root();

    TextKind kind_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;  // not owned
    std::wstring caption_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true, checked_ = false, radio_ = false;
    UINT command_;
    HMENU subMenu_ = nullptr;
    bool root_ = false;

    friend class TMainMenu;
};

// A menu item whose caption is UTF-16; a TMenuItem like any other.
using TTntMenuItem = TTextKindT<TMenuItem, TextKind::Unicode>;

// A form's menu bar.
class TMainMenu : public TMenuItem {
public:
    TMainMenu();
    ~TMainMenu() override;
    // Shows the menu in a window's menu bar (null detaches it).
    void AttachTo(HWND window);

protected:
    void Changed() override;

private:
    HWND window_ = nullptr;
};

// A context menu, shown by its control on a right click or the menu key.
class TPopupMenu : public TMenuItem {
public:
    TPopupMenu();
    // Shows the menu at a screen point and clicks the chosen item.
    void Popup(int x, int y, HWND owner);
};

}  // namespace forms
