#include "forms/StdCtrls.h"

#include <commctrl.h>

namespace forms {

// ------------------------------------------------------------------ labels

void TCustomLabel::Create(TWinControl* parent, int left, int top, int width, int height) {
    Place(parent, left, top, width, height);
    if (autoSize_) AdjustSize();
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) AdjustSize();
}

void TCustomLabel::AdjustSize() {
    if (!font_) return;
    const SIZE s = MeasureText(FontHandle(), caption_, wordWrap_ ? Width() : 0);
    Invalidate();
    bounds_.right = bounds_.left + s.cx;
    bounds_.bottom = bounds_.top + s.cy;
    Invalidate();
}

void TCustomLabel::CaptionChanged() {
    if (autoSize_) AdjustSize();
    Invalidate();
}

void TCustomLabel::FontChanged() {
    if (autoSize_) AdjustSize();
    Invalidate();
}

void TCustomLabel::Paint(HDC dc) {
    RECT r = bounds_;
    if (!transparent_ && parent_) {
        Brush brush(::CreateSolidBrush(parent_->Color()));
        ::FillRect(dc, &r, brush.Get());
    }
    SelectGuard font(dc, FontHandle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, enabled_ ? fontSpec_.color : ::GetSysColor(COLOR_GRAYTEXT));
    UINT flags = wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
    flags |= alignment_ == TAlignment::Right ? DT_RIGHT : alignment_ == TAlignment::Center ? DT_CENTER : DT_LEFT;
    if (rightToLeft_) flags |= DT_RTLREADING;
    ::DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r, flags);
}

void TCustomStaticText::Create(TWinControl* parent, int left, int top, int width, int height, TAlignment alignment) {
    DWORD style = SS_NOTIFY | (alignment == TAlignment::Right ? SS_RIGHT : alignment == TAlignment::Center ? SS_CENTER : SS_LEFT);
    CreateHandle(parent, nullptr, L"STATIC", style, 0, left, top, width, height);
}

HBRUSH TCustomStaticText::HandleCtlColor(HDC dc) {
    ::SetTextColor(dc, fontSpec_.color);
    if (!transparent_) return nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void TCustomStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TCustomStaticText::AdjustSize() {
    if (!autoSize_ || !hwnd_) return;
    const SIZE s = MeasureText(FontHandle(), caption_);
    SetBounds(Left(), Top(), s.cx + 2, s.cy);
}

void TCustomStaticText::FontChanged() {
    TWinControl::FontChanged();
    AdjustSize();
}

void TCustomStaticText::CaptionChanged() {
    TWinControl::CaptionChanged();
    AdjustSize();
    // A transparent text leaves its old pixels behind unless the parent repaints.
    if (transparent_ && parent_ && parent_->Handle()) ::InvalidateRect(parent_->Handle(), &bounds_, TRUE);
}

// ----------------------------------------------------------------- buttons

void TCustomButton::Create(TWinControl* parent, int left, int top, int width, int height) {
    CreateHandle(parent, nullptr, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, left, top, width, height);
}

void TCustomButton::Click() {
    if (enabled_ && OnClick) OnClick();
}

bool TCustomButton::HandleCommand(WORD code, WORD) {
    if (code != BN_CLICKED) return false;
    Click();
    return true;
}

void TCustomCheck::Create(TWinControl* parent, int left, int top, int width, int height) {
    CreateHandle(parent, nullptr, L"BUTTON", buttonStyle_ | WS_TABSTOP, 0, left, top, width, height);
}

bool TCustomCheck::Checked() const {
    return hwnd_ && ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCustomCheck::SetChecked(bool checked) {
    if (hwnd_) ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCustomCheck::Click() {
    if (!enabled_) return;
    Toggle();
    if (OnClick) OnClick();
}

bool TCustomCheck::HandleCommand(WORD code, WORD) {
    if (code != BN_CLICKED) return false;
    Click();
    return true;
}

HBRUSH TCustomCheck::HandleCtlColor(HDC dc) {
    if (!parent_) return nullptr;
    ::SetBkColor(dc, parent_->Color());
    static Brush face;  // parent colours are the button face in every form here
    if (!face) face.Reset(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    return face.Get();
}

void TCustomRadioButton::SetChecked(bool checked) {
    TCustomCheck::SetChecked(checked);
    if (!checked || groupIndex_ == 0 || !parent_) return;
    for (TControl* sibling : parent_->Controls()) {
        auto* radio = dynamic_cast<TCustomRadioButton*>(sibling);
        if (radio && radio != this && radio->groupIndex_ == groupIndex_) radio->TCustomCheck::SetChecked(false);
    }
}

void TCustomGroupBox::Create(TWinControl* parent, int left, int top, int width, int height) {
    CreateHandle(parent, nullptr, L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                 height);
}

LRESULT TCustomGroupBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system's group box leaves its inside to the window beneath it; as
    // the parent of its buttons, which clip it away, it fills it itself.
    if (message == WM_ERASEBKGND) {
        const RECT area = ClientRect();
        Brush brush(::CreateSolidBrush(parent_ ? parent_->Color() : color_));
        ::FillRect(reinterpret_cast<HDC>(wParam), &area, brush.Get());
        return 1;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

HBRUSH TCustomGroupBox::HandleCtlColor(HDC dc) { return nullptr; }

// ------------------------------------------------------------------- edits

void TCustomEdit::Create(TWinControl* parent, int left, int top, int width, int height, bool readOnly) {
    DWORD style = WS_TABSTOP | editStyle_;
    if (readOnly) style |= ES_READONLY;
    readOnly_ = readOnly;
    CreateHandle(parent, nullptr, L"EDIT", style, WS_EX_CLIENTEDGE, left, top, width, height);
}

std::wstring TCustomEdit::Text() const {
    if (!hwnd_) return caption_;
    const int n = ::GetWindowTextLengthW(hwnd_);
    std::wstring text(n + 1, L'\0');
    ::GetWindowTextW(hwnd_, &text[0], n + 1);
    text.resize(n);
    return AsKind(kind_, text);
}

void TCustomEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (hwnd_) ::SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0);
}

std::vector<std::wstring> TCustomMemo::Lines() const {
    std::vector<std::wstring> lines;
    const std::wstring text = Text();
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 2;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void TCustomMemo::SetLines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) text += line + L"\r\n";
    SetCaption(text);
}

HBRUSH TCustomEdit::HandleCtlColor(HDC dc) { return nullptr; }

// ------------------------------------------------------------------ combos

void TCustomComboBox::Create(TWinControl* parent, int left, int top, int width, int height, bool pickOnly) {
    // The height is the closed height; the window's height is what the
    // dropped list may take below it (about a dozen rows).
    constexpr int kDropDownHeight = 200;
    CreateHandle(parent, nullptr, L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | (pickOnly ? CBS_DROPDOWNLIST : CBS_DROPDOWN), 0,
                 left, top, width, height + kDropDownHeight);
    bounds_.bottom = bounds_.top + height;
}

void TCustomComboBox::AddItem(const std::wstring& text) {
    ::SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsKind(kind_, text).c_str()));
}

void TCustomComboBox::ClearItems() { ::SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0); }

int TCustomComboBox::Count() const { return static_cast<int>(::SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

std::wstring TCustomComboBox::Item(int index) const {
    const LRESULT n = ::SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
    if (n == CB_ERR) return L"";
    std::wstring text(n + 1, L'\0');
    ::SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n);
    return text;
}

int TCustomComboBox::ItemIndex() const { return static_cast<int>(::SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

void TCustomComboBox::SetItemIndex(int index) { ::SendMessageW(hwnd_, CB_SETCURSEL, index, 0); }

bool TCustomComboBox::HandleCommand(WORD code, WORD) {
    if (code != CBN_SELCHANGE) return false;
    if (OnChange) OnChange();
    return true;
}

}  // namespace forms
