// The Help menu's web items, the about box and the Auto shutdown item of the
// main window, in a copy of the install tree with the real settings and
// translation components. The shell's handlers of the https and mailto
// schemes are replaced for the test by a program that records how it was
// started.
#include "dialog_test_support.h"
#include "modal_answerer.h"
#include "ui_session.h"
#include "forms/tests/window_finder.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/AppPaths.h"
#include "ui/MainMUI_About.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/Translation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using uitest::ExpectPlace;

using ui::TMainMUI_About_Form2;
using ui::TMainMUI_Form1;
namespace keys = settings::keys;

constexpr const wchar_t* kWeb = L"https://www.sonorvane.example/";
constexpr const wchar_t* kMail = L"support@sonorvane.example";

void SetAppSetting(const settings::Key& key, const std::wstring& value) {
    settings::AppSettings s;
    s.SetText(key, value);
    s.Save();
}

std::wstring AppSetting(const settings::Key& key) { return settings::AppSettings().Text(key); }

std::wstring Recorder() { return testing::TestBinDir() + L"shell_recorder.exe"; }

// For its lifetime the handlers of the https, http and mailto schemes start
// the recording program, which appends its command line to a file of this
// test. The per-user keys take them on Windows; Wine's classes root does not
// look at those, so the machine's keys are replaced too (where they cannot
// be written, the per-user ones decide anyway). What the keys held is kept
// aside and put back after, also after a run that was killed halfway; tests
// of other processes wait for the handlers (a named mutex, bounded).
class RecordingShellHandlers {
public:
    RecordingShellHandlers() : folder_(testing::MakeTempFolder(L"shellrec")), record_(folder_ + L"record.txt") {
        mutex_ = ::CreateMutexW(nullptr, FALSE, L"Local\\SonorvaneRecordingShellHandlers");
        const DWORD wait = mutex_ ? ::WaitForSingleObject(mutex_, 120000) : WAIT_FAILED;
        owned_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
        if (!owned_) return;
        RestoreKeptKeys();
        ::SetEnvironmentVariableW(L"SONORVANE_SHELL_RECORD", record_.c_str());
        const std::wstring command = L"\"" + Recorder() + L"\" \"%1\"";
        for (const Root& root : kRoots) {
            for (const wchar_t* scheme : kSchemes) {
                const std::wstring key = std::wstring(L"Software\\Classes\\") + scheme;
                HKEY existing = nullptr;
                if (::RegOpenKeyExW(root.key, key.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS) {
                    CopyTree(existing, HKEY_CURRENT_USER, KeptKey(root, scheme));
                    ::RegCloseKey(existing);
                }
                // Marks that the key was replaced, so that a key that did not exist is removed again.
                SetValue(HKEY_CURRENT_USER, KeptKey(root, scheme), L"SonorvaneReplaced", L"");
                ::RegDeleteTreeW(root.key, key.c_str());
                SetValue(root.key, key, L"", std::wstring(L"URL:") + scheme);
                SetValue(root.key, key, L"URL Protocol", L"");
                SetValue(root.key, key + L"\\shell\\open\\command", L"", command);
            }
        }
    }

    ~RecordingShellHandlers() {
        if (owned_) {
            RestoreKeptKeys();
            ::SetEnvironmentVariableW(L"SONORVANE_SHELL_RECORD", nullptr);
            ::ReleaseMutex(mutex_);
        }
        if (mutex_) ::CloseHandle(mutex_);
        testing::DeleteFolderTree(folder_);
    }

    RecordingShellHandlers(const RecordingShellHandlers&) = delete;
    RecordingShellHandlers& operator=(const RecordingShellHandlers&) = delete;

    bool ready() const { return owned_; }

    // The command lines recorded so far, one a start.
    std::vector<std::wstring> Starts() const {
        std::vector<std::wstring> lines;
        const std::wstring text = testing::Widen(testing::ReadFileBytes(record_));
        size_t from = 0;
        for (size_t end; (end = text.find(L'\n', from)) != std::wstring::npos; from = end + 1)
            lines.push_back(text.substr(from, end - from));
        return lines;
    }

    // Waits (bounded) until `count` starts are recorded, then a little
    // longer, so that a start too many shows as well.
    std::vector<std::wstring> WaitForStarts(size_t count, unsigned limitMs = 15000) const {
        const DWORD start = ::GetTickCount();
        while (Starts().size() < count && ::GetTickCount() - start < limitMs) ::Sleep(25);
        ::Sleep(400);
        return Starts();
    }

    // The command line the shell gives the recording program for `target`.
    static std::wstring StartFor(const std::wstring& target) { return L"\"" + Recorder() + L"\" \"" + target + L"\""; }

private:
    struct Root {
        HKEY key;
        const wchar_t* name;
    };
    static inline const Root kRoots[] = {{HKEY_CURRENT_USER, L"user"}, {HKEY_LOCAL_MACHINE, L"machine"}};
    static constexpr const wchar_t* kSchemes[] = {L"https", L"http", L"mailto"};
    static constexpr const wchar_t* kKeptRoot = L"Software\\SonorvaneTests\\KeptShellHandlers";

    static std::wstring KeptKey(const Root& root, const wchar_t* scheme) {
        return std::wstring(kKeptRoot) + L"\\" + root.name + L"\\" + scheme;
    }

    // Puts back every replaced key as it was kept (none, when it did not exist).
    static void RestoreKeptKeys() {
        for (const Root& root : kRoots) {
            for (const wchar_t* scheme : kSchemes) {
                HKEY kept = nullptr;
                if (::RegOpenKeyExW(HKEY_CURRENT_USER, KeptKey(root, scheme).c_str(), 0, KEY_ALL_ACCESS, &kept) !=
                    ERROR_SUCCESS)
                    continue;
                const std::wstring key = std::wstring(L"Software\\Classes\\") + scheme;
                ::RegDeleteTreeW(root.key, key.c_str());
                ::RegDeleteValueW(kept, L"SonorvaneReplaced");
                DWORD subKeys = 0, values = 0;
                ::RegQueryInfoKeyW(kept, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                   nullptr, nullptr, nullptr);
                if (subKeys + values > 0) CopyTree(kept, root.key, key);
                ::RegCloseKey(kept);
            }
        }
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\SonorvaneTests");
    }

    static void CopyTree(HKEY from, HKEY toRoot, const std::wstring& to) {
        HKEY target = nullptr;
        if (::RegCreateKeyExW(toRoot, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) !=
            ERROR_SUCCESS)
            return;
        ::RegCopyTreeW(from, nullptr, target);
        ::RegCloseKey(target);
    }

    static void SetValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
        HKEY k = nullptr;
        if (::RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
            return;
        ::RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(k);
    }

    std::wstring folder_;
    std::wstring record_;
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

// The main window of the install copy, without its start-up recorder scan,
// which the modal about box's message loop would otherwise start.
struct MainWindow {
    MainWindow() { form.SearchEquipTimer.SetEnabled(false); }
    TMainMUI_Form1 form;
};

// Opens the about box from the Help menu and hands it to `answer`, which
// closes it; a box still open after the bound is closed by force (false).
bool OpenAbout(TMainMUI_Form1& form, std::function<void(TMainMUI_About_Form2&)> answer) {
    bool answered = false;
    uitest::ModalAnswerer answerer(L"TMainMUI_About_Form2", [&](forms::TForm& f) {
        answered = true;
        answer(dynamic_cast<TMainMUI_About_Form2&>(f));
    });
    forms::TTimer guard(20000, true);
    guard.OnTimer = [&] {
        guard.SetEnabled(false);
        HWND box = formstest::FindVisibleWindow(::GetCurrentProcessId(), L"TMainMUI_About_Form2");
        if (auto* f = dynamic_cast<forms::TForm*>(forms::TWinControl::FromHandle(box))) f->SetModalResult(forms::mrCancel);
    };
    form.About2.Click();
    return answered && guard.Enabled();
}

// A left click in the middle of a control of the box, as the mouse gives it.
void ClickAt(forms::TForm& box, const forms::TControl& control) {
    const LPARAM at = MAKELPARAM(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
    ::SendMessageW(box.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(box.Handle(), WM_LBUTTONUP, 0, at);
}

// ------------------------------------------------------------ web items

TEST(HelpMenu, HelpAndVisitTheWebOpenTheHomePageThroughTheShell) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    RecordingShellHandlers shell;
    ASSERT_TRUE(shell.ready());
    SetAppSetting(keys::Web, kWeb);
    SetAppSetting(keys::WebHelp, L"https://help.elsewhere.example/");
    MainWindow w;

    w.form.Help3.Click();
    ASSERT_EQ(1u, shell.WaitForStarts(1).size());
    w.form.Visittheweb1.Click();
    const std::vector<std::wstring> starts = shell.WaitForStarts(2);
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(RecordingShellHandlers::StartFor(kWeb), starts[0]) << "the Help item opens the home page";
    EXPECT_EQ(starts[0], starts[1]) << "both items open the same address";

    // The items' shortcuts reach the same handlers.
    EXPECT_TRUE(w.form.IsShortCut('H', forms::ssCtrl, nullptr));
    EXPECT_TRUE(w.form.IsShortCut('V', forms::ssCtrl, nullptr));
    EXPECT_EQ(4u, shell.WaitForStarts(4).size());
}

TEST(HelpMenu, AWebSettingThatIsNoWebAddressStartsNothing) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    RecordingShellHandlers shell;
    ASSERT_TRUE(shell.ready());
    MainWindow w;
    // The recording program itself would record its start if the shell ran it.
    for (const std::wstring& web : {Recorder(), L"\"" + Recorder() + L"\" x", std::wstring(),
                                    std::wstring(L"file:///") + Recorder(), std::wstring(L"https://x\t/")}) {
        SetAppSetting(keys::Web, web);
        w.form.Help3.Click();
        w.form.Visittheweb1.Click();
    }
    // A good address afterwards is the only start.
    SetAppSetting(keys::Web, L"HTTP://www.sonorvane.example/start");
    w.form.Help3.Click();
    const std::vector<std::wstring> starts = shell.WaitForStarts(1);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(RecordingShellHandlers::StartFor(L"HTTP://www.sonorvane.example/start"), starts[0]);
}

// -------------------------------------------------------------- about box

TEST(AboutBox, HasItsDesignedFrameAndTheApplicationsIcon) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    session.app.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    uitest::ExpectFrame({"about box", [](forms::TForm* o) { return std::make_unique<TMainMUI_About_Form2>(o); }, 401,
                         313, false},
                        owner, session.app.Icon());
}

TEST(AboutBox, ControlsSitAtTheirDesignedPlacesAndTheLinksLookLikeLinks) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    forms::TForm owner(nullptr, uitest::OwnerDesign());
    TMainMUI_About_Form2 box(&owner);
    const struct {
        const char* what;
        const forms::TControl& control;
        forms::DesignBox place;  // a width of 0: sized by its text
    } places[] = {
        {"Image1", box.Image1, {0, 0, 401, 121}},         {"Label1", box.Label1, {25, 155, 139, 13}},
        {"Label2", box.Label2, {169, 155, 0, 0}},         {"Label3", box.Label3, {25, 175, 102, 13}},
        {"Label4", box.Label4, {130, 175, 258, 13}},      {"Label18", box.Label18, {25, 194, 107, 13}},
        {"m_LabelHomePage", box.m_LabelHomePage, {131, 194, 0, 0}}, {"Label10", box.Label10, {24, 213, 105, 13}},
        {"m_LabelMail", box.m_LabelMail, {131, 213, 0, 0}}, {"Bevel1", box.Bevel1, {19, 264, 364, 2}},
        {"Button1", box.Button1, {300, 283, 75, 25}},
    };
    for (const auto& p : places) ExpectPlace(p.place, p.control, p.what);
    for (const forms::TControl* link : {&box.m_LabelHomePage, &box.m_LabelMail}) {
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_HAND), link->Cursor());
        EXPECT_EQ(RGB(0, 0, 255), link->Font().color);
        EXPECT_TRUE(link->Font().underline);
    }
    EXPECT_EQ(nullptr, box.Label3.Cursor()) << "only the links show the hand";
    EXPECT_EQ(L"All rights reserved.", box.Label4.Caption());
    EXPECT_EQ(forms::TAlignment::Right, box.Label4.Alignment()) << "the notice ends at its box's right end";
    EXPECT_EQ(forms::TextKind::CodePage, box.Label1.Kind()) << "the labels keep code-page text";
}

TEST(AboutBox, ShowsTheSettingsAndTheTranslatedTextsAndClosesWithOk) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    SetAppSetting(keys::SoftwareName, L"Sonorvane Studio");
    SetAppSetting(keys::version, L"Version 2.5 build 7");
    SetAppSetting(keys::Web, kWeb);
    SetAppSetting(keys::EMail, kMail);
    MainWindow w;
    for (const wchar_t* language : {L"english.xml", L"chinese.xml"}) {
        ASSERT_TRUE(::CopyFileW(ui::LanguageFile(language).c_str(), ui::LanguageFile().c_str(), FALSE));
        ui::Translation texts;
        bool seen = false;
        ASSERT_TRUE(OpenAbout(w.form, [&](TMainMUI_About_Form2& box) {
            seen = true;
            EXPECT_EQ(w.form.Handle(), ::GetWindow(box.Handle(), GW_OWNER));
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"babo")), box.Caption());
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"CopyRight")), box.Label3.Caption());
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"homepage")), box.Label18.Caption());
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"suppert")), box.Label10.Caption());
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"ok")), box.Button1.Caption());
            EXPECT_EQ(L"Sonorvane Studio", box.Label1.Caption());
            EXPECT_EQ(L"Version 2.5 build 7", box.Label2.Caption());
            EXPECT_EQ(kWeb, box.m_LabelHomePage.Caption());
            EXPECT_EQ(kMail, box.m_LabelMail.Caption());
            ASSERT_FALSE(box.Image1.Empty()) << "the installed picture about.bmp";
            EXPECT_EQ(401, box.Image1.PictureSize().cx);
            EXPECT_EQ(121, box.Image1.PictureSize().cy);
            box.Button1.Click();
        })) << testing::Narrow(language);
        EXPECT_TRUE(seen);
        EXPECT_EQ(nullptr, formstest::FindVisibleWindow(::GetCurrentProcessId(), L"TMainMUI_About_Form2"))
            << "the box is gone once closed";
    }
}

TEST(AboutBox, APictureThatCannotBeLoadedLeavesItsAreaEmpty) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    const std::wstring notABitmap = L"notes.bmp";
    ASSERT_TRUE(testing::WriteFileBytes(ui::AboutPictureFile(notABitmap), "this is no picture"));
    MainWindow w;
    for (const std::wstring& name : {std::wstring(L"missing.bmp"), notABitmap, std::wstring()}) {
        SetAppSetting(keys::AboutImagePath, name);
        bool seen = false;
        ASSERT_TRUE(OpenAbout(w.form, [&](TMainMUI_About_Form2& box) {
            seen = true;
            EXPECT_TRUE(box.Image1.Empty());
            EXPECT_EQ(AppSetting(keys::SoftwareName), box.Label1.Caption()) << "the rest of the box is filled";
            box.Button1.Click();
        })) << testing::Narrow(name);
        EXPECT_TRUE(seen) << testing::Narrow(name);
    }
}

TEST(AboutBox, TheLinksOpenTheHomePageAndAMailToTheSupportAddress) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    RecordingShellHandlers shell;
    ASSERT_TRUE(shell.ready());
    SetAppSetting(keys::Web, kWeb);
    SetAppSetting(keys::EMail, kMail);
    MainWindow w;
    std::vector<std::wstring> starts;
    ASSERT_TRUE(OpenAbout(w.form, [&](TMainMUI_About_Form2& box) {
        ClickAt(box, box.m_LabelMail);
        shell.WaitForStarts(1);
        ClickAt(box, box.m_LabelHomePage);
        starts = shell.WaitForStarts(2);
        ClickAt(box, box.Label3);  // no link
        box.Button1.Click();
    }));
    ASSERT_EQ(2u, shell.WaitForStarts(2).size());
    EXPECT_EQ(RecordingShellHandlers::StartFor(std::wstring(L"mailto:") + kMail), starts[0]);
    EXPECT_EQ(RecordingShellHandlers::StartFor(kWeb), starts[1]);
}

TEST(AboutBox, LinksThatAreNoAddressesStartNothing) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    RecordingShellHandlers shell;
    ASSERT_TRUE(shell.ready());
    MainWindow w;
    const struct {
        std::wstring web, mail;
    } cases[] = {
        {Recorder(), Recorder()},
        {L"", L""},
        {L"www.sonorvane.example", L"support@sonorvane.example?subject=x"},
        {L"https://x /", L"a@b@c"},
    };
    for (const auto& c : cases) {
        SetAppSetting(keys::Web, c.web);
        SetAppSetting(keys::EMail, c.mail);
        ASSERT_TRUE(OpenAbout(w.form, [&](TMainMUI_About_Form2& box) {
            ClickAt(box, box.m_LabelHomePage);
            ClickAt(box, box.m_LabelMail);
            box.Button1.Click();
        }));
    }
    EXPECT_TRUE(shell.WaitForStarts(1, 500).empty());
}

// ----------------------------------------------------------- Auto shutdown

TEST(AutoShutdownItem, TogglesTheSettingAndTheCheckMarkAndTwiceReturnsBoth) {
    RUN_IN_INSTALL_COPY();
    uitest::Session session;
    const struct {
        const wchar_t* stored;
        bool checked;
        const wchar_t* afterOne;
        const wchar_t* afterTwo;
    } cases[] = {
        {L"0", false, L"1", L"0"},
        {L"1", true, L"0", L"1"},
        {L"", false, L"1", L"0"},  // empty: reads 0
    };
    for (const auto& c : cases) {
        SetAppSetting(keys::AutoShutdown, c.stored);
        MainWindow w;
        ASSERT_EQ(c.checked, w.form.Autoshutdown1.Checked()) << testing::Narrow(c.stored);
        w.form.Autoshutdown1.Click();
        EXPECT_EQ(!c.checked, w.form.Autoshutdown1.Checked()) << testing::Narrow(c.stored);
        EXPECT_EQ(c.afterOne, AppSetting(keys::AutoShutdown)) << testing::Narrow(c.stored);
        w.form.Autoshutdown1.Click();
        EXPECT_EQ(c.checked, w.form.Autoshutdown1.Checked()) << testing::Narrow(c.stored);
        EXPECT_EQ(c.afterTwo, AppSetting(keys::AutoShutdown)) << testing::Narrow(c.stored);
    }
}

}  // namespace
