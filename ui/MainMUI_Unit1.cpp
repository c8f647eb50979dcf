/*
 * Builds the main window and connects it to the file list, the conversion job and the recorder
 * search. The constructor makes menus and controls, binds the handlers, restores the stored state
 * and then starts a timer for the recorder scan, which runs under a wait window with the commands
 * off. Menu, toolbar and timer events mostly pass straight to job_ or recorders_. Those two call
 * back through the view methods at the end, which set pictures, gauges, texts and enabled states.
 * The layout keeps the designed proportions, measured once at start-up, at each resize.
 */
#include "ui/MainMUI_Unit1.h"

#include "ui/LanguageFiles.h"
#include "ui/MainLayout.h"
#include "ui/MainMUI_About.h"
#include "ui/MainMUI_Option_Unit1.h"
#include "ui/Resources.h"
#include "ui/ShellLinks.h"
#include "ui/Translation.h"
#include "ui/WaitBounds.h"
#include "ui/Unit1_Output_HD.h"
#include "ui/Unit1_ScanDVD.h"
#include "ui/WorkFolder.h"
#include "settings/Settings.h"

#include <shellapi.h>

namespace ui {

namespace {

using forms::ShortCut;
using forms::scCtrl;

// The window as designed, in pixels.
using Box = forms::DesignBox;
// The size of the whole window with frame, caption and menu, not of its client area; the controls
// are therefore laid out from ClientWidth and ClientHeight.
constexpr int kWindowWidth = 798;
constexpr int kWindowHeight = 552;
constexpr int kCoolBarHeight = 77;
constexpr Box kToolBar{2, 2, 2000, 73};
constexpr int kToolButtonWidth = 70, kToolButtonHeight = 71;
constexpr int kToolPictureSize = 64;
// The pictures are loaded from this many consecutive resource numbers, giving the indices 0 to 9
// that the toolbar buttons and the job button's pictures use.
constexpr int kToolPictureCount = 10;
constexpr Box kCapacityGauge{205, 314, 499, 25};
constexpr Box kCapacityLabel{8, 319, 190, 17};
constexpr int kRowGaugeWidth = 220, kRowGaugeHeight = 16;
// The scale of SetRowProgress: a value of 2500 fills a quarter of the gauge.
constexpr int kRowGaugeRange = 10000;
constexpr int kCapacityGaugeRange = 100;
constexpr int kStatusPanelWidths[] = {100, 360, 200};
// The last width, 220, is that of the status column, which the row gauge covers and whose designed
// width it shares.
constexpr int kColumnWidths[] = {56, 200, 200, 80, 220};
constexpr unsigned kPollIntervalMs = 100;
constexpr COLORREF kRowGaugeColor = RGB(0, 0, 255);
constexpr COLORREF kCapacityGaugeColor = RGB(192, 192, 192);

// The job button's pictures.
constexpr int kPictureIdle = 6;
constexpr int kPictureRunning = 8;
constexpr int kPicturePaused = 9;

// No caption is designed: ApplyMainTexts sets it from the settings.
forms::FormDesign MainDesign() {
    forms::FormDesign d;
    d.className = L"TMainMUI_Form1";
    d.border = forms::TBorderStyle::Sizeable;
    d.width = kWindowWidth;
    d.height = kWindowHeight;
    d.position = forms::TPosition::DesktopCenter;
    d.font = forms::FontSpec{};  // "MS Sans Serif", 8 points
    d.hasMenu = true;
    return d;
}

}  // namespace

// One menu item: where it sits, its designed caption and shortcut, and the
// key of the translated caption that replaces the designed one.
struct TMainMUI_Form1::MenuRow {
    // The references point at members of the form, so a row must not outlive it. The table is
    // built for each use and dropped after it.
    forms::TMenuItem& item;
    forms::TMenuItem& parent;
    const wchar_t* caption;
    // Zero stands for an item without a shortcut, as the top-level menus have.
    forms::TShortCut shortCut;
    const wchar_t* textKey;
};

// One table serves two uses: BuildMenus takes the captions, shortcuts and parents from it,
// ApplyMainTexts the text keys. An item added here therefore gets both its place and its
// translation. The popup items repeat the shortcuts of the main menu's commands, and a doubled
// ampersand in a caption shows as a single one.
std::vector<TMainMUI_Form1::MenuRow> TMainMUI_Form1::MenuTable() {
    // In menu order: a parent comes before its items.
    return {
        {File1, MainMenu1, L"&File", 0, L"bfile"},
        {AddFile2, File1, L"Add Files", ShortCut('F', scCtrl), L"badd"},
        {AddFolder2, File1, L"Add Folder", ShortCut('E', scCtrl), L"AddFolder"},
        {Delete2, File1, L"Delete", ShortCut('D', scCtrl), L"bdel"},
        {Clear2, File1, L"Clear", ShortCut('C', scCtrl), L"bcle"},
        {ConvertBurn2, File1, L"Convert && Burn", ShortCut('B', scCtrl), L"Convert_Burn"},
        {Saveconvertlist1, File1, L"Save convert list", ShortCut('S', scCtrl), L"bsav"},
        {Openconvertlist2, File1, L"Open convert list", ShortCut('O', scCtrl), L"bope"},
        {Exit2, File1, L"Exit", ShortCut('X', scCtrl), L"bexi"},
        {Setting1, MainMenu1, L"&Setting", 0, L"Setting"},
        {Option1, Setting1, L"Option", ShortCut('T', scCtrl), L"bopt"},
        {Autoshutdown1, Setting1, L"Auto shutdown", 0, L"AutoShoutDown"},
        {Language1, Setting1, L"Language", 0, L"Lang_select"},
        {Chinese1, Language1, L"Chinese", ShortCut('L', scCtrl), L"Chinese"},
        {English1, Language1, L"English", ShortCut('K', scCtrl), L"English"},
        {ConvetBurner1, MainMenu1, L"&Burn", 0, L"Burn"},
        {Burner1, ConvetBurner1, L"Start", ShortCut('N', scCtrl), L"bsta"},
        {Pause1, ConvetBurner1, L"Pause", ShortCut('Q', scCtrl), L"pause"},
        {Contuine1, ConvetBurner1, L"Continue", ShortCut('G', scCtrl), L"Continue"},
        {Stop1, ConvetBurner1, L"Stop", ShortCut('U', scCtrl), L"stop"},
        {Help2, MainMenu1, L"&Help", 0, L"gp_help"},
        {Help3, Help2, L"Help", ShortCut('H', scCtrl), L"gp_help"},
        {Visittheweb1, Help2, L"Visit the web", ShortCut('V', scCtrl), L"bweb"},
        {About2, Help2, L"About", ShortCut('A', scCtrl), L"babo"},
        {popdel, PopupMenu1, L"Delete", ShortCut('D', scCtrl), L"bdel"},
        {popClear, PopupMenu1, L"Clear", ShortCut('C', scCtrl), L"bcle"},
        {PopDown, PopupMenu1, L"Down", ShortCut('W', scCtrl), L"Down"},
        {PopUp, PopupMenu1, L"Up", ShortCut('Y', scCtrl), L"Up"},
        {PopAdd, PopupMenu1, L"Add", 0, L"add"},
        {PopAddFile, PopAdd, L"Add Files", ShortCut('F', scCtrl), L"badd"},
        {PopAddFolder, PopAdd, L"Add Folder", ShortCut('E', scCtrl), L"AddFolder"},
    };
}

// The recorder part gets this window as its view, and the job gets the rows, the window as view
// and the recorder part.
TMainMUI_Form1::TMainMUI_Form1()
    : forms::TForm(nullptr, MainDesign()),
      ImageList1(kToolPictureSize, kToolPictureSize),
      Timer1(kPollIntervalMs, false),
      SearchEquipTimer(kPollIntervalMs, false),
      recorders_(*this),
      job_(rows_, *this, recorders_) {
    // The later steps lean on the earlier ones: the handlers attach to finished controls, and
    // InitMainWindowState measures and fills them.
    BuildMenus();
    BuildControls();
    BindHandlers();

    // The job starts idle, without a recorder or hard-disk choice, as its
    // and the discovery's constructors leave them.
    {
        settings::AppSettings settings;
        Autoshutdown1.SetChecked(settings.AutoShutdownOn());
        // The check mark above is taken before the first-run values are written.
        if (settings.FirstRunPending()) settings.WriteFirstRunValues();

        // Has to come before the wait window: it may show a message box of its own and ends by
        // laying down the texts.
        InitMainWindowState();

        // The start-up recorder scan runs from the timer's first tick, under its
        // wait window, with the commands off until it is over.
        ShowWaitWindow();
        SetWaitControls(false);
        // Enabled last, when the tick's handler is bound and the wait window it works under is up.
        SearchEquipTimer.SetEnabled(true);
    }
}

// The wait window was created with this form as its owner, so it goes first. The menu is detached
// while MainMenu1 still exists, since members are destroyed before the base class.
TMainMUI_Form1::~TMainMUI_Form1() {
    m_ScanForm.reset();
    SetMenu(nullptr);
}

// Links each item to its parent in table order, with the designed captions; the translated ones
// replace them in ApplyMainTexts.
void TMainMUI_Form1::BuildMenus() {
    for (const MenuRow& row : MenuTable()) {
        row.item.SetCaption(row.caption);
        row.item.SetShortCut(row.shortCut);
        row.parent.Add(row.item);
    }
    // English is the starting mark. InitMainWindowState changes it only when the stored language
    // is 0 or 1.
    Chinese1.SetRadioItem(true);
    English1.SetRadioItem(true);
    English1.SetChecked(true);
    // Only a running job can be paused, continued or stopped.
    Pause1.SetEnabled(false);
    Contuine1.SetEnabled(false);
    Stop1.SetEnabled(false);
    SetMenu(&MainMenu1);
}

void TMainMUI_Form1::BuildControls() {
    const HINSTANCE resources = forms::ModuleInstance();
    // The loading order fixes the picture indices: resource IDB_TOOL_PICTURE_0 + 6 becomes picture
    // 6, the job button's idle one.
    for (int i = 0; i < kToolPictureCount; ++i) ImageList1.AddResource(resources, IDB_TOOL_PICTURE_0 + i);

    const int clientWidth = ClientWidth();
    CoolBar1.Create(this, 0, 0, clientWidth, kCoolBarHeight);
    CoolBar1.SetAlign(forms::TAlign::Top);
    ToolBar1.Create(&CoolBar1, kToolBar.left, kToolBar.top, kToolBar.width, kToolBar.height);
    ToolBar1.SetImages(&ImageList1);
    ToolBar1.SetButtonSize(kToolButtonWidth, kToolButtonHeight);
    ToolBar1.AddButton(ToolButton1, 0);
    ToolBar1.AddButton(ToolButton2, 1);
    ToolBar1.AddSeparator();
    ToolBar1.AddButton(ToolButton4, 2);
    ToolBar1.AddButton(ToolButton5, 3);
    ToolBar1.AddSeparator();
    ToolBar1.AddButton(ToolButton12, 4);
    ToolBar1.AddButton(ToolButton9, 5);
    ToolBar1.AddSeparator();
    // The job button is the one whose picture changes: ShowJobState swaps it between idle, running
    // and paused.
    ToolBar1.AddButton(ToolButton16, kPictureIdle);
    ToolBar1.AddButton(ToolButton18, 7, false);

    TntStatusBar1.Create(this);
    TntStatusBar1.AddPanel(kStatusPanelWidths[0], forms::TAlignment::Center);
    TntStatusBar1.AddPanel(kStatusPanelWidths[1]);
    // The text here is a placeholder until ShowRecorder writes the recorder's name into the same
    // panel.
    TntStatusBar1.AddPanel(kStatusPanelWidths[2], forms::TAlignment::Left, L"Recorder:");

    // The status bar is created first because its height is needed here. With a client height of
    // 500 and a bar of 20, the pages get 500 - 77 - 20 = 403.
    PageControl1.Create(this, 0, kCoolBarHeight, clientWidth, ClientHeight() - kCoolBarHeight - TntStatusBar1.Height());
    PageControl1.SetAlign(forms::TAlign::Client);
    TabSheet1.Create(&PageControl1, L"");
    CGauge2.Create(&TabSheet1, kCapacityGauge.left, kCapacityGauge.top, kCapacityGauge.width, kCapacityGauge.height);
    CGauge2.SetForeColor(kCapacityGaugeColor);
    CGauge2.SetShowText(false);
    CGauge2.SetRange(0, kCapacityGaugeRange);
    TntStaticText1.Create(&TabSheet1, kCapacityLabel.left, kCapacityLabel.top, kCapacityLabel.width,
                          kCapacityLabel.height, forms::TAlignment::Right);
    TntStaticText1.SetAutoSize(false);

    // One pixel wider than the client area on each side, so that the list's own border does not show.
    TntListView1.Create(this, -1, kCoolBarHeight, clientWidth + 2, ListViewHeight(Height()));
    // The captions hold until ApplyMainTexts replaces them by position, so both arrays must keep
    // the same column order.
    const wchar_t* designedColumns[] = {L"No.", L"File name", L"Title", L"Length", L"Status"};
    for (int c = 0; c < 5; ++c)
        TntListView1.AddColumn(designedColumns[c], kColumnWidths[c],
                               c == 3 ? forms::TAlignment::Center : forms::TAlignment::Left);
    TntListView1.SetPopupMenu(&PopupMenu1);
    // The list and the page control are siblings that start at the same height, so without this
    // the pages could cover the list.
    TntListView1.BringToFront();
    // Ties the rows to the list control, which therefore has to exist with its columns by now.
    listView_ = std::make_unique<FileListView>(rows_, TntListView1);

    // The size and place are provisional: the gauge starts as a child of the window, moves into
    // the list in InitMainWindowState and gets its bounds from PlaceRowGauge.
    CGauge1.Create(this, 0, 0, kRowGaugeWidth, kRowGaugeHeight);
    CGauge1.SetForeColor(kRowGaugeColor);
    CGauge1.SetRange(0, kRowGaugeRange);
    CGauge1.Hide();

    TntOpenDialog1.multiSelect = true;
}

// The handlers capture this window by pointer and belong to its own members, so they live no
// longer than it does.
void TMainMUI_Form1::BindHandlers() {
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    // Width and height are handed on by reference, and the handler's answer goes back in resize.
    OnCanResize = [this](int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
    TntListView1.OnAdvancedCustomDraw = [this](forms::TCustomDrawStage stage) {
        TntListView1AdvancedCustomDraw(stage);
    };
    Exit2.OnClick = [this] { Exit2Click(); };
    SearchEquipTimer.OnTimer = [this] { SearchEquipTimerTimer(); };
    // The close action is left as it came; the handler only ends a running job.
    OnClose = [this](forms::TCloseAction&) { FormClose(); };
    ToolButton16.OnClick = [this] { ToolButton16Click(); };
    ConvertBurn2.OnClick = [this] { ConvertBurn2Click(); };
    Burner1.OnClick = [this] { Burner1Click(); };
    Pause1.OnClick = [this] { Pause1Click(); };
    Contuine1.OnClick = [this] { Contuine1Click(); };
    ToolButton18.OnClick = [this] { ToolButton18Click(); };
    Stop1.OnClick = [this] { Stop1Click(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    BindListHandlers();
    BindHelpHandlers();
    BindSettingHandlers();
}

// The coarse switch used around waits. It turns File1 off as a whole, which puts its items out of
// reach, whereas SetJobControls works on the single items. Burner1 is not covered; SetWaitControls
// adds it.
void TMainMUI_Form1::SetCommandControls(bool enabled) {
    for (forms::TToolButton* b : {&ToolButton1, &ToolButton2, &ToolButton4, &ToolButton5, &ToolButton9, &ToolButton12,
                                  &ToolButton16, &ToolButton18})
        b->SetEnabled(enabled);
    for (forms::TMenuItem* m : {&File1, &popdel, &popClear, &PopAdd, &PopDown, &PopUp}) m->SetEnabled(enabled);
}

// Restores what the last run stored, then measures the finished controls. The order matters: the
// bit rate is read before BuildCapacityRuler uses it, and the widths are measured before
// LayoutMainWindow can scale by them.
void TMainMUI_Form1::InitMainWindowState() {
    {
        // A new instance works on the system settings file.
        settings::SystemSettings system;
        // Any number other than 0 or 1 leaves the English mark that BuildMenus set.
        const int32_t language = system.LanguageChoice();
        if (language == 1) {
            Chinese1.SetChecked(true);
            English1.SetChecked(false);
        } else if (language == 0) {
            Chinese1.SetChecked(false);
            English1.SetChecked(true);
        }
        // The rate the converter will use, so that the ruler's playing times match the disc.
        m_Bitrate = system.Bitrate();
    }

    // What an interrupted job left in its work folder.
    CleanUpLeftoverWorkFolder(settings::AppSettings().WorkFolder(), [this] {
        // The texts are loaded inside the callback, so they are read only if there is something to
        // report.
        Translation texts;
        forms::ShowMessageBox(Handle(), texts.Text(L"DeleteTemp"), texts.Text(L"Information"),
                              MB_OK | MB_ICONINFORMATION);
    });

    // Lets files be dropped on the window from the shell.
    AcceptFiles(true);
    ApplyMainTexts();

    // The proportions that later layouts keep.
    const double clientWidth = ClientWidth();
    // Column 0 has no ratio because it keeps its width; entry i belongs to column i + 1.
    // clientWidth is a double on purpose: a column of 200 in a client width of 800 gives 0.25,
    // where whole-number division would give 0.
    for (int i = 0; i < 4; ++i) m_ColumnRatio[i] = TntListView1.ColumnWidth(i + 1) / clientWidth;
    const double barWidth = TntStatusBar1.Width();
    // All three panels are scaled, so here the index of the ratio is that of the panel.
    for (int i = 0; i < 3; ++i) m_PanelRatio[i] = TntStatusBar1.PanelWidth(i) / barWidth;

    BuildCapacityRuler();
    // The row gauge is drawn over a row of the list, so it lives in the list.
    CGauge1.SetParent(&TntListView1);
    // The window is not shown by this call: it applies the texts once more and hides the gauge
    // that has just moved into the list.
    FormShow();

    // The choice to skip unreadable files lasts one run.
    settings::AppSettings app;
    app.SetSkipInvalidFiles(false);
    app.Save();
}

// Creates the ticks under the capacity gauge with a size and an hours label at each
// kTicksPerLabel-th one. It runs once; LayoutMainWindow later moves the same labels and reads the
// height of ticks 0 and 1 as the large and small sizes.
void TMainMUI_Form1::BuildCapacityRuler() {
    m_TickCount = kRulerTicks;
    int x = CGauge2.Left();
    const int y = CGauge2.Top() + CGauge2.Height() + kRulerGap;
    for (int i = 0; i < m_TickCount; ++i) {
        auto tick = std::make_unique<forms::TLabel>();
        tick->SetTransparent(true);
        tick->SetCaption(L"|");
        tick->Create(&TabSheet1, x, y);
        if (i % kTicksPerLabel == 0) {
            // Turns the tick number into the label number: tick 0 gives label 0 with the text 0G,
            // tick kTicksPerLabel gives label 1 with 1G.
            const int k = i / kTicksPerLabel;
            // The font is copied, enlarged and set back on this tick alone. The raise that follows
            // makes up for the greater height.
            forms::FontSpec large = tick->Font();
            large.sizePt += kLargeTickGrowthPt;
            tick->SetFont(large);
            tick->SetTop(tick->Top() - kLargeTickRise);

            auto size = std::make_unique<forms::TLabel>();
            size->SetTransparent(true);
            size->SetCaption(std::to_wstring(k) + L"G");
            size->Create(&TabSheet1, tick->Left() - kLabelLeftOfTick, tick->Top() + tick->Height() + kLabelGap);

            auto hours = std::make_unique<forms::TLabel>();
            hours->SetTransparent(true);
            // With a bit rate of 0 no playing time can be worked out, so the label is created
            // without a text. It must still exist, because the layout moves it.
            if (m_Bitrate != 0) {
                const std::string text = RulerHoursText(k, m_Bitrate);
                // Each char becomes one wide character, which is right for plain ASCII text.
                hours->SetCaption(std::wstring(text.begin(), text.end()));
            }
            hours->Create(&TabSheet1, size->Left(), size->Top() + size->Height() + kLabelGap);
            // Ownership moves to the members only now: the hours label was placed from size, and
            // size is null after this line.
            m_SizeLabels[k] = std::move(size);
            m_HourLabels[k] = std::move(hours);
        }
        // Moved last, for the same reason: the labels of this tick were placed from it.
        m_Ticks[i] = std::move(tick);
        x += kTickSpacing;
    }
}

// Called at start-up, at each showing and after a language switch, so it has to be repeatable. It
// also resets the middle status panel to the stored text, the panel in which ShowConvertingFile
// names the current file.
void TMainMUI_Form1::ApplyMainTexts() {
    {
        settings::AppSettings settings;
        SetCaption(settings.SoftwareName());
        TntStatusBar1.SetPanelText(1, settings.StatusText());
    }
    Translation texts;
    // Only the captions change; the shortcuts and the nesting stay as BuildMenus set them.
    for (const MenuRow& row : MenuTable()) row.item.SetCaption(texts.Text(row.textKey));
    TntStatusBar1.SetPanelText(0, texts.Text(L"status"));
    TntStaticText1.SetCaption(texts.Text(L"DVD_capacity"));
    // In the order in which BuildControls added the columns.
    const wchar_t* columns[] = {L"chapter", L"filename", L"Title", L"size2", L"status"};
    for (int i = 0; i < 5; ++i) TntListView1.SetColumnCaption(i, texts.Text(columns[i]));
}

// Also reached through the settings window at OK. Hiding the gauge does not lose it during a
// conversion: PlaceRowGauge shows it again at the list's next drawing.
void TMainMUI_Form1::FormShow() {
    ApplyMainTexts();
    CGauge1.Hide();
}

void TMainMUI_Form1::FormResize() { LayoutMainWindow(); }

void TMainMUI_Form1::FormCanResize(int& newWidth, int& newHeight, bool& resize) {
    resize = ApplySizeLimit(newWidth, newHeight);
}

// Works from the outside in: first the list and the status bar take the new width, then the
// columns and panels are scaled, then the gauge is placed by the list's height and the ruler by
// the gauge.
void TMainMUI_Form1::LayoutMainWindow() {
    const int clientWidth = ClientWidth();
    TntListView1.SetBounds(TntListView1.Left(), TntListView1.Top(), clientWidth + 2, ListViewHeight(Height()));
    TntStatusBar1.SetWidth(clientWidth + 2);
    // The number column keeps its width; the others and the panels keep their proportions.
    for (int column = 1; column <= 4; ++column)
        TntListView1.SetColumnWidth(column, ScaledWidth(clientWidth, m_ColumnRatio[column - 1]));
    const int barWidth = TntStatusBar1.Width();
    // Scaled by the bar's own width, the same base the panel ratios were taken from, and not by
    // the client width.
    for (int panel = 0; panel < 3; ++panel) TntStatusBar1.SetPanelWidth(panel, ScaledWidth(barWidth, m_PanelRatio[panel]));

    const int listHeight = TntListView1.Height();
    // Label and gauge are measured upwards from the list's height, so they keep their distance
    // from its lower edge.
    TntStaticText1.SetTop(listHeight - kCapacityLabelRise);
    CGauge2.SetBounds(CGauge2.Left(), listHeight - kCapacityGaugeRise,
                      CapacityGaugeWidth(TntListView1.Width(), m_TickCount), CGauge2.Height());
    // A resize can arrive before the ruler has been built. The count is set before the first tick
    // exists, so both are tested; a count of 0 would also divide by zero below.
    if (m_TickCount == 0 || !m_Ticks[0]) return;

    // The ticks end on the gauge's lower edge and spread over its width.
    const int n = m_TickCount;
    const int bottom = CGauge2.Top() + CGauge2.Height();
    // Tick 1 stands for the small ticks and tick 0 for the large ones, so their heights give the
    // two tops that bring both kinds down to the same lower edge.
    const int smallTop = bottom - m_Ticks[1]->Height();
    const int largeTop = bottom - m_Ticks[0]->Height();
    // Whole-number division drops the remainder. With a gauge 525 wide and 50 ticks the step is
    // 10; the extra pixel at each even tick adds 25, so x advances 25 x 11 + 25 x 10 = 525.
    const int step = CGauge2.Width() / n;
    int x = CGauge2.Left() - 1;
    for (int i = 0; i < n; ++i) {
        forms::TLabel& tick = *m_Ticks[i];
        tick.SetCaption(L"|");
        tick.SetAutoSize(true);
        // Placed as a small tick first; the large ones are corrected just below, before their
        // labels are placed from them.
        tick.SetBounds(x, smallTop, tick.Width(), tick.Height());
        if (i % kTicksPerLabel == 0) {
            const int k = i / kTicksPerLabel;
            tick.SetTop(largeTop);
            forms::TLabel& size = *m_SizeLabels[k];
            // The labels hang in a chain, size under tick and hours under size, so the tick's
            // final top must be set before this.
            size.SetBounds(tick.Left() - kLabelLeftOfTick, tick.Top() + tick.Height() + kLabelGap, size.Width(),
                           size.Height());
            forms::TLabel& hours = *m_HourLabels[k];
            hours.SetBounds(tick.Left() - kLabelLeftOfTick, size.Top() + size.Height() + kLabelGap, hours.Width(),
                            hours.Height());
        }
        // Odd and even steps differ by a pixel, so that the ticks reach the gauge's end.
        x += (i % 2 == 0) ? step + 1 : step;
    }
}

// Acting before the list paints keeps the gauge on its row when the list is scrolled or its
// columns change, as both cause a repaint.
void TMainMUI_Form1::TntListView1AdvancedCustomDraw(forms::TCustomDrawStage stage) {
    if (stage == forms::TCustomDrawStage::PrePaint) PlaceRowGauge();
}

void TMainMUI_Form1::PlaceRowGauge() {
    // An empty list has no row to measure, so the test has to come before ItemRect.
    if (!job_.Converting() || TntListView1.Count() == 0) {
        CGauge1.Hide();
        return;
    }
    // Over the status cell of the row being converted, one pixel inside the row.
    RECT r = TntListView1.ItemRect(job_.CurrentRow());
    const int columns = TntListView1.ColumnCount();
    int offset = 0;
    // Adds up the widths of the columns before the last. With the designed widths that is 56 + 200
    // + 200 + 80 = 536, so the gauge starts 536 pixels right of the row's edge.
    for (int c = 0; c + 1 < columns; ++c) offset += TntListView1.ColumnWidth(c);
    r.left += offset;
    // Uses the left edge already moved, so the width is exactly that of the last column.
    r.right = r.left + TntListView1.ColumnWidth(columns - 1);
    r.top += 1;
    r.bottom -= 1;
    CGauge1.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    CGauge1.Show();
}

// Leaves through Close rather than ending the program, so that a running job is abandoned by the
// close handler.
void TMainMUI_Form1::Exit2Click() { Close(); }

// A job that runs when the window closes is stopped, without the stop's box.
void TMainMUI_Form1::FormClose() { job_.Abandon(); }

// ------------------------------------------------ help, about and shutdown

void TMainMUI_Form1::BindHelpHandlers() {
    Help3.OnClick = [this] { Help3Click(); };
    Visittheweb1.OnClick = [this] { Visittheweb1Click(); };
    About2.OnClick = [this] { About2Click(); };
    Autoshutdown1.OnClick = [this] { Autoshutdown1Click(); };
}

// Both items open the product's home page; only a web address reaches the shell.
void TMainMUI_Form1::Help3Click() { OpenWebAddress(Handle(), settings::AppSettings().WebAddress()); }

void TMainMUI_Form1::Visittheweb1Click() { OpenWebAddress(Handle(), settings::AppSettings().WebAddress()); }

void TMainMUI_Form1::About2Click() {
    // Lives on the stack: ShowModal returns only when the box is closed, and the box is destroyed
    // after that.
    TMainMUI_About_Form2 about(this);
    {
        settings::AppSettings settings;
        // A picture that cannot be loaded leaves its area empty; the box opens all the same.
        about.Image1.LoadFromFile(AboutPictureFile(settings.AboutImagePath()));
        about.Label1.SetCaption(settings.SoftwareName());
        about.Label2.SetCaption(settings.Version());
    }
    about.ShowModal();
}

void TMainMUI_Form1::Autoshutdown1Click() {
    settings::AppSettings settings;
    // The new state comes from the stored value, not from the menu's mark. A stored 1 counts as
    // on, so the mark is cleared and off is saved; a stored 0 gives the opposite.
    const bool on = settings.AutoShutdownValue() != 0;
    Autoshutdown1.SetChecked(!on);
    settings.SetAutoShutdown(!on);
    settings.Save();
}
// ------------------------------------------------- settings window, language

void TMainMUI_Form1::BindSettingHandlers() {
    Option1.OnClick = [this] { Option1Click(); };
    TntStatusBar1.OnMouseDown = [this](forms::TMouseButton button, int shift, int x, int y) {
        TntStatusBar1MouseDown(button, shift, x, y);
    };
    Chinese1.OnClick = [this] { Chinese1Click(); };
    English1.OnClick = [this] { English1Click(); };
}

void TMainMUI_Form1::OpenOptionDialog() {
    // The start-up scan is still choosing the recorder and would overwrite
    // the window's choice: the window opens once the scan is over. A job
    // keeps the settings it read at its start.
    if (!recorders_.StartupScanDone()) return;
    // A new window for each opening, so its constructor reads the values as they are stored now.
    TMainMUI_Option dialog(this);
    // Has to stand between construction and showing: the window builds its recorder list from this
    // copy in its show handler.
    dialog.m_Devices = recorders_.Devices();
    dialog.ShowModal();
}

void TMainMUI_Form1::Option1Click() { OpenOptionDialog(); }

void TMainMUI_Form1::TntStatusBar1MouseDown(forms::TMouseButton, int, int x, int) {
    const int width = TntStatusBar1.Width();
    // The right end of the bar opens the settings window, starting 120 pixels left of the recorder
    // panel. With a bar of 800 and a panel of 200, that is x from 481 to 799.
    if (x > width - TntStatusBar1.PanelWidth(2) - 120 && x < width) OpenOptionDialog();
}

// Switches the language file, stores the choice and applies the texts, here from the menu; the
// settings window does the same from its own list.
void TMainMUI_Form1::ChooseLanguage(int32_t index) {
    // Nothing of this window can be used until the texts are applied again.
    struct Disabled {
        HWND window;
        bool wasEnabled;
        // EnableWindow returns nonzero when the window was disabled before the call. The negation
        // records that it was enabled, and only then does the destructor enable it again, so an
        // outer disabling survives.
        explicit Disabled(HWND w) : window(w), wasEnabled(!::EnableWindow(w, FALSE)) {}
        ~Disabled() {
            if (wasEnabled) ::EnableWindow(window, TRUE);
        }
    } disabled(Handle());
    settings::SystemSettings system;
    {
        // The window's construction reads the settings, as an opening would;
        // it is never shown and owns the box of a failed switch.
        TMainMUI_Option dialog(this);
        // The file is switched before ApplyMainTexts loads the translations, otherwise the window
        // would show the old language again.
        SwitchLanguageFile(&dialog, index);
        system.SetLanguageChoice(index);
        system.Save();
        ApplyMainTexts();
    }
    // Set after the switch and for both items, so exactly one mark is on. The window is still
    // disabled here, as disabled is destroyed last.
    Chinese1.SetChecked(index == 1);
    English1.SetChecked(index != 1);
}

void TMainMUI_Form1::Chinese1Click() { ChooseLanguage(1); }
void TMainMUI_Form1::English1Click() { ChooseLanguage(0); }

// ---------------------------------------------------------------- the job

void TMainMUI_Form1::ToolButton16Click() { job_.JobButtonCommand(); }
// The toolbar button and two menu items share one command, so what a click does is decided in the
// job and not by the control that was clicked.
void TMainMUI_Form1::ConvertBurn2Click() { job_.JobButtonCommand(); }
void TMainMUI_Form1::Burner1Click() { job_.JobButtonCommand(); }
void TMainMUI_Form1::Pause1Click() { job_.PauseJob(); }
void TMainMUI_Form1::Contuine1Click() { job_.ContinueJob(); }
void TMainMUI_Form1::ToolButton18Click() { job_.StopJob(); }
void TMainMUI_Form1::Stop1Click() { job_.StopJob(); }
void TMainMUI_Form1::Timer1Timer() { job_.Timer1Timer(); }

// Passes messages on to the converter through the job; the answer returns in result.
void TMainMUI_Form1::UserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    job_.ForwardToConverter(message, wParam, lParam, result);
}

// ------------------------------------------------------------------ JobView

void TMainMUI_Form1::ShowJobState(JobState state) {
    // Any state other than running or paused shows the idle picture.
    ToolButton16.SetImageIndex(state == JobState::Running  ? kPictureRunning
                               : state == JobState::Paused ? kPicturePaused
                                                           : kPictureIdle);
}

// Sets the controls for one of four modes. Idle and Commands give the list commands back, Running
// and Paused take them away. Each mode touches only what it names, so the rest stays as an earlier
// call left it.
void TMainMUI_Form1::SetJobControls(JobControls controls) {
    const bool commands = controls == JobControls::Idle || controls == JobControls::Commands;
    for (forms::TToolButton* b : {&ToolButton1, &ToolButton2, &ToolButton4, &ToolButton5, &ToolButton9, &ToolButton12})
        b->SetEnabled(commands);
    using Items = std::initializer_list<forms::TMenuItem*>;
    for (forms::TMenuItem* m : Items{&popdel, &popClear, &PopUp, &PopDown, &PopAddFile, &PopAddFolder, &AddFile2,
                                     &AddFolder2, &Delete2, &Clear2, &ConvertBurn2, &Openconvertlist2, &Burner1})
        m->SetEnabled(commands);
    // The job button stays usable in each mode, unlike the other toolbar buttons.
    ToolButton16.SetEnabled(true);
    // Reopens the two parent menus that SetCommandControls may have closed; without this their
    // items would be enabled but out of reach.
    if (commands) {
        File1.SetEnabled(true);
        PopAdd.SetEnabled(true);
        CGauge1.Hide();
    }
    switch (controls) {
        case JobControls::Running:
        case JobControls::Paused:
            ToolButton18.SetEnabled(true);
            // Pause and continue exclude each other: a running job can only be paused, a paused
            // one only continued, and both can be stopped.
            Pause1.SetEnabled(controls == JobControls::Running);
            Contuine1.SetEnabled(controls == JobControls::Paused);
            Stop1.SetEnabled(true);
            break;
        case JobControls::Idle:
            for (forms::TMenuItem* m : {&Pause1, &Contuine1, &Stop1}) m->SetEnabled(false);
            ToolButton18.SetEnabled(false);
            // With no job left there is nothing to poll, so the progress timer stops here too.
            Timer1.SetEnabled(false);
            for (forms::TMenuItem* m : Items{&Saveconvertlist1, &Exit2, &ConvetBurner1})
                m->SetEnabled(true);
            break;
        // Leaves the pause, continue and stop controls and the progress timer as they are; that is
        // the difference from Idle.
        case JobControls::Commands:
            break;
    }
}

// Overwrites the status text in the middle panel; ApplyMainTexts puts that text back.
void TMainMUI_Form1::ShowConvertingFile(const std::u16string& text) {
    TntStatusBar1.SetPanelText(1, forms::ToWide(text));
}

void TMainMUI_Form1::MakeRowVisible(int row) { TntListView1.MakeVisible(row, true); }

void TMainMUI_Form1::ShowRowGauge() { CGauge1.Show(); }

// The value is on the gauge's scale of 0 to 10000.
void TMainMUI_Form1::SetRowProgress(int value) { CGauge1.SetProgress(value); }

// While on, Timer1 calls the job's own timer method at the poll interval.
void TMainMUI_Form1::SetProgressPoll(bool on) { Timer1.SetEnabled(on); }

void TMainMUI_Form1::ShowListTotals() { UpdateListTotals(); }

void TMainMUI_Form1::SaveListFrom(HWND owner) { SaveAudioListFrom(owner); }

void TMainMUI_Form1::CloseStartupDialogs() {
    // Without such a window open the pointer is null and nothing happens. An open one is the
    // modeless window from OfferHardDiskOutput.
    if (TForm1_Output_HD* dialog = AdoptedForm<TForm1_Output_HD>()) dialog->Release();
}

// ------------------------------------------------------------- RecorderView

void TMainMUI_Form1::SearchEquipTimerTimer() { recorders_.StartupDeviceScan(); }

void TMainMUI_Form1::ShowWaitWindow() {
    // A second call while the wait window is up changes nothing, so there is never more than one.
    if (m_ScanForm) return;
    m_ScanForm = std::make_unique<TForm1_ScanDVD>(this);
    m_ScanForm->Show();
}

// Destroys the window and empties the pointer, which is what allows ShowWaitWindow to open a new
// one.
void TMainMUI_Form1::CloseWaitWindow() { m_ScanForm.reset(); }

// Adds Burner1 to the general switch, because it sits in the Burn menu, which SetCommandControls
// leaves open. The other ways to start a job are covered there by ToolButton16 and File1.
void TMainMUI_Form1::SetWaitControls(bool enabled) {
    SetCommandControls(enabled);
    // No job can start while a wait runs.
    Burner1.SetEnabled(enabled);
}

void TMainMUI_Form1::ShowRecorder(const std::wstring& name) { TntStatusBar1.SetPanelText(2, name); }

// True only for Yes. The key names the question's text in the language file; the title is
// translated as well.
bool TMainMUI_Form1::Ask(const wchar_t* textKey) {
    Translation texts;
    return forms::ShowMessageBox(Handle(), texts.Text(textKey), texts.Text(L"Information"),
                                 MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void TMainMUI_Form1::Tell(const wchar_t* textKey) {
    Translation texts;
    forms::ShowMessageBox(Handle(), texts.Text(textKey), texts.Text(L"Information"), MB_OK | MB_ICONINFORMATION);
}

void TMainMUI_Form1::OfferHardDiskOutput() {
    // Modeless and owned by this window, which frees it when it is accepted
    // or when this window goes; it only stores the folder.
    TForm1_Output_HD* dialog =
        Adopt(std::make_unique<TForm1_Output_HD>(this, nullptr, std::function<void()>(), EstimateOutputSize()));
    // Returns at once, so the caller goes on while the window stays open.
    dialog->Show();
}

void TMainMUI_Form1::StartupScanEnded() { SearchEquipTimer.SetEnabled(false); }

void TMainMUI_Form1::Pause(unsigned ms) { WaitForInput(ms); }

}  // namespace ui
