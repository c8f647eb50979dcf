// The common controls (version 6): the report list view, the image list,
// the tool bar with its buttons and their band, the status bar, the page
// control with its sheets, and the progress bar.
#pragma once

#include "forms/Control.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace forms {

// ---------------------------------------------------------------- list view

enum class TCustomDrawStage { PrePaint, PostPaint, PreErase, PostErase };

struct ListViewOptions {
    bool gridLines = true;
    bool rowSelect = true;
    bool multiSelect = true;
    bool readOnly = true;
    bool hideSelection = true;
};

// A report-style list view of rows with a caption and sub-items each. It
// only shows rows: what a row stands for is kept by its model, by row number.
class TCustomListView : public TWinControl {
public:
    explicit TCustomListView(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, const ListViewOptions& options = {});

    int AddColumn(const std::wstring& caption, int width, TAlignment alignment = TAlignment::Left);
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    std::wstring ColumnCaption(int column) const;
    void SetColumnCaption(int column, const std::wstring& caption);

    int Count() const;
    // Appends a row; answers its index.
    int AddItem(const std::wstring& caption);
    void DeleteItem(int row);
    void Clear();
    std::wstring ItemCaption(int row) const;
    void SetItemCaption(int row, const std::wstring& caption);
    // Sub-item s is column s + 1.
    std::wstring SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const std::wstring& text);

    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    int SelCount() const;

    // No redraw between BeginUpdate and the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    void Scroll(int dx, int dy);
    // The whole row, in the list's client coordinates.
    RECT ItemRect(int row) const;
    void MakeVisible(int row, bool partialOk);
    int TopItem() const;

    // A row was selected or deselected (by the user or through SetSelected);
    // row -1: every row at once.
    std::function<void(int row, bool selected)> OnSelectItem;
    // A double click; row is the row hit, -1 for none.
    std::function<void(int row)> OnDblClick;
    // Run at the custom-draw stages of the whole list, and of each row
    // (PrePaint and PostPaint); drawing stays default.
    std::function<void(TCustomDrawStage stage)> OnAdvancedCustomDraw;
    std::function<void(int row, TCustomDrawStage stage)> OnCustomDrawItem;

protected:
    bool HandleNotify(NMHDR* header, LRESULT* result) override;

private:
    LRESULT CustomDraw(const NMLVCUSTOMDRAW& draw);
    int updateCount_ = 0;
    std::vector<std::wstring> captions_;  // column captions as the kind keeps them
};

using TListView = TTextKindT<TCustomListView, TextKind::CodePage>;
using TTntListView = TTextKindT<TCustomListView, TextKind::Unicode>;

// --------------------------------------------------------------- image list

// Pictures of one size for a tool bar, with a greyed copy for disabled buttons.
class TImageList {
public:
    TImageList(int width, int height);
    ~TImageList();
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;

    // Adds a 32-bit bitmap with alpha (a resource of `module` or a file); answers its index or -1.
    int AddResource(HMODULE module, int resourceId);
    int AddFile(const std::wstring& path);
    int Count() const;
    HIMAGELIST Handle() const { return list_; }
    HIMAGELIST DisabledHandle() const { return disabled_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int Add(HBITMAP bitmap);
    int width_, height_;
    HIMAGELIST list_, disabled_;
};

// ----------------------------------------------------------------- tool bar

class TToolBar;

class TToolButton {
public:
    TToolButton() = default;
    TToolButton(const TToolButton&) = delete;
    TToolButton& operator=(const TToolButton&) = delete;

    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetHint(const std::wstring& hint) { hint_ = hint; }
    const std::wstring& Hint() const { return hint_; }
    // Presses the button as a click would (only when it is enabled).
    void Click();
    int Command() const { return command_; }
    std::function<void()> OnClick;

private:
    TToolBar* bar_ = nullptr;
    int command_ = 0;
    int imageIndex_ = -1;
    bool enabled_ = true;
    std::wstring hint_;
    friend class TToolBar;
};

class TToolBar : public TWinControl {
public:
    TToolBar() : TWinControl(TextKind::Unicode) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);
    void SetImages(TImageList* images);
    void SetButtonSize(int width, int height);
    void AddButton(TToolButton& button, int imageIndex, bool enabled = true);
    void AddSeparator(int width = 8);
    TToolButton* ButtonByCommand(int command) const;
    RECT ButtonRect(const TToolButton& button) const;

protected:
    bool HandleCommand(WORD code, WORD id) override;

private:
    void UpdateButton(TToolButton& button);
    std::vector<TToolButton*> buttons_;
    TImageList* images_ = nullptr;
    // Button commands are the bar's own, told apart by the bar's window: they may start at 1.
    int nextCommand_ = 1;
    friend class TToolButton;
};

// The band at the top of a form that carries the tool bar.
class TCoolBar : public TWinControl {
public:
    TCoolBar() : TWinControl(TextKind::Unicode) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);

protected:
    bool PaintsItself() const override { return true; }
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// --------------------------------------------------------------- status bar

struct TStatusPanel {
    int width = 50;
    TAlignment alignment = TAlignment::Left;
    std::wstring text;
};

class TCustomStatusBar : public TWinControl {
public:
    explicit TCustomStatusBar(TextKind kind) : TWinControl(kind) {}
    // 19 pixels: the bar's own height for the 8-point dialog font.
    void Create(TWinControl* parent, int height = 19);
    int AddPanel(int width, TAlignment alignment = TAlignment::Left, const std::wstring& text = L"");
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int PanelWidth(int panel) const { return panels_[panel].width; }
    void SetPanelWidth(int panel, int width);
    const std::wstring& PanelText(int panel) const { return panels_[panel].text; }
    void SetPanelText(int panel, const std::wstring& text);

private:
    void ApplyParts();
    void ApplyText(int panel);
    std::vector<TStatusPanel> panels_;
};
using TStatusBar = TTextKindT<TCustomStatusBar, TextKind::CodePage>;
using TTntStatusBar = TTextKindT<TCustomStatusBar, TextKind::Unicode>;

// ------------------------------------------------------------ page control

class TPageControl;

// One page of a page control; a container for its controls.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TextKind kind = TextKind::Unicode) : TWinControl(kind) {}
    void Create(TPageControl* pages, const std::wstring& caption);
    int PageIndex() const { return index_; }

protected:
    bool PaintsItself() const override { return true; }
    void CaptionChanged() override;

private:
    TPageControl* pages_ = nullptr;
    int index_ = -1;
    friend class TPageControl;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TextKind kind = TextKind::Unicode) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);
    int PageCount() const { return static_cast<int>(sheets_.size()); }
    TTabSheet* Page(int i) const { return sheets_[i]; }
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The sheets' area in the page control's client coordinates.
    RECT DisplayRect() const;

protected:
    bool HandleNotify(NMHDR* header, LRESULT* result) override;
    void BoundsChanged() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddSheet(TTabSheet* sheet);
    void PlaceSheets();
    std::vector<TTabSheet*> sheets_;
    friend class TTabSheet;
};

// ------------------------------------------------------------ progress bar

// It shows no text: the two names differ in name only.
class TCustomProgressBar : public TWinControl {
public:
    explicit TCustomProgressBar(TextKind kind) : TWinControl(kind) {}
    void Create(TWinControl* parent, int left, int top, int width, int height, int min = 0, int max = 100);
    int Position() const;
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }

private:
    int min_ = 0, max_ = 100;
};
using TProgressBar = TTextKindT<TCustomProgressBar, TextKind::CodePage>;
using TTntProgressBar = TTextKindT<TCustomProgressBar, TextKind::Unicode>;

}  // namespace forms
