// The completion window, built in the test's own process in a copy of the
// install tree with the real translation component: its texts and figures,
// its design, and what its buttons start.
#include "forms/tests/window_finder.h"
#include "outside/player/PlayerIds.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/AppPaths.h"
#include "ui/FileListText.h"
#include "ui/Resources.h"
#include "ui/Translation.h"
#include "ui/Unit1_BurnComplete.h"
#include "win/Handle.h"
#include "modal_answerer.h"
#include "ui_session.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using uitest::ExpectPlace;
using uitest::Click;
using uitest::Type;
using uitest::WindowText;

using ui::CompletionReport;
using ui::TfmBurnComplete;
using uitest::OwnerDesign;
using uitest::Session;

// The processes this one started that still run.
std::vector<DWORD> ChildProcesses() {
    std::vector<DWORD> children;
    win::Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return children;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry))
        if (entry.th32ParentProcessID == ::GetCurrentProcessId()) children.push_back(entry.th32ProcessID);
    std::sort(children.begin(), children.end());
    return children;
}

std::vector<DWORD> StartedSince(const std::vector<DWORD>& before) {
    std::vector<DWORD> now = ChildProcesses(), added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

// The text of a control in another process; WM_GETTEXT is marshalled across.
std::wstring ControlText(HWND window, int id) {
    HWND control = ::GetDlgItem(window, id);
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    if (!control || !::SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                                           SMTO_ABORTIFHUNG, 5000, &copied))
        return L"<no answer>";
    return std::wstring(buffer, copied);
}

std::wstring NowText() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t date[128] = {}, time[128] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 128);
    return std::wstring(date) + L" " + time;
}

// A result folder of the test's own, with a blank and characters outside the
// code page in its name, as a user's may have; gone with the test.
struct ResultFolder {
    ResultFolder() : parent(testing::MakeTempFolder(L"r\u00E9sult \u6B4C")) {
        videoTs = parent + L"VIDEO_TS\\";
        ::CreateDirectoryW(videoTs.c_str(), nullptr);
        testing::WriteFileBytes(videoTs + L"VIDEO_TS.IFO", "DVDVIDEO-VMG");
    }
    ~ResultFolder() { testing::DeleteFolderTree(parent); }
    std::wstring parent, videoTs;
};

CompletionReport Report(const std::wstring& outputFolder) {
    CompletionReport r;
    r.items = 3;
    r.estimateBytes = ui::EstimateOutputBytes(3723, 192);
    r.bitrateKbps = 192;
    r.memoFolder = L"C:\\M\u00FAsica\\\u6B4C";
    r.outputFolder = outputFolder;
    return r;
}

TEST(CompletionWindow, ShowsTheJobsFiguresAndTheTranslatedTexts) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    const struct {
        int items;
        int64_t seconds;
        int32_t kbps;
        const wchar_t* size;
        const wchar_t* time;
    } cases[] = {
        {3, 3723, 192, L"Size: 287MB", L"Playing time: 01:02:03"},
        {150, 36000, 224, L"Size: 1184MB", L"Playing time: 10:00:00"},
    };
    for (const auto& c : cases) {
        TfmBurnComplete window(&owner);
        CompletionReport report = Report(L"");
        report.items = c.items;
        report.estimateBytes = ui::EstimateOutputBytes(c.seconds, c.kbps);
        report.bitrateKbps = c.kbps;
        const std::wstring before = NowText();
        window.ShowFigures(report);
        const std::wstring after = NowText();

        EXPECT_EQ(L"Job Complete", window.Caption());
        EXPECT_EQ(L"Completed Successfully!", window.TntLabel1.Caption());
        EXPECT_EQ(L"Congratulations! Your DVD-Video is ready.", window.lblcongrat.Caption());
        EXPECT_EQ(L"Items: " + std::to_wstring(c.items), window.lblTotalIt.Caption());
        EXPECT_EQ(c.size, window.lblTotalSize.Caption());
        EXPECT_EQ(c.time, window.lblTotalTime.Caption());
        const std::wstring date = window.lblTime.Caption();
        EXPECT_TRUE(date == L"Date: " + before || date == L"Date: " + after)
            << testing::Narrow(date) << " is neither " << testing::Narrow(before) << " nor " << testing::Narrow(after);
        EXPECT_EQ(L"Output folder:", window.lblOutputDir.Caption());
        EXPECT_EQ(0u, window.lblIntroduct.Caption().find(L"Play shows the DVD-Video"));
        EXPECT_EQ(L"Play", window.btnPlay.Caption());
        EXPECT_EQ(L"Open Folder", window.btnOpenFile.Caption());
        EXPECT_EQ(L"Save List...", window.btnSaveList.Caption());
        EXPECT_EQ(L"Close", window.btnClose.Caption());
        EXPECT_EQ(report.memoFolder, window.TntMemo1.Text()) << "the folder, whole";
    }
    // The caption goes through the Western code page; the labels keep every character.
    ASSERT_TRUE(::CopyFileW(ui::LanguageFile(L"chinese.xml").c_str(), ui::LanguageFile().c_str(), FALSE));
    TfmBurnComplete window(&owner);
    window.ShowFigures(Report(L""));
    ui::Translation texts;
    EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"burn_complete")), window.Caption());
    EXPECT_NE(std::wstring::npos, window.Caption().find(L'?'));
    EXPECT_EQ(texts.Text(L"successful"), window.TntLabel1.Caption());
    EXPECT_EQ(texts.Text(L"BurnSize") + L"287MB", window.lblTotalSize.Caption());
}

TEST(CompletionWindow, HasItsDesignedFrameIconAndPlaces) {
    RUN_IN_INSTALL_COPY();
    Session session;
    session.app.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    forms::TForm owner(nullptr, OwnerDesign());
    // The window's own icon, the one the library carries, not the application's.
    const HICON own = static_cast<HICON>(::LoadImageW(forms::ModuleInstance(), MAKEINTRESOURCEW(IDI_APP_ICON),
                                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    ASSERT_NE(nullptr, own);
    ASSERT_NE(session.app.Icon(), own);
    uitest::ExpectFrame({"completion window", [](forms::TForm* o) { return std::make_unique<TfmBurnComplete>(o); },
                         525, 371, false},
                        owner, own);

    TfmBurnComplete window(&owner);
    const struct {
        const char* what;
        const forms::TControl& control;
        forms::DesignBox place;
    } places[] = {
        {"Image1", window.Image1, {8, 10, 177, 305}},         {"TntLabel1", window.TntLabel1, {192, 14, 296, 27}},
        {"lblTime", window.lblTime, {257, 159, 180, 13}},     {"TntMemo1", window.TntMemo1, {256, 201, 233, 45}},
        {"lblIntroduct", window.lblIntroduct, {229, 249, 287, 65}}, {"Bevel1", window.Bevel1, {-5, 320, 526, 2}},
        {"btnClose", window.btnClose, {416, 336, 81, 25}},
    };
    for (const auto& p : places) ExpectPlace(p.place, p.control, p.what);
    // A long text keeps the designed box.
    window.ShowFigures(Report(L""));
    EXPECT_EQ(177, window.lblTotalSize.Width());
    EXPECT_EQ(13, window.lblTotalSize.Height());
    EXPECT_FALSE(window.Image1.Empty());
    EXPECT_TRUE(window.TntLabel1.Font().bold);
    EXPECT_EQ(19, window.TntLabel1.Font().heightPx);
    EXPECT_EQ(L"Microsoft Sans Serif", window.lblIntroduct.Font().name);
    EXPECT_TRUE(::GetWindowLongW(window.TntMemo1.Handle(), GWL_STYLE) & ES_READONLY);
}

TEST(CompletionWindow, PlayStartsThePlayerOnTheResultsVideoTsIfo) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    ResultFolder result;
    TfmBurnComplete window(&owner);
    window.ShowFigures(Report(result.videoTs));
    window.Show();
    const std::vector<DWORD> before = ChildProcesses();
    Click(window.btnPlay);

    // The player's window, in the one process the click started.
    DWORD player = 0;
    HWND shown = nullptr;
    const DWORD start = ::GetTickCount();
    while (!shown && ::GetTickCount() - start < 10000) {
        const std::vector<DWORD> started = StartedSince(before);
        ASSERT_LE(started.size(), 1u);
        if (!started.empty()) {
            player = started[0];
            shown = formstest::FindVisibleWindow(player, player::kWindowClass);
        }
        if (!shown) session.app.ProcessMessagesFor(50);
    }
    ASSERT_NE(nullptr, shown) << "no player window appeared";
    win::Handle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, player));
    EXPECT_EQ(testing::Narrow(result.videoTs + L"VIDEO_TS.IFO"),
              testing::Narrow(ControlText(shown, player::kPathEditId)));
    EXPECT_EQ(testing::Narrow(player::kFileExists), testing::Narrow(ControlText(shown, player::kStatusId)));

    ::PostMessageW(shown, WM_CLOSE, 0, 0);
    if (process && ::WaitForSingleObject(process.Get(), 10000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the player did not close";
        ::TerminateProcess(process.Get(), 99);
    }
}

TEST(CompletionWindow, PlayAndOpenFolderStartNothingWhenTheResultWentToADisc) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    TfmBurnComplete window(&owner);
    window.ShowFigures(Report(L""));
    window.Show();
    const std::vector<DWORD> before = ChildProcesses();
    Click(window.btnPlay);
    Click(window.btnOpenFile);
    // What either would start shows up well within this.
    for (int i = 0; i < 20; ++i) {
        session.app.ProcessMessagesFor(50);
        EXPECT_TRUE(StartedSince(before).empty());
    }
}

TEST(CompletionWindow, SaveListHandsOverTheWindowAndCloseEndsTheModalLoop) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TfmBurnComplete window(&owner);
    window.ShowFigures(Report(L""));
    std::vector<HWND> saveOwners;
    window.OnSaveList = [&](HWND o) { saveOwners.push_back(o); };
    bool openAfterSave = false;
    uitest::ModalAnswerer answer(L"TfmBurnComplete", [&](forms::TForm& f) {
        auto& w = dynamic_cast<TfmBurnComplete&>(f);
        Click(w.btnSaveList);
        openAfterSave = ::IsWindowVisible(w.Handle()) && w.ModalResult() == forms::mrNone;
        Click(w.btnClose);
    });
    // A window that does not close is ended here, with a result Close never gives.
    forms::TTimer guard(8000, true);
    guard.OnTimer = [&] {
        guard.SetEnabled(false);
        window.SetModalResult(forms::mrOk);
    };
    EXPECT_EQ(forms::mrCancel, window.ShowModal());
    EXPECT_EQ(1, answer.Answered());
    EXPECT_EQ(std::vector<HWND>{window.Handle()}, saveOwners);
    EXPECT_TRUE(openAfterSave);
    EXPECT_FALSE(::IsWindowVisible(window.Handle()));
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
}

}  // namespace
