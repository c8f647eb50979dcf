#include "forms/Menus.h"

#include "forms/Control.h"

#include <algorithm>
#include <map>

namespace forms {

namespace {

std::map<UINT, TMenuItem*>& Commands() {
    static std::map<UINT, TMenuItem*> commands;
    return commands;
}

UINT NextCommand() {
    // Far from IDOK..IDHELP (1..9) that the dialog keys send as commands too.
    constexpr UINT kFirstCommand = 0x2000;
    static UINT next = kFirstCommand;
    return next++;
}

std::wstring KeyName(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::wstring(1, static_cast<wchar_t>(key));
    if (key >= VK_F1 && key <= VK_F12) return L"F" + std::to_wstring(key - VK_F1 + 1);
    switch (key) {
    case VK_DELETE: return L"Del";
    case VK_INSERT: return L"Ins";
    case VK_RETURN: return L"Enter";
    case VK_ESCAPE: return L"Esc";
    default: return L"";
    }
}

}  // namespace

TShortCut MakeShortCut(WORD key, int shift) {
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key > 0xFF) return 0;
    TShortCut sc = key;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

std::wstring ShortCutToText(TShortCut shortCut) {
    if (shortCut == 0) return L"";
    std::wstring text;
    if (shortCut & scShift) text += L"Shift+";
    if (shortCut & scCtrl) text += L"Ctrl+";
    if (shortCut & scAlt) text += L"Alt+";
    return text + KeyName(shortCut & 0xFF);
}

TMenuItem::TMenuItem(TextKind kind) : kind_(kind), command_(NextCommand()) { Commands()[command_] = this; }

TMenuItem::TMenuItem(TextKind kind, HMENU menu) : kind_(kind), command_(NextCommand()), subMenu_(menu), root_(true) {
    Commands()[command_] = this;
}

TMenuItem::~TMenuItem() {
    // Children first leave this menu without being destroyed with it.
    for (TMenuItem* child : items_) {
        if (subMenu_) ::RemoveMenu(subMenu_, child->command_, MF_BYCOMMAND);
        child->parent_ = nullptr;
    }
    items_.clear();
    if (parent_) {
        if (parent_->subMenu_) ::RemoveMenu(parent_->subMenu_, command_, MF_BYCOMMAND);
        auto& siblings = parent_->items_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->Changed();
    }
    if (subMenu_ && ::IsMenu(subMenu_)) ::DestroyMenu(subMenu_);
    Commands().erase(command_);
}

TMenuItem* TMenuItem::FromCommand(UINT command) {
    auto it = Commands().find(command);
    return it == Commands().end() ? nullptr : it->second;
}

TMenuItem* TMenuItem::Root() {
    TMenuItem* item = this;
    while (item->parent_) item = item->parent_;
    return item;
}

void TMenuItem::FillInfo(MENUITEMINFOW& info, std::wstring& text) const {
    info = MENUITEMINFOW{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU;
    info.wID = command_;
    info.hSubMenu = subMenu_;
    info.fState = (enabled_ ? MFS_ENABLED : MFS_DISABLED) | (checked_ ? MFS_CHECKED : MFS_UNCHECKED);
    if (caption_ == L"-") {
        info.fType = MFT_SEPARATOR;
        return;
    }
    info.fMask |= MIIM_STRING;
    info.fType = MFT_STRING | (radio_ ? MFT_RADIOCHECK : 0);
    text = caption_;
    if (shortCut_) text += L"\t" + ShortCutToText(shortCut_);
    info.dwTypeData = &text[0];
    info.cch = static_cast<UINT>(text.size());
}

void TMenuItem::Add(TMenuItem& child) {
    if (child.parent_ == this) return;
    if (!subMenu_) {
        subMenu_ = ::CreatePopupMenu();
        if (parent_) Apply();  // the parent's entry now opens the sub-menu
    }
    child.parent_ = this;
    items_.push_back(&child);
    MENUITEMINFOW info;
    std::wstring text;
    child.FillInfo(info, text);
    ::InsertMenuItemW(subMenu_, static_cast<UINT>(items_.size() - 1), TRUE, &info);
    Changed();
}

void TMenuItem::Apply() {
    if (parent_ && parent_->subMenu_) {
        MENUITEMINFOW info;
        std::wstring text;
        FillInfo(info, text);
        ::SetMenuItemInfoW(parent_->subMenu_, command_, FALSE, &info);
    }
    Changed();
}

void TMenuItem::Changed() {
    if (parent_) Root()->Changed();
}

void TMenuItem::SetCaption(const std::wstring& text) {
    caption_ = AsKind(kind_, text);
    Apply();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    Apply();
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Apply();
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    Apply();
}

void TMenuItem::SetRadioItem(bool radio) {
    radio_ = radio;
    Apply();
}

bool TMenuItem::EnabledChain() const {
    for (const TMenuItem* item = this; item; item = item->parent_)
        if (!item->enabled_) return false;
    return true;
}

void TMenuItem::Click() {
    if (EnabledChain() && OnClick) OnClick();
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    for (TMenuItem* child : items_) {
        if (!child->enabled_) continue;
        if (child->shortCut_ == shortCut) return child;
        if (TMenuItem* found = child->FindShortCut(shortCut)) return found;
    }
    return nullptr;
}

bool TMenuItem::IsShortCut(TShortCut shortCut) {
    TMenuItem* item = FindShortCut(shortCut);
    if (item) item->Click();
    return item != nullptr;
}

// ---------------------------------------------------------------- menus

TMainMenu::TMainMenu() : TMenuItem(TextKind::CodePage, ::CreateMenu()) {}

TMainMenu::~TMainMenu() {
    if (window_ && ::IsWindow(window_) && ::GetMenu(window_) == SubMenu()) ::SetMenu(window_, nullptr);
    window_ = nullptr;
}

void TMainMenu::AttachTo(HWND window) {
    if (window_ && ::IsWindow(window_) && ::GetMenu(window_) == SubMenu()) ::SetMenu(window_, nullptr);
    window_ = window;
    if (window_) ::SetMenu(window_, SubMenu());
}

void TMainMenu::Changed() {
    if (window_) ::DrawMenuBar(window_);
}

TPopupMenu::TPopupMenu() : TMenuItem(TextKind::CodePage, ::CreatePopupMenu()) {}

void TPopupMenu::Popup(int x, int y, HWND owner) {
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenuEx(SubMenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, owner, nullptr));
    if (command == 0) return;
    if (TMenuItem* item = TMenuItem::FromCommand(command)) item->Click();
}

}  // namespace forms

