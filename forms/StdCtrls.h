// The standard controls: labels, static texts, buttons, check and radio
// buttons, group boxes, edits, memos and drop-down lists. Each is written
// once (TCustomLabel, ...) and named as a code-page control (TLabel, TButton,
// ...) and as a Unicode control (TTntLabel, TTntButton, ...), which differ
// only in how they keep their text.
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

using TLabel = TTextKindT<TCustomLabel, TextKind::CodePage>;
using TTntLabel = TTextKindT<TCustomLabel, TextKind::Unicode>;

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
using TStaticText = TTextKindT<TCustomStaticText, TextKind::CodePage>;
using TTntStaticText = TTextKindT<TCustomStaticText, TextKind::Unicode>;

class TCustomButton : public TWinControl {
public:
    explicit TCustomButton(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);
    // Presses the button as a click would (only when it is enabled).
    void Click();

protected:
    // A click that arrives while the button is disabled does nothing.
    bool HandleCommand(WORD code, WORD id) override;
};
using TButton = TTextKindT<TCustomButton, TextKind::CodePage>;
using TTntButton = TTextKindT<TCustomButton, TextKind::Unicode>;

// What check boxes and radio buttons share: a check state that a click
// changes, and nothing at all while disabled.
class TCustomCheck : public TWinControl {
public:
    void Create(TWinControl* parent, int left, int top, int width, int height);
    bool Checked() const;
    virtual void SetChecked(bool checked);
    // Clicks the control as the user would (only when it is enabled).
    void Click();

protected:
    TCustomCheck(TextKind kind, DWORD buttonStyle) : TWinControl(kind), buttonStyle_(buttonStyle) {}
    // What a click does to the check state.
    virtual void Toggle() = 0;
    bool HandleCommand(WORD code, WORD id) override;
    HBRUSH HandleCtlColor(HDC dc) override;

private:
    DWORD buttonStyle_;
};

class TCustomCheckBox : public TCustomCheck {
public:
    // The system does not toggle the box: a click toggles it here, as Click() does.
    explicit TCustomCheckBox(TextKind kind) : TCustomCheck(kind, BS_CHECKBOX) {}

protected:
    void Toggle() override { SetChecked(!Checked()); }
};
using TCheckBox = TTextKindT<TCustomCheckBox, TextKind::CodePage>;
using TTntCheckBox = TTextKindT<TCustomCheckBox, TextKind::Unicode>;

// A radio button; a click checks it. Ungrouped (group index 0, the default)
// it changes only itself and the form's handlers keep a set exclusive;
// grouped, checking it unchecks the radio buttons of the same parent with
// the same group index.
class TCustomRadioButton : public TCustomCheck {
public:
    explicit TCustomRadioButton(TextKind kind) : TCustomCheck(kind, BS_RADIOBUTTON) {}
    void SetGroupIndex(int index) { groupIndex_ = index; }
    int GroupIndex() const { return groupIndex_; }
    void SetChecked(bool checked) override;

protected:
    void Toggle() override { SetChecked(true); }

private:
    int groupIndex_ = 0;
};
using TRadioButton = TTextKindT<TCustomRadioButton, TextKind::CodePage>;
using TTntRadioButton = TTextKindT<TCustomRadioButton, TextKind::Unicode>;

// A framed group; its children sit inside it. It fills its own background in
// its parent's colour: the system's group box leaves its inside unpainted, and
// a parent that clips its children (a page of a page control) never paints there.
class TCustomGroupBox : public TWinControl {
public:
    explicit TCustomGroupBox(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);

protected:
    HBRUSH HandleCtlColor(HDC dc) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
using TGroupBox = TTextKindT<TCustomGroupBox, TextKind::CodePage>;
using TTntGroupBox = TTextKindT<TCustomGroupBox, TextKind::Unicode>;

// A single-line edit.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TextKind kind) : TCustomEdit(kind, ES_AUTOHSCROLL) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, bool readOnly = false);
    // The text as the user left it.
    std::wstring Text() const;
    void SetText(const std::wstring& text) { SetCaption(text); }
    void SetReadOnly(bool readOnly);

protected:
    TCustomEdit(TextKind kind, DWORD editStyle) : TWinControl(kind), editStyle_(editStyle) {}
    HBRUSH HandleCtlColor(HDC dc) override;

private:
    DWORD editStyle_;
    bool readOnly_ = false;
};
using TEdit = TTextKindT<TCustomEdit, TextKind::CodePage>;
using TTntEdit = TTextKindT<TCustomEdit, TextKind::Unicode>;

// An edit of several lines; Enter starts a new line.
class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TextKind kind)
        : TCustomEdit(kind, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL) {}
    std::vector<std::wstring> Lines() const;
    void SetLines(const std::vector<std::wstring>& lines);
};
using TMemo = TTextKindT<TCustomMemo, TextKind::CodePage>;
using TTntMemo = TTextKindT<TCustomMemo, TextKind::Unicode>;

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
using TComboBox = TTextKindT<TCustomComboBox, TextKind::CodePage>;
using TTntComboBox = TTextKindT<TCustomComboBox, TextKind::Unicode>;

}  // namespace forms
