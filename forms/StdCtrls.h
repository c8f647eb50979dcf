// The standard controls: labels, static texts, buttons, check and radio
// buttons, group boxes, edits, memos and drop-down lists. Each comes as a
// code-page control (TLabel, TButton, ...) and as a Unicode control (TTntLabel,
// TTntButton, ...): the same control, differing only in how it keeps its text.
#pragma once

#include "forms/Control.h"

#include <string>
#include <vector>

namespace forms {

// A label without a window of its own, drawn by its parent.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TextKind kind) : TGraphicControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width = 0, int height = 0);

    void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
    TAlignment Alignment() const { return alignment_; }
    // An auto-sized label takes the size of its text whenever text or font change.
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return autoSize_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; Invalidate(); }
    bool Transparent() const { return transparent_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; Invalidate(); }
    // Right-to-left reading order.
    void SetRightToLeft(bool rtl) { rightToLeft_ = rtl; Invalidate(); }

    void Paint(HDC dc) override;

protected:
    void CaptionChanged() override;
    void FontChanged() override;

private:
    void AdjustSize();
    TAlignment alignment_ = TAlignment::Left;
    bool autoSize_ = true, transparent_ = false, wordWrap_ = false, rightToLeft_ = false;
};

class TLabel : public TCustomLabel {
public:
    TLabel() : TCustomLabel(TextKind::CodePage) {}
};
class TTntLabel : public TCustomLabel {
public:
    TTntLabel() : TCustomLabel(TextKind::Unicode) {}
};

// A static text: a label with a window of its own.
class TCustomStaticText : public TWinControl {
public:
    explicit TCustomStaticText(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, TAlignment alignment = TAlignment::Left);
    void SetTransparent(bool transparent) { transparent_ = transparent; Invalidate(); }
    // An auto-sized static text takes the width and height of its text.
    void SetAutoSize(bool autoSize);

protected:
    HBRUSH HandleCtlColor(HDC dc) override;
    void CaptionChanged() override;
    void FontChanged() override;

private:
    void AdjustSize();
    bool transparent_ = false;
    bool autoSize_ = true;
};
class TStaticText : public TCustomStaticText {
public:
    TStaticText() : TCustomStaticText(TextKind::CodePage) {}
};
class TTntStaticText : public TCustomStaticText {
public:
    TTntStaticText() : TCustomStaticText(TextKind::Unicode) {}
};

class TCustomButton : public TWinControl {
public:
    explicit TCustomButton(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);
    // Presses the button as a click would (only when it is enabled).
    void Click();

protected:
    bool HandleCommand(WORD code, WORD id) override;
};
class TButton : public TCustomButton {
public:
    TButton() : TCustomButton(TextKind::CodePage) {}
};
class TTntButton : public TCustomButton {
public:
    TTntButton() : TCustomButton(TextKind::Unicode) {}
};

// Check box and radio button; a radio button does not uncheck its siblings
// by itself: the form's handlers keep a group exclusive.
class TCustomCheck : public TWinControl {
public:
    TCustomCheck(TextKind kind, bool radio) : TWinControl(kind), radio_(radio) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);
    bool Checked() const;
    void SetChecked(bool checked);
    void Click();

protected:
    bool HandleCommand(WORD code, WORD id) override;
    HBRUSH HandleCtlColor(HDC dc) override;

private:
    bool radio_;
};
class TCheckBox : public TCustomCheck {
public:
    TCheckBox() : TCustomCheck(TextKind::CodePage, false) {}
};
class TTntCheckBox : public TCustomCheck {
public:
    TTntCheckBox() : TCustomCheck(TextKind::Unicode, false) {}
};
class TRadioButton : public TCustomCheck {
public:
    TRadioButton() : TCustomCheck(TextKind::CodePage, true) {}
};
class TTntRadioButton : public TCustomCheck {
public:
    TTntRadioButton() : TCustomCheck(TextKind::Unicode, true) {}
};

// A framed group; its children sit inside it.
class TCustomGroupBox : public TWinControl {
public:
    explicit TCustomGroupBox(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH HandleCtlColor(HDC dc) override;
};
class TGroupBox : public TCustomGroupBox {
public:
    TGroupBox() : TCustomGroupBox(TextKind::CodePage) {}
};
class TTntGroupBox : public TCustomGroupBox {
public:
    TTntGroupBox() : TCustomGroupBox(TextKind::Unicode) {}
};

// Single-line edit, or a memo of several lines.
class TCustomEdit : public TWinControl {
public:
    TCustomEdit(TextKind kind, bool multiLine) : TWinControl(kind), multiLine_(multiLine) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, bool readOnly = false);
    // The text as the user left it.
    std::wstring Text() const;
    void SetText(const std::wstring& text) { SetCaption(text); }
    void SetReadOnly(bool readOnly);
    // Memo lines.
    std::vector<std::wstring> Lines() const;
    void SetLines(const std::vector<std::wstring>& lines);

protected:
    HBRUSH HandleCtlColor(HDC dc) override;

private:
    bool multiLine_;
    bool readOnly_ = false;
};
class TEdit : public TCustomEdit {
public:
    TEdit() : TCustomEdit(TextKind::CodePage, false) {}
};
class TTntEdit : public TCustomEdit {
public:
    TTntEdit() : TCustomEdit(TextKind::Unicode, false) {}
};
class TMemo : public TCustomEdit {
public:
    TMemo() : TCustomEdit(TextKind::CodePage, true) {}
};
class TTntMemo : public TCustomEdit {
public:
    TTntMemo() : TCustomEdit(TextKind::Unicode, true) {}
};

// A drop-down list (pick only) or a combo with an edit field.
class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, bool pickOnly = true);
    void AddItem(const std::wstring& text);
    void ClearItems();
    int Count() const;
    std::wstring Item(int index) const;
    // -1 when nothing is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::function<void()> OnChange;

protected:
    bool HandleCommand(WORD code, WORD id) override;
};
class TComboBox : public TCustomComboBox {
public:
    TComboBox() : TCustomComboBox(TextKind::CodePage) {}
};
class TTntComboBox : public TCustomComboBox {
public:
    TTntComboBox() : TCustomComboBox(TextKind::Unicode) {}
};

}  // namespace forms
