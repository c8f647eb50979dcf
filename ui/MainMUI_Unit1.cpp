#include "ui/MainMUI_Unit1.h"

#include "framework/ModuleFolder.h"
#include "interfaces/TransmuteProtocol.h"
#include "ui/AppPaths.h"
#include "ui/ComponentAccess.h"
#include "ui/FileEntry.h"
#include "ui/MainLayout.h"
#include "ui/Resources.h"
#include "ui/Unit1_ScanDVD.h"
#include "win/Handle.h"

#include <shellapi.h>

namespace ui {

namespace {

using forms::ShortCut;
using forms::scCtrl;

forms::FormDesign MainDesign() {
    forms::FormDesign d;
    d.className = L"TMainMUI_Form1";
    d.border = forms::TBorderStyle::Sizeable;
    d.width = 798;
    d.height = 552;
    d.position = forms::TPosition::DesktopCenter;
    d.font = forms::FontSpec{};  // "MS Sans Serif", 8 points
    d.hasMenu = true;
    return d;
}

constexpr int kCoolBarHeight = 77;
constexpr int kListTop = kCoolBarHeight;
constexpr COLORREF kRowGaugeColor = RGB(0, 0, 255);
constexpr COLORREF kCapacityGaugeColor = RGB(192, 192, 192);

// The conversion proxy calls the event handlers from inside its own message
// handling, which has to run to its end: nothing thrown may reach it. A
// handler that fails half-way (out of memory) answers false.
template <class Body>
bool EventGuard(Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TMainMUI_Form1::TMainMUI_Form1() : forms::TForm(nullptr, MainDesign()) {
    // 1. The form as designed.
    BuildMenus();
    BuildControls();
    BindHandlers();

    // 2. A fresh job state.
    m_Converting = false;
    m_JobCount = 0;
    m_JobIndex = 0;
    m_CurrentRow = 0;
    m_EjectRequest = false;
    m_ScanFailed = false;
    m_BurnFailed = false;

    // 3.-5. The shutdown mark and, on a first run, the first-run values.
    SettingsDocument settings;
    settings.LoadAppSettings();
    Autoshutdown1.SetChecked(settings.GetNumber(L"AutoShutdown") != 0);
    if (settings.GetNumber(L"BackGroundvalue") == 0) {
        settings.SetInt(L"BackGroundvalue", 1);
        settings.SetString(L"DVDBackGround", DefaultBackgroundPicture());
        settings.SetString(L"Out_pth_HD", ModuleFolder());
        settings.Save();
        settings.SetInt(L"BurnToHD", 0);
        settings.Save();
    }

    // 6.
    InitMainWindowState();

    // 7. The start-up recorder scan runs from the timer's first tick, under its wait window.
    m_ScanForm = std::make_unique<TForm1_ScanDVD>(this);
    m_ScanForm->Show();
    SetCommandControls(false);
    SearchEquipTimer.SetEnabled(true);
}  // 8. The settings component is released here.

TMainMUI_Form1::~TMainMUI_Form1() {
    // The components the job steps hold are released by them, not here.
    m_ScanForm.reset();
    SetMenu(nullptr);
}

void TMainMUI_Form1::BuildMenus() {
    struct Item {
        forms::TMenuItem& item;
        const wchar_t* caption;
        forms::TShortCut shortCut;
    };
    const Item items[] = {
        {File1, L"&File", 0},
        {AddFile2, L"Add Files", ShortCut('F', scCtrl)},
        {AddFolder2, L"Add Folder", ShortCut('E', scCtrl)},
        {Delete2, L"Delete", ShortCut('D', scCtrl)},
        {Clear2, L"Clear", ShortCut('C', scCtrl)},
        {ConvertBurn2, L"Convert && Burn", ShortCut('B', scCtrl)},
        {Saveconvertlist1, L"Save convert list", ShortCut('S', scCtrl)},
        {Openconvertlist2, L"Open convert list", ShortCut('O', scCtrl)},
        {Exit2, L"Exit", ShortCut('X', scCtrl)},
        {Setting1, L"&Setting", 0},
        {Option1, L"Option", ShortCut('T', scCtrl)},
        {Autoshutdown1, L"Auto shutdown", 0},
        {Language1, L"Language", 0},
        {Chinese1, L"Chinese", ShortCut('L', scCtrl)},
        {English1, L"English", ShortCut('K', scCtrl)},
        {ConvetBurner1, L"&Burn", 0},
        {Burner1, L"Start", ShortCut('N', scCtrl)},
        {Pause1, L"Pause", ShortCut('Q', scCtrl)},
        {Contuine1, L"Continue", ShortCut('G', scCtrl)},
        {Stop1, L"Stop", ShortCut('U', scCtrl)},
        {Help2, L"&Help", 0},
        {Help3, L"Help", ShortCut('H', scCtrl)},
        {Visittheweb1, L"Visit the web", ShortCut('V', scCtrl)},
        {About2, L"About", ShortCut('A', scCtrl)},
        {popdel, L"Delete", ShortCut('D', scCtrl)},
        {popClear, L"Clear", ShortCut('C', scCtrl)},
        {PopDown, L"Down", ShortCut('W', scCtrl)},
        {PopUp, L"Up", ShortCut('Y', scCtrl)},
        {PopAdd, L"Add", 0},
        {PopAddFile, L"Add Files", ShortCut('F', scCtrl)},
        {PopAddFolder, L"Add Folder", ShortCut('E', scCtrl)},
    };
    for (const Item& i : items) {
        i.item.SetCaption(i.caption);
        i.item.SetShortCut(i.shortCut);
    }
    for (forms::TMenuItem* m : std::initializer_list<forms::TMenuItem*>{&File1, &Setting1, &ConvetBurner1, &Help2})
        MainMenu1.Add(*m);
    for (forms::TMenuItem* m : std::initializer_list<forms::TMenuItem*>{&AddFile2, &AddFolder2, &Delete2, &Clear2,
                                                                        &ConvertBurn2, &Saveconvertlist1,
                                                                        &Openconvertlist2, &Exit2})
        File1.Add(*m);
    Setting1.Add(Option1);
    Setting1.Add(Autoshutdown1);
    Setting1.Add(Language1);
    Language1.Add(Chinese1);
    Language1.Add(English1);
    Chinese1.SetRadioItem(true);
    English1.SetRadioItem(true);
    English1.SetChecked(true);
    for (forms::TMenuItem* m : {&Burner1, &Pause1, &Contuine1, &Stop1}) ConvetBurner1.Add(*m);
    Pause1.SetEnabled(false);
    Contuine1.SetEnabled(false);
    Stop1.SetEnabled(false);
    for (forms::TMenuItem* m : std::initializer_list<forms::TMenuItem*>{&Help3, &Visittheweb1, &About2}) Help2.Add(*m);
    for (forms::TMenuItem* m : {&popdel, &popClear, &PopDown, &PopUp, &PopAdd}) PopupMenu1.Add(*m);
    PopAdd.Add(PopAddFile);
    PopAdd.Add(PopAddFolder);
    SetMenu(&MainMenu1);
}

void TMainMUI_Form1::BuildControls() {
    const HINSTANCE resources = forms::ModuleInstance();
    for (int i = 0; i < 10; ++i) ImageList1.AddResource(resources, IDB_TOOL_PICTURE_0 + i);

    const int clientWidth = ClientWidth();
    CoolBar1.Create(this, 0, 0, clientWidth, kCoolBarHeight);
    CoolBar1.SetAlign(forms::TAlign::Top);
    ToolBar1.Create(&CoolBar1, 2, 2, 2000, 73);
    ToolBar1.SetImages(&ImageList1);
    ToolBar1.SetButtonSize(70, 71);
    ToolBar1.AddButton(ToolButton1, 0);
    ToolBar1.AddButton(ToolButton2, 1);
    ToolBar1.AddSeparator();
    ToolBar1.AddButton(ToolButton4, 2);
    ToolBar1.AddButton(ToolButton5, 3);
    ToolBar1.AddSeparator();
    ToolBar1.AddButton(ToolButton12, 4);
    ToolBar1.AddButton(ToolButton9, 5);
    ToolBar1.AddSeparator();
    ToolBar1.AddButton(ToolButton16, 6);
    ToolBar1.AddButton(ToolButton18, 7, false);

    TntStatusBar1.Create(this);
    TntStatusBar1.AddPanel(100, forms::TAlignment::Center);
    TntStatusBar1.AddPanel(360);
    TntStatusBar1.AddPanel(200, forms::TAlignment::Left, L"Recorder:");

    PageControl1.Create(this, 0, kCoolBarHeight, clientWidth, ClientHeight() - kCoolBarHeight - TntStatusBar1.Height());
    PageControl1.SetAlign(forms::TAlign::Client);
    TabSheet1.Create(&PageControl1, L"");
    CGauge2.Create(&TabSheet1, 205, 314, 499, 25);
    CGauge2.SetForeColor(kCapacityGaugeColor);
    CGauge2.SetShowText(false);
    CGauge2.SetRange(0, 100);
    TntStaticText1.Create(&TabSheet1, 8, 319, 190, 17, forms::TAlignment::Right);
    TntStaticText1.SetAutoSize(false);

    TntListView1.Create(this, -1, kListTop, clientWidth + 2, Height() - 218);
    TntListView1.AddColumn(L"No.", 56);
    TntListView1.AddColumn(L"File name", 200);
    TntListView1.AddColumn(L"Title", 200);
    TntListView1.AddColumn(L"Length", 80, forms::TAlignment::Center);
    TntListView1.AddColumn(L"Status", 220);
    TntListView1.SetPopupMenu(&PopupMenu1);
    TntListView1.BringToFront();

    CGauge1.Create(this, 0, 0, 220, 16);
    CGauge1.SetForeColor(kRowGaugeColor);
    CGauge1.SetRange(0, 10000);
    CGauge1.Hide();

    TntOpenDialog1.multiSelect = true;
}

void TMainMUI_Form1::BindHandlers() {
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnCanResize = [this](int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
    TntListView1.OnAdvancedCustomDraw = [this](forms::TCustomDrawStage stage) {
        TntListView1AdvancedCustomDraw(stage);
    };
    Exit2.OnClick = [this] { Exit2Click(); };
}

void TMainMUI_Form1::SetCommandControls(bool enabled) {
    for (forms::TToolButton* b : {&ToolButton1, &ToolButton2, &ToolButton4, &ToolButton5, &ToolButton9, &ToolButton12,
                                  &ToolButton16, &ToolButton18})
        b->SetEnabled(enabled);
    for (forms::TMenuItem* m : {&File1, &popdel, &popClear, &PopAdd, &PopDown, &PopUp}) m->SetEnabled(enabled);
}

void TMainMUI_Form1::InitMainWindowState() {
    // 1.
    m_Discwright = nullptr;
    m_ToHardDisk = false;

    // 2. A new instance works on the system settings file.
    SettingsDocument settings;
    const int32_t language = settings.GetInt(L"languages_set");
    if (language == 1) {
        Chinese1.SetChecked(true);
        English1.SetChecked(false);
    } else if (language == 0) {
        Chinese1.SetChecked(false);
        English1.SetChecked(true);
    }

    // 3. Leftovers of the last job's work folder.
    settings.LoadAppSettings();
    CleanUpLeftoverWorkFolder(settings.GetString(L"Out_pth"));

    // 4. The bit rate, for the ruler.
    settings.LoadSystemSettings();
    settings.SelectNode(true, L"Encoder");
    m_Bitrate = settings.GetInt(L"MP2\\bitrate");

    // 5.-6.
    AcceptFiles(true);
    ApplyMainTexts();

    // 7. The proportions that later layouts keep.
    const double clientWidth = ClientWidth();
    for (int i = 0; i < 4; ++i) m_ColumnRatio[i] = TntListView1.ColumnWidth(i + 1) / clientWidth;
    const double barWidth = TntStatusBar1.Width();
    for (int i = 0; i < 3; ++i) m_PanelRatio[i] = TntStatusBar1.PanelWidth(i) / barWidth;

    // 8.-9.
    BuildCapacityRuler();
    CGauge1.SetParent(&TntListView1);

    // 10. As the show handler does.
    FormShow();

    // 11. The invalid-file choice lasts one run.
    settings.LoadAppSettings();
    settings.SetString(L"CheckNext", L"0");
    settings.Save();
}

void TMainMUI_Form1::CleanUpLeftoverWorkFolder(const std::wstring& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (folder.empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    {
        WIN32_FIND_DATAW entry{};
        win::FindHandle search((folder + L"\\*.*").c_str(), &entry);
        if (search.IsValid()) {
            do {
                const std::wstring name = entry.cFileName;
                if (!IsLeftoverWorkFile(forms::ToU16(name))) continue;
                if (!::DeleteFileW((folder + L"\\" + name).c_str())) {
                    Translation texts;
                    forms::ShowMessageBox(Handle(), texts.Text(L"DeleteTemp"), texts.Text(L"Information"),
                                          MB_OK | MB_ICONINFORMATION);
                }
            } while (search.Next(&entry));
        }
    }
    // Only an emptied folder goes; anything else in it keeps it.
    ::RemoveDirectoryW(folder.c_str());
}

void TMainMUI_Form1::BuildCapacityRuler() {
    m_TickCount = 30;
    int x = CGauge2.Left();
    const int y = CGauge2.Top() + CGauge2.Height() + 2;
    for (int i = 0; i < m_TickCount; ++i) {
        auto tick = std::make_unique<forms::TLabel>();
        tick->SetTransparent(true);
        tick->SetCaption(L"|");
        tick->Create(&TabSheet1, x, y);
        if (i % 5 == 0) {
            const int k = i / 5;
            forms::FontSpec large = tick->Font();
            large.sizePt += 6;
            tick->SetFont(large);
            tick->SetTop(tick->Top() - 4);

            auto size = std::make_unique<forms::TLabel>();
            size->SetTransparent(true);
            size->SetCaption(std::to_wstring(k) + L"G");
            size->Create(&TabSheet1, tick->Left() - 5, tick->Top() + tick->Height() + 3);

            auto hours = std::make_unique<forms::TLabel>();
            hours->SetTransparent(true);
            if (m_Bitrate != 0) {
                const std::string text = RulerHoursText(k, m_Bitrate);
                hours->SetCaption(std::wstring(text.begin(), text.end()));
            }
            hours->Create(&TabSheet1, size->Left(), size->Top() + size->Height() + 3);
            m_SizeLabels[k] = std::move(size);
            m_HourLabels[k] = std::move(hours);
        }
        m_Ticks[i] = std::move(tick);
        x += 10;
    }
}

void TMainMUI_Form1::ApplyMainTexts() {
    SettingsDocument settings;
    settings.LoadAppSettings();
    SetCaption(settings.GetString(L"SoftwareName"));
    TntStatusBar1.SetPanelText(1, settings.GetString(L"Status"));

    Translation texts;
    struct Caption {
        forms::TMenuItem& item;
        const wchar_t* key;
    };
    const Caption captions[] = {
        {File1, L"bfile"},         {Setting1, L"Setting"},
        {Help2, L"gp_help"},       {Help3, L"gp_help"},
        {AddFile2, L"badd"},       {PopAddFile, L"badd"},
        {AddFolder2, L"AddFolder"}, {PopAddFolder, L"AddFolder"},
        {PopAdd, L"add"},          {Delete2, L"bdel"},
        {popdel, L"bdel"},         {PopDown, L"Down"},
        {PopUp, L"Up"},            {Clear2, L"bcle"},
        {popClear, L"bcle"},       {ConvertBurn2, L"Convert_Burn"},
        {Saveconvertlist1, L"bsav"}, {Openconvertlist2, L"bope"},
        {Option1, L"bopt"},        {Autoshutdown1, L"AutoShoutDown"},
        {Language1, L"Lang_select"}, {Chinese1, L"Chinese"},
        {English1, L"English"},    {ConvetBurner1, L"Burn"},
        {Burner1, L"bsta"},        {Pause1, L"pause"},
        {Contuine1, L"Continue"},  {Stop1, L"stop"},
        {Exit2, L"bexi"},          {Visittheweb1, L"bweb"},
        {About2, L"babo"},
    };
    for (const Caption& c : captions) c.item.SetCaption(texts.Text(c.key));
    TntStatusBar1.SetPanelText(0, texts.Text(L"status"));
    TntStaticText1.SetCaption(texts.Text(L"DVD_capacity"));
    const wchar_t* columns[] = {L"chapter", L"filename", L"Title", L"size2", L"status"};
    for (int i = 0; i < 5; ++i) TntListView1.SetColumnCaption(i, texts.Text(columns[i]));
}

void TMainMUI_Form1::FormShow() {
    ApplyMainTexts();
    CGauge1.Hide();
}

void TMainMUI_Form1::FormResize() { LayoutMainWindow(); }

void TMainMUI_Form1::FormCanResize(int& newWidth, int& newHeight, bool& resize) {
    resize = ApplySizeLimit(newWidth, newHeight);
}

void TMainMUI_Form1::LayoutMainWindow() {
    const int clientWidth = ClientWidth();
    // 1.
    TntListView1.SetBounds(TntListView1.Left(), TntListView1.Top(), clientWidth + 2, Height() - 218);
    TntStatusBar1.SetWidth(clientWidth + 2);
    // 2.-3.
    for (int column = 1; column <= 4; ++column)
        TntListView1.SetColumnWidth(column, ScaledWidth(clientWidth, m_ColumnRatio[column - 1]));
    const int barWidth = TntStatusBar1.Width();
    for (int panel = 0; panel < 3; ++panel) TntStatusBar1.SetPanelWidth(panel, ScaledWidth(barWidth, m_PanelRatio[panel]));
    // 4.
    const int listHeight = TntListView1.Height();
    TntStaticText1.SetTop(listHeight - 15);
    CGauge2.SetBounds(CGauge2.Left(), listHeight - 20, CapacityGaugeWidth(TntListView1.Width(), m_TickCount),
                      CGauge2.Height());
    // 5.
    if (m_TickCount == 0 || !m_Ticks[0]) return;
    // 6. The ticks end on the gauge's lower edge.
    const int n = m_TickCount;
    const int bottom = CGauge2.Top() + CGauge2.Height();
    const int smallTop = bottom - m_Ticks[1]->Height();
    const int largeTop = bottom - m_Ticks[0]->Height();
    const int step = CGauge2.Width() / n;
    int x = CGauge2.Left() - 1;
    // 7.
    for (int i = 0; i < n; ++i) {
        forms::TLabel& tick = *m_Ticks[i];
        tick.SetCaption(L"|");
        tick.SetAutoSize(true);
        tick.SetBounds(x, smallTop, tick.Width(), tick.Height());
        if (i % 5 == 0) {
            const int k = i / 5;
            tick.SetTop(largeTop);
            forms::TLabel& size = *m_SizeLabels[k];
            size.SetBounds(tick.Left() - 5, tick.Top() + tick.Height() + 3, size.Width(), size.Height());
            forms::TLabel& hours = *m_HourLabels[k];
            hours.SetBounds(tick.Left() - 5, size.Top() + size.Height() + 3, hours.Width(), hours.Height());
        }
        x += (i % 2 == 0) ? step + 1 : step;
    }
}

void TMainMUI_Form1::TntListView1AdvancedCustomDraw(forms::TCustomDrawStage stage) {
    if (stage == forms::TCustomDrawStage::PrePaint) PlaceRowGauge();
}

void TMainMUI_Form1::PlaceRowGauge() {
    if (!m_Converting || TntListView1.Count() == 0) {
        CGauge1.Hide();
        return;
    }
    RECT r = TntListView1.ItemRect(m_CurrentRow);
    const int columns = TntListView1.ColumnCount();
    int offset = 0;
    for (int c = 0; c + 1 < columns; ++c) offset += TntListView1.ColumnWidth(c);
    r.left += offset;
    r.right = r.left + TntListView1.ColumnWidth(columns - 1);
    r.top += 1;
    r.bottom -= 1;
    CGauge1.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    CGauge1.Show();
}

void TMainMUI_Form1::Exit2Click() { Close(); }

void TMainMUI_Form1::OnDropFiles(HDROP drop) {
    // The files join the list through the list-editing commands; the drop
    // handle is the shell's and is always given back.
    ::DragFinish(drop);
}

LRESULT TMainMUI_Form1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DROPFILES) {
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    return forms::TForm::Dispatch(message, wParam, lParam);
}

LRESULT TMainMUI_Form1::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = forms::TForm::WndProc(message, wParam, lParam);
    if (message >= TransmuteProtocol::kFirstMessage && m_TransmuteCmd)
        result = m_TransmuteCmd->HandleMessage(message, static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    return result;
}

// ---------------------------------------------------------- conversion events

void TMainMUI_Form1::SetRowStatus(int row, const wchar_t* text) {
    if (row >= 0 && row < TntListView1.Count()) TntListView1.SetSubItem(row, 3, text);
}

void TMainMUI_Form1::SetRowState(int row, int32_t state) {
    if (row < 0 || row >= TntListView1.Count()) return;
    if (auto* entry = static_cast<FileEntry*>(TntListView1.Data(row))) entry->state = state;
}

void TMainMUI_Form1::ShowRowInStatusBar(int row) {
    if (row < 0 || row >= TntListView1.Count()) return;
    const std::wstring title = TntListView1.SubItem(row, 1);
    TntStatusBar1.SetPanelText(
        1, TntListView1.ItemCaption(row) + L" " + (title == L"--------" ? TntListView1.SubItem(row, 0) : title));
}

bool __stdcall TMainMUI_Form1::OnInitialization(int32_t taskIndex) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        SetRowStatus(row, L"initialization");
        SetRowState(row, static_cast<int32_t>(RowState::Initializing));
    });
}

bool __stdcall TMainMUI_Form1::OnGettingInfo(int32_t taskIndex) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        SetRowStatus(row, L"Getting Info ... ");
        SetRowState(row, static_cast<int32_t>(RowState::GettingInfo));
        if (row < TntListView1.Count() - 2) TntListView1.MakeVisible(row + 1, true);
        if (row > 0) SetRowStatus(row - 1, L"Waiting");
    });
}

bool __stdcall TMainMUI_Form1::OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        m_CurrentRow = row;
        if (row >= 0 && row < TntListView1.Count()) {
            if (auto* entry = static_cast<FileEntry*>(TntListView1.Data(row)))
                entry->duration = (int64_t(durationHigh) << 32) | uint32_t(durationLow);
        }
        ShowRowInStatusBar(row);
        SetRowState(row, static_cast<int32_t>(RowState::Converting));
        if (row > 0) {
            SetRowState(row - 1, static_cast<int32_t>(RowState::Done));
            SetRowStatus(row - 1, L"done");
        }
        if (row >= 0 && row < TntListView1.Count()) TntListView1.MakeVisible(row, true);
    });
}

bool __stdcall TMainMUI_Form1::OnFileStart(int32_t taskIndex, const wchar_t*, int32_t, int32_t, int32_t, int32_t) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        CGauge1.Show();
        SetRowStatus(row, L"Waiting");
        m_CurrentRow = m_JobIndex;
        Timer1.SetEnabled(true);
        ShowRowInStatusBar(row);
        if (row >= 0 && row < TntListView1.Count()) TntListView1.MakeVisible(row, true);
        m_Converting = true;
        SetRowState(m_CurrentRow, static_cast<int32_t>(RowState::Converting));
        if (m_CurrentRow >= 0 && m_CurrentRow < TntListView1.Count()) {
            if (auto* entry = static_cast<FileEntry*>(TntListView1.Data(m_CurrentRow))) entry->duration = 0;
        }
        if (m_CurrentRow > 0) {
            SetRowState(m_CurrentRow - 1, static_cast<int32_t>(RowState::Done));
            SetRowStatus(m_CurrentRow - 1, L"done");
        }
    });
}

bool __stdcall TMainMUI_Form1::OnSetPosFailed(int32_t taskIndex) {
    return EventGuard([&] { SetRowStatus(m_JobIndex + taskIndex, L"Set Pos Failed"); });
}

bool __stdcall TMainMUI_Form1::OnFailed(int32_t taskIndex, int32_t) {
    return EventGuard([&] {
        const int row = m_JobIndex + taskIndex;
        SetRowStatus(row, L"Failed");
        SetRowState(row, static_cast<int32_t>(RowState::Failed));
        ToolButton16.SetImageIndex(6);
    });
}

bool __stdcall TMainMUI_Form1::OnNotify(int32_t, int32_t) { return true; }

}  // namespace ui
