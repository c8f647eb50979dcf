/*
 * Wraps the Windows common controls (list view, image list, tool bar, status bar, tab control,
 * progress bar) in classes that turn calls into control messages and notifications into handler
 * calls. Create must come first, since the other methods send to the window it makes. Texts pass
 * through AsKind before they reach a control. Some state is kept on both sides, such as panel
 * texts, button states and tab indices, and the methods here update the two together.
 */
#include "forms/ComCtrls.h"

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// The longest column caption and cell text read back; longer ones come back cut.
constexpr int kCaptionChars = 512;
constexpr int kCellChars = 1024;
// An image list starts with room for a tool bar's pictures and grows by a few.
constexpr int kImagesInitial = 12, kImagesGrowBy = 4;

// An alignment other than Right or Center falls back to left.
int ColumnFormat(TAlignment a) {
    return a == TAlignment::Right ? LVCFMT_RIGHT : a == TAlignment::Center ? LVCFMT_CENTER : LVCFMT_LEFT;
}

}  // namespace

// ---------------------------------------------------------------- list view

void TCustomListView::Create(TWinControl* parent, int left, int top, int width, int height,
                             const ListViewOptions& options) {
    // The control allows several selected rows and hides the selection without focus unless told
    // otherwise, so those two options add a style when they are false.
    DWORD style = LVS_REPORT | WS_TABSTOP | WS_CLIPCHILDREN;
    if (!options.multiSelect) style |= LVS_SINGLESEL;
    if (!options.hideSelection) style |= LVS_SHOWSELALWAYS;
    if (!options.readOnly) style |= LVS_EDITLABELS;
    CreateHandle(parent, nullptr, WC_LISTVIEWW, style, WS_EX_CLIENTEDGE, left, top, width, height);
    DWORD ex = 0;
    if (options.gridLines) ex |= LVS_EX_GRIDLINES;
    if (options.rowSelect) ex |= LVS_EX_FULLROWSELECT;
    // Grid lines and full-row selection are extended list view styles, which are set by a message
    // once the window exists.
    ListView_SetExtendedListViewStyle(hwnd_, ex);
}

int TCustomListView::AddColumn(const std::wstring& caption, int width, TAlignment alignment) {
    // The new column goes to the end, so the count before the insertion is its index.
    const int index = ColumnCount();
    captions_.push_back(AsKind(kind_, caption));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = ColumnFormat(alignment);
    column.cx = width;
    // The structure wants a writable pointer. Taking the address of element 0 also works for an
    // empty string, where it is the terminator.
    column.pszText = &captions_.back()[0];
    // Ties column n to sub-item n, the numbering SubItem and SetSubItem rely on.
    column.iSubItem = index;
    ::SendMessageW(hwnd_, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    return index;
}

int TCustomListView::ColumnCount() const {
    HWND header = ListView_GetHeader(hwnd_);
    return header ? Header_GetItemCount(header) : 0;
}

int TCustomListView::ColumnWidth(int column) const { return ListView_GetColumnWidth(hwnd_, column); }

void TCustomListView::SetColumnWidth(int column, int width) { ListView_SetColumnWidth(hwnd_, column, width); }

std::wstring TCustomListView::ColumnCaption(int column) const {
    wchar_t buffer[kCaptionChars] = {};
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = buffer;
    // One element less than the buffer holds, so the last one stays zero and the text is
    // terminated whatever the control writes.
    c.cchTextMax = kCaptionChars - 1;
    ::SendMessageW(hwnd_, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    return buffer;
}

void TCustomListView::SetColumnCaption(int column, const std::wstring& caption) {
    std::wstring text = AsKind(kind_, caption);
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = &text[0];
    ::SendMessageW(hwnd_, LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    // Keeps the stored caption in step with the control; a column past the stored ones changes
    // only the control.
    if (column < static_cast<int>(captions_.size())) captions_[column] = text;
}

int TCustomListView::Count() const { return ListView_GetItemCount(hwnd_); }

int TCustomListView::AddItem(const std::wstring& caption) {
    std::wstring text = AsKind(kind_, caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // The row is added at the end. The result is the index the control reports, or -1 when it
    // refuses the row.
    item.iItem = Count();
    item.pszText = &text[0];
    return static_cast<int>(::SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void TCustomListView::DeleteItem(int row) { ListView_DeleteItem(hwnd_, row); }

void TCustomListView::Clear() { ListView_DeleteAllItems(hwnd_); }

std::wstring TCustomListView::SubItem(int row, int subItem) const {
    std::vector<wchar_t> buffer(kCellChars, L'\0');
    LVITEMW item{};
    // Sub-items count from the second column: 0 reads column 1, and -1 reads column 0, the row's
    // caption. ItemCaption and SetItemCaption use the -1.
    item.iSubItem = subItem + 1;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size() - 1);
    ::SendMessageW(hwnd_, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return buffer.data();
}

void TCustomListView::SetSubItem(int row, int subItem, const std::wstring& text) {
    std::wstring value = AsKind(kind_, text);
    LVITEMW item{};
    item.iSubItem = subItem + 1;
    item.pszText = &value[0];
    ::SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

std::wstring TCustomListView::ItemCaption(int row) const { return SubItem(row, -1); }

void TCustomListView::SetItemCaption(int row, const std::wstring& caption) { SetSubItem(row, -1, caption); }

bool TCustomListView::Selected(int row) const {
    return (ListView_GetItemState(hwnd_, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// The mask names only the selected bit, so other states such as the focus stay as they are. Row -1
// applies the change to all rows.
void TCustomListView::SetSelected(int row, bool selected) {
    ListView_SetItemState(hwnd_, row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int TCustomListView::SelCount() const { return ListView_GetSelectedCount(hwnd_); }

// Calls nest: only the first one stops the drawing, and only the matching last EndUpdate turns it
// on again.
void TCustomListView::BeginUpdate() {
    if (updateCount_++ == 0) ::SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

void TCustomListView::EndUpdate() {
    // A surplus call is ignored, so the count cannot fall below zero. The whole control is then
    // redrawn, because changes made meanwhile were not painted.
    if (updateCount_ > 0 && --updateCount_ == 0) {
        ::SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void TCustomListView::Scroll(int dx, int dy) { ListView_Scroll(hwnd_, dx, dy); }

RECT TCustomListView::ItemRect(int row) const {
    RECT r{};
    ListView_GetItemRect(hwnd_, row, &r, LVIR_BOUNDS);
    return r;
}

void TCustomListView::MakeVisible(int row, bool partialOk) { ListView_EnsureVisible(hwnd_, row, partialOk); }

int TCustomListView::TopItem() const { return ListView_GetTopIndex(hwnd_); }

namespace {

// Dropping the item bit lets control and row stages share one mapping: CDDS_ITEMPREPAINT becomes
// PrePaint. Sub-item stages keep a further bit, match no case and return false with stage unset.
bool StageOf(DWORD drawStage, TCustomDrawStage& stage) {
    switch (drawStage & ~CDDS_ITEM) {
    case CDDS_PREPAINT: stage = TCustomDrawStage::PrePaint; return true;
    case CDDS_POSTPAINT: stage = TCustomDrawStage::PostPaint; return true;
    case CDDS_PREERASE: stage = TCustomDrawStage::PreErase; return true;
    case CDDS_POSTERASE: stage = TCustomDrawStage::PostErase; return true;
    default: return false;
    }
}

}  // namespace

// The return value tells the control which further stages to send, so a handler hears of a later
// stage only if an earlier answer asked for it.
LRESULT TCustomListView::CustomDraw(const NMLVCUSTOMDRAW& draw) {
    const DWORD drawStage = draw.nmcd.dwDrawStage;
    TCustomDrawStage stage;
    if (!StageOf(drawStage, stage)) return CDRF_DODEFAULT;
    // Row stages go to OnCustomDrawItem with the row number, stages of the whole control to
    // OnAdvancedCustomDraw.
    if (drawStage & CDDS_ITEM) {
        if (OnCustomDrawItem) OnCustomDrawItem(static_cast<int>(draw.nmcd.dwItemSpec), stage);
        // The row's post-paint stage comes only when its pre-paint asks for it.
        return drawStage == CDDS_ITEMPREPAINT && OnCustomDrawItem ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    }
    if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(stage);
    if (drawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    // Row stages cost a notification per row and paint: asked for only when someone listens.
    LRESULT want = CDRF_DODEFAULT;
    if (OnAdvancedCustomDraw) want |= CDRF_NOTIFYPOSTPAINT;
    // Without this flag the control sends no row stages at all, and OnCustomDrawItem would stay
    // silent.
    if (OnCustomDrawItem) want |= CDRF_NOTIFYITEMDRAW;
    return want;
}

// True means the notification is dealt with and *result holds the answer; false leaves it to the
// caller.
bool TCustomListView::HandleNotify(NMHDR* header, LRESULT* result) {
    switch (header->code) {
    case NM_CUSTOMDRAW:
        *result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
        return true;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // The control reports every state change. The exclusive or keeps those where the selected
        // bit differs: from focused to focused and selected passes, while a move of the focus
        // alone does not.
        if (!(change->uChanged & LVIF_STATE) || !((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
            return false;
        if (OnSelectItem) OnSelectItem(change->iItem, (change->uNewState & LVIS_SELECTED) != 0);
        *result = 0;
        return true;
    }
    case NM_DBLCLK:
        // A double click beside the rows arrives with row -1, so the handler must expect it.
        if (OnDblClick) OnDblClick(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
        *result = 0;
        return true;
    default:
        return false;
    }
}

// --------------------------------------------------------------- image list

TImageList::TImageList(int width, int height)
    : width_(width), height_(height), list_(ImageList_Create(width, height, ILC_COLOR32, kImagesInitial, kImagesGrowBy)),
      disabled_(ImageList_Create(width, height, ILC_COLOR32, kImagesInitial, kImagesGrowBy)) {}

TImageList::~TImageList() {
    if (list_) ImageList_Destroy(list_);
    if (disabled_) ImageList_Destroy(disabled_);
}

int TImageList::Count() const { return ImageList_GetImageCount(list_); }

// LR_CREATEDIBSECTION keeps the picture's own pixel format, where a plain load would convert it to
// the screen's and could lose the alpha. Returns -1 if the picture cannot be loaded. The image
// list copies the pixels, so the bitmap is needed only during the call.
int TImageList::AddResource(HMODULE module, int resourceId) {
    Bitmap bitmap(static_cast<HBITMAP>(
        ::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return bitmap ? Add(bitmap.Get()) : -1;
}

int TImageList::AddFile(const std::wstring& path) {
    Bitmap bitmap(static_cast<HBITMAP>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE)));
    return bitmap ? Add(bitmap.Get()) : -1;
}

// Each picture goes into both lists, the normal and the disabled one. A tool bar button has a
// single image index for both, so the two must be filled in the same order.
int TImageList::Add(HBITMAP bitmap) {
    const int index = ImageList_Add(list_, bitmap, nullptr);
    if (index < 0) return -1;
    // The disabled picture: the same in grey at half its opacity.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height means rows from the top down. The same header serves for reading the
    // pixels and for the new bitmap, so the row order agrees.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits per pixel a row needs no padding, so one value per pixel is enough.
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    WindowDC screen(nullptr);
    ::GetDIBits(screen.Get(), bitmap, 0, height_, pixels.data(), &info, DIB_RGB_COLORS);
    for (uint32_t& p : pixels) {
        // In a 32-bit BI_RGB bitmap each value holds blue in the lowest byte, then green, red and
        // alpha.
        const uint32_t b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF, a = p >> 24;
        // The weights add up to 100, so white stays 255. For r = 200, g = 100, b = 50 the sum is
        // 12450 and grey becomes 124.
        const uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
        // Squeezes the grey into the upper half, 128 to 255, so that even black turns pale: 124
        // gives 128 + 62 = 190.
        const uint32_t light = 128 + grey / 2;
        // Alpha is halved, 255 to 127, and a fully transparent pixel stays transparent.
        p = ((a / 2) << 24) | (light << 16) | (light << 8) | light;
    }
    void* bits = nullptr;
    Bitmap grey(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (grey && bits) {
        // bits points into memory that belongs to the new bitmap, so the pixels are copied while
        // that bitmap exists.
        std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
        ImageList_Add(disabled_, grey.Get(), nullptr);
    }
    return index;
}

// ----------------------------------------------------------------- tool bar

void TToolButton::SetImageIndex(int index) {
    // Before AddButton the button has no bar and only the field changes; AddButton then sets the
    // image and the enabled state from its own arguments.
    imageIndex_ = index;
    if (bar_) bar_->UpdateButton(*this);
}

void TToolButton::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (bar_) bar_->UpdateButton(*this);
}

void TToolButton::Click() {
    // Click can also be called from code, so the enabled state is tested here and not left to the
    // control.
    if (enabled_ && OnClick) OnClick();
}

// The CCS styles keep the bar at the place given, where it would otherwise move and size itself.
// The structure size is sent at once because the control needs it before the first button is
// added.
void TToolBar::Create(TWinControl* parent, int left, int top, int width, int height) {
    CreateHandle(parent, nullptr, TOOLBARCLASSNAMEW,
                 TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, left, top,
                 width, height);
    ::SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
}

void TToolBar::SetImages(TImageList* images) {
    // The control gets only the handles and does not own the lists, so images must not be null and
    // must outlive the bar.
    images_ = images;
    ::SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0, MAKELPARAM(images->Width(), images->Height()));
    ::SendMessageW(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images->Handle()));
    ::SendMessageW(hwnd_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images->DisabledHandle()));
}

void TToolBar::SetButtonSize(int width, int height) {
    ::SendMessageW(hwnd_, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
}

void TToolBar::AddButton(TToolButton& button, int imageIndex, bool enabled) {
    button.bar_ = this;
    // Each button gets its own command number, by which the later messages and HandleCommand find
    // it. The bar keeps just a pointer, so the button must stay alive and in place as long as the
    // bar uses it.
    button.command_ = nextCommand_++;
    button.imageIndex_ = imageIndex;
    button.enabled_ = enabled;
    buttons_.push_back(&button);
    TBBUTTON b{};
    b.iBitmap = imageIndex;
    b.idCommand = button.command_;
    b.fsState = enabled ? TBSTATE_ENABLED : 0;
    b.fsStyle = BTNS_BUTTON;
    // -1 means that the button has no text.
    b.iString = -1;
    ::SendMessageW(hwnd_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
}

void TToolBar::AddSeparator(int width) {
    TBBUTTON b{};
    // For a separator this field holds the width in pixels, not an image. Separators are not in
    // buttons_, so a position there can differ from the position in the bar.
    b.iBitmap = width;
    b.fsStyle = BTNS_SEP;
    ::SendMessageW(hwnd_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
}

// Null for a number that belongs to none of the buttons; HandleCommand then returns false and the
// command stays unhandled.
TToolButton* TToolBar::ButtonByCommand(int command) const {
    for (TToolButton* b : buttons_)
        if (b->command_ == command) return b;
    return nullptr;
}

// TB_GETRECT looks the button up by command number, so separators do not disturb it.
RECT TToolBar::ButtonRect(const TToolButton& button) const {
    RECT r{};
    ::SendMessageW(hwnd_, TB_GETRECT, button.command_, reinterpret_cast<LPARAM>(&r));
    return r;
}

// Sends both the image and the enabled state, whichever of them changed, so the two setters can
// share it.
void TToolBar::UpdateButton(TToolButton& button) {
    ::SendMessageW(hwnd_, TB_CHANGEBITMAP, button.command_, MAKELPARAM(button.imageIndex_, 0));
    ::SendMessageW(hwnd_, TB_ENABLEBUTTON, button.command_, MAKELPARAM(button.enabled_ ? TRUE : FALSE, 0));
}

bool TToolBar::HandleCommand(WORD code, WORD id) {
    TToolButton* button = ButtonByCommand(id);
    if (!button) return false;
    button->Click();
    return true;
}

void TCoolBar::Create(TWinControl* parent, int left, int top, int width, int height) {
    CreateHandle(parent, nullptr, RegisterControlClass(L"TCoolBar"), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top,
                 width, height);
}

LRESULT TCoolBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The base class paints first; a line drawn before it could be painted over.
        const LRESULT r = TWinControl::WndProc(message, wParam, lParam);
        // An etched line under the band, as a cool bar draws it.
        WindowDC dc(hwnd_);
        RECT c = ClientRect();
        // The etched edge is two pixels high and lies along the bottom of the client area.
        RECT line{0, c.bottom - 2, c.right, c.bottom};
        ::DrawEdge(dc.Get(), &line, EDGE_ETCHED, BF_BOTTOM);
        return r;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

// --------------------------------------------------------------- status bar

void TCustomStatusBar::Create(TWinControl* parent, int height) {
    // The bar starts at the parent's lower edge: a client area 300 high and a bar of 20 give top
    // 280. The alignment set below then ties it to the bottom.
    const RECT area = parent->ClientRect();
    CreateHandle(parent, nullptr, STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                 0, 0, area.bottom - height, area.right, height);
    SetAlign(TAlign::Bottom);
}

int TCustomStatusBar::AddPanel(int width, TAlignment alignment, const std::wstring& text) {
    panels_.push_back(TStatusPanel{width, alignment, AsKind(kind_, text)});
    ApplyParts();
    // The parts have just been laid out anew, so the text of every panel is sent again, not only
    // the new one.
    for (int i = 0; i < PanelCount(); ++i) ApplyText(i);
    return PanelCount() - 1;
}

void TCustomStatusBar::SetPanelWidth(int panel, int width) {
    panels_[panel].width = width;
    ApplyParts();
}

void TCustomStatusBar::SetPanelText(int panel, const std::wstring& text) {
    panels_[panel].text = AsKind(kind_, text);
    ApplyText(panel);
}

void TCustomStatusBar::ApplyParts() {
    // The last panel reaches to the bar's right end.
    std::vector<int> edges;
    int edge = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        edge += panels_[i].width;
        // The control wants right edges, not widths, and -1 stands for the end of the bar. Widths
        // of 100, 50 and 80 give 100, 150 and -1, so the last width counts only once another panel
        // follows.
        edges.push_back(i + 1 == panels_.size() ? -1 : edge);
    }
    ::SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void TCustomStatusBar::ApplyText(int panel) {
    // The tabs go only into the text sent to the control; panels_ keeps the plain text.
    const TStatusPanel& p = panels_[panel];
    // A leading tab centres the text, two align it right.
    const std::wstring shown = (p.alignment == TAlignment::Center  ? L"\t"
                                : p.alignment == TAlignment::Right ? L"\t\t"
                                                                   : L"") + p.text;
    ::SendMessageW(hwnd_, SB_SETTEXTW, panel, reinterpret_cast<LPARAM>(shown.c_str()));
}

// ------------------------------------------------------------ page control

void TTabSheet::Create(TPageControl* pages, const std::wstring& caption) {
    pages_ = pages;
    caption_ = AsKind(kind_, caption);
    // This size is a first guess, since adding a tab can change the display area. AddSheet places
    // the sheets again.
    const RECT area = pages->DisplayRect();
    CreateHandle(pages, nullptr, RegisterControlClass(L"TTabSheet"), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, area.left,
                 area.top, area.right - area.left, area.bottom - area.top);
    // This comes last because AddSheet shows or hides the sheet and moves it, which needs its
    // window.
    pages->AddSheet(this);
}

void TTabSheet::CaptionChanged() {
    // Until AddSheet has given the sheet an index there is no tab to change; AddSheet itself reads
    // the caption for the new tab.
    if (!pages_ || index_ < 0) return;
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = &caption_[0];
    ::SendMessageW(pages_->Handle(), TCM_SETITEMW, index_, reinterpret_cast<LPARAM>(&item));
}

void TPageControl::Create(TWinControl* parent, int left, int top, int width, int height) {
    CreateHandle(parent, nullptr, WC_TABCONTROLW, WS_CLIPCHILDREN | WS_TABSTOP, WS_EX_CONTROLPARENT, left, top, width,
                 height);
}

void TPageControl::AddSheet(TTabSheet* sheet) {
    // The index is the sheet's place in sheets_ and the number of its tab. It is set before
    // SetActivePageIndex below, which compares against it.
    sheet->index_ = PageCount();
    sheets_.push_back(sheet);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    std::wstring text = sheet->Caption();
    item.pszText = &text[0];
    ::SendMessageW(hwnd_, TCM_INSERTITEMW, sheet->index_, reinterpret_cast<LPARAM>(&item));
    // Selects the first tab if none is active, otherwise selects the current one again. Either way
    // the new sheet is placed, and hidden unless it is the active one.
    SetActivePageIndex(ActivePageIndex() < 0 ? 0 : ActivePageIndex());
}

int TPageControl::ActivePageIndex() const { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

// TCM_SETCURSEL sends no TCN_SELCHANGE, so calling this from HandleNotify does not loop. An index
// that matches no sheet, such as -1, hides them all.
void TPageControl::SetActivePageIndex(int index) {
    ::SendMessageW(hwnd_, TCM_SETCURSEL, index, 0);
    for (TTabSheet* sheet : sheets_) sheet->SetVisible(sheet->index_ == index);
    PlaceSheets();
}

RECT TPageControl::DisplayRect() const {
    // Starts from the whole client area; the message then takes off the tabs and borders, leaving
    // the space for a sheet.
    RECT r = ClientRect();
    ::SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
}

// Every sheet is moved, the hidden ones too, so a sheet has the right size as soon as it is shown.
void TPageControl::PlaceSheets() {
    const RECT area = DisplayRect();
    for (TTabSheet* sheet : sheets_)
        sheet->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TPageControl::BoundsChanged() { PlaceSheets(); }

bool TPageControl::HandleNotify(NMHDR* header, LRESULT* result) {
    if (header->code != TCN_SELCHANGE) return false;
    // The control has already switched its tab when this notification arrives, so the current
    // index is the new one and only the sheets must follow.
    SetActivePageIndex(ActivePageIndex());
    *result = 0;
    return true;
}

LRESULT TPageControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The control handles the new size first, because a narrower one can change the tab layout
    // that DisplayRect measures.
    const LRESULT r = TWinControl::WndProc(message, wParam, lParam);
    if (message == WM_SIZE) PlaceSheets();
    return r;
}

// ------------------------------------------------------------ progress bar

void TCustomProgressBar::Create(TWinControl* parent, int left, int top, int width, int height, int min, int max) {
    min_ = min;
    max_ = max;
    // The range can be set only once the window exists. PBM_SETRANGE32 takes full 32-bit limits,
    // where the older message is held to 16 bits.
    CreateHandle(parent, nullptr, PROGRESS_CLASSW, 0, 0, left, top, width, height);
    ::SendMessageW(hwnd_, PBM_SETRANGE32, min, max);
}

int TCustomProgressBar::Position() const { return static_cast<int>(::SendMessageW(hwnd_, PBM_GETPOS, 0, 0)); }

// The control itself limits a position outside the range to the nearest end, so Position can
// return a different value from the one set.
void TCustomProgressBar::SetPosition(int position) { ::SendMessageW(hwnd_, PBM_SETPOS, position, 0); }

}  // namespace forms
