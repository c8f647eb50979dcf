// The hard-disk output folder: its acceptance (names, the write test, the
// room on the drive) and the two windows that ask for it, built in the
// test's own process in a copy of the install tree, with the real settings
// and translation components.
#include "forms/tests/dialog_watcher.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/AppPaths.h"
#include "ui/OutputFolderCheck.h"
#include "ui/Translation.h"
#include "ui/Unit1_OutpthHDisk.h"
#include "ui/Unit1_Output_HD.h"
#include "ui_session.h"

#include "box_recorder.h"
#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using uitest::ExpectPlace;
using uitest::FreeBytes;
using uitest::UseLanguageFile;
using uitest::RunModal;
using uitest::ModalRun;
using uitest::BoxLook;
using uitest::BoxRecorder;
using uitest::Click;
using uitest::TempFolder;
using uitest::Type;
using uitest::WindowText;

using ui::FolderCheck;
using ui::OutputChoice;
using ui::TfmOutpthHDisk;
using ui::TForm1_Output_HD;
using uitest::Session;

// Drive sizes here go beyond 32 bits, so the shift starts from an int64_t. Shifting a plain int by
// 40 would be undefined.
constexpr int64_t kTiB = int64_t(1) << 40;
constexpr int64_t kGiB = int64_t(1) << 30;

// Turns a result into text so that EXPECT_STREQ prints both outcomes as words when a case fails. A
// value outside the three enumerators comes out as "?", which matches no expected name.
const char* Name(FolderCheck c) {
    switch (c) {
    case FolderCheck::Accepted:
        return "Accepted";
    case FolderCheck::NotWritable:
        return "NotWritable";
    case FolderCheck::TooLittleRoom:
        return "TooLittleRoom";
    }
    return "?";
}

// ---------------------------------------------------------------- the acceptance

TEST(OutputDialogs, FolderCheckRefusesByNameAWritableFolderTheRulesDoNotAllow) {
    RUN_IN_INSTALL_COPY();
    TempFolder folder;
    // A writable folder just beyond the length limit, and its writable parent.
    // The last name gets one to eleven characters whatever the temporary
    // folder's length (it holds a process number and a tick count).
    std::wstring deep = folder.Path();
    while (deep.size() + 11 + 2 <= ui::kMaxOutputFolderChars) deep += L"\\abcdefghij";
    // Fills the path up to exactly the limit. Each round above adds 11 characters and stops once
    // fewer than 13 are left. With 13 left one more round runs, leaving 2: a backslash and one k.
    // With 12 left the loop stops, and the name is a backslash and eleven k's.
    const std::wstring atLimit = deep + L"\\" + std::wstring(ui::kMaxOutputFolderChars - deep.size() - 1, L'k');
    // One more letter on the last name makes this a sibling of atLimit, not a folder inside it.
    // That is why atLimit can be expected to list as empty below.
    const std::wstring tooLong = atLimit + L"l";
    for (const std::wstring* f : {&atLimit, &tooLong}) {
        // CreateDirectoryW makes one level at a time, so each prefix ending before a backslash is
        // created in turn, and then the whole path. On the second path the shared parents exist
        // already and those calls fail. Their result is ignored, and the attributes of the full
        // path decide whether the setup worked.
        for (size_t at = folder.Path().size() + 1; at <= f->size(); ++at)
            if (at == f->size() || (*f)[at] == L'\\') ::CreateDirectoryW(f->substr(0, at).c_str(), nullptr);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(f->c_str())) << f->size();
    }
    ASSERT_EQ(ui::kMaxOutputFolderChars, atLimit.size());
    // With the temporary folder current, the relative name "Music" and the bare drive "X:" both
    // lead to real folders here, so a refusal of either can only come from how it is spelled. The
    // current folder is moved away again at the end, because Windows does not delete a folder that
    // is some process's current one.
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.Path().c_str()));
    ASSERT_TRUE(::CreateDirectoryW((folder.Slashed() + L"Music").c_str(), nullptr));

    // Win32 takes forward slashes too, so this spelling names the same existing, writable folder
    // as the first case. Only the form of the name can get it refused.
    std::wstring forwardSlashes = folder.Path();
    std::replace(forwardSlashes.begin(), forwardSlashes.end(), L'\\', L'/');
    const struct {
        const char* what;
        std::wstring path;
        FolderCheck check;
    } cases[] = {
        {"the folder", folder.Path(), FolderCheck::Accepted},
        {"with its backslash", folder.Slashed(), FolderCheck::Accepted},
        {"at the length limit", atLimit, FolderCheck::Accepted},
        {"one character longer", tooLong, FolderCheck::NotWritable},
        {"relative, from the current folder", L"Music", FolderCheck::NotWritable},
        {"the current folder of the drive", folder.Path().substr(0, 2), FolderCheck::NotWritable},
        {"with forward slashes", forwardSlashes, FolderCheck::NotWritable},
        {"with a wildcard", folder.Slashed() + L"Mus?c", FolderCheck::NotWritable},
        {"empty", L"", FolderCheck::NotWritable},
        {"the work root", L"C:\\DO3Zurarer", FolderCheck::NotWritable},
        {"inside the work root", L"c:\\do3zurarer\\temp", FolderCheck::NotWritable},
        {"a share", L"\\\\server\\share\\x", FolderCheck::NotWritable},
    };
    // Each case passes a need of 0, so the room on the drive plays no part in the outcome. The
    // three folders that a wrongly started or unfinished write test could leave a file in are
    // listed after every case.
    for (const auto& c : cases) {
        EXPECT_STREQ(Name(c.check), Name(ui::CheckOutputFolder(c.path, 0))) << c.what;
        // The refused ones were refused before the write test: nothing to clean up either way.
        EXPECT_TRUE(testing::NamesIn(atLimit).empty()) << c.what;
        EXPECT_TRUE(testing::NamesIn(tooLong).empty()) << c.what;
        EXPECT_TRUE(testing::NamesIn(folder.Slashed() + L"Music").empty()) << c.what;
    }
    ::SetCurrentDirectoryW(testing::AppDir().c_str());
}

TEST(OutputDialogs, FolderCheckWriteTestKeepsTheUsersFilesAndLeavesNothingOfItsOwn) {
    RUN_IN_INSTALL_COPY();
    TempFolder folder;
    // The length is given because the text holds a zero byte that would otherwise end it. It
    // counts 24 letters, spaces and marks, the three bytes after them and the literal's own
    // closing zero: 24 + 3 + 1 = 28.
    const std::string bytes("the user's own test file\0\x01\xFF", 28);
    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"test", bytes));
    // A folder takes the second name, so the write test has to cope with a name held by something
    // other than a file. Together with "test" and "test3" this leaves "test2" as a gap between
    // taken names.
    ASSERT_TRUE(::CreateDirectoryW((folder.Slashed() + L"test1").c_str(), nullptr));
    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"test3", "3"));
    FILETIME before{};
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(::GetFileAttributesExW((folder.Slashed() + L"test").c_str(), GetFileExInfoStandard, &data));
        // The time is taken before the first check. Equal bytes alone would not show that a file
        // had been rewritten with the same content, but a changed write time does.
        before = data.ftLastWriteTime;
    }
    const std::vector<std::wstring> names{L"test", L"test1", L"test3"};
    // Both spellings of the folder are tried, since the name of the test file is joined to the
    // path and the trailing backslash must make no difference. The second round also runs on what
    // the first one left behind.
    for (const std::wstring& path : {folder.Path(), folder.Slashed()}) {
        EXPECT_STREQ("Accepted", Name(ui::CheckOutputFolder(path, 0))) << testing::Narrow(path);
        EXPECT_EQ(names, testing::NamesIn(folder.Path())) << "only the user's names stay";
        EXPECT_EQ(bytes, testing::ReadFileBytes(folder.Slashed() + L"test"));
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(::GetFileAttributesExW((folder.Slashed() + L"test").c_str(), GetFileExInfoStandard, &data));
        EXPECT_EQ(0, ::CompareFileTime(&before, &data.ftLastWriteTime)) << "the user's file was not even opened for writing";
    }
    // An empty folder stays empty.
    TempFolder empty;
    EXPECT_STREQ("Accepted", Name(ui::CheckOutputFolder(empty.Path(), 0)));
    EXPECT_TRUE(testing::NamesIn(empty.Path()).empty());
}

TEST(OutputDialogs, FolderCheckTriesABoundedNumberOfNamesAndRefusesWhatCannotHoldAFile) {
    RUN_IN_INSTALL_COPY();
    TempFolder folder;
    // Takes the whole series of names: n = 0 gives plain "test", then come "test1", "test2" and so
    // on up to kWriteTestNames - 1. Leaving any one of them out would make the refusal below fail.
    for (int n = 0; n < ui::kWriteTestNames; ++n)
        ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"test" + (n ? std::to_wstring(n) : L""), "x"));
    EXPECT_STREQ("NotWritable", Name(ui::CheckOutputFolder(folder.Path(), 0))) << "every name it may try is taken";
    // Frees a name well inside the series, so the search has to go past many taken names to reach
    // it. This needs kWriteTestNames to be at least 58; with fewer there is no "test57" and the
    // deletion fails.
    ASSERT_TRUE(::DeleteFileW((folder.Slashed() + L"test57").c_str()));
    EXPECT_STREQ("Accepted", Name(ui::CheckOutputFolder(folder.Path(), 0))) << "one name free again";
    // The count is back to one less than the full series: the freed name was used for the test
    // file and then removed, while the other files stayed.
    EXPECT_EQ(size_t(ui::kWriteTestNames - 1), testing::NamesIn(folder.Path()).size()) << "and it is gone again";

    ASSERT_TRUE(testing::WriteFileBytes(folder.Slashed() + L"plain.txt", "x"));
    const struct {
        const char* what;
        std::wstring path;
    } refused[] = {
        {"a folder that does not exist", folder.Slashed() + L"missing"},
        {"below a folder that does not exist", folder.Slashed() + L"missing\\deeper"},
        {"a file", folder.Slashed() + L"plain.txt"},
        {"a drive that does not exist", L"Q:\\Music"},
    };
    for (const auto& r : refused) {
        // The write test comes before the room test, so no need makes these anything else.
        EXPECT_STREQ("NotWritable", Name(ui::CheckOutputFolder(r.path, 0))) << r.what;
        // A need of 1000 TiB would give TooLittleRoom if the room were looked at first. Getting
        // NotWritable for it as well fixes the order of the two tests, and with it the message the
        // user sees.
        EXPECT_STREQ("NotWritable", Name(ui::CheckOutputFolder(r.path, kTiB * 1000))) << r.what;
    }
    // Checking a missing folder must not create it as a side effect.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder.Slashed() + L"missing").c_str()));
}

TEST(OutputDialogs, FolderCheckWeighsTheNeedAgainstTheFreeSpaceOfTheFoldersDrive) {
    RUN_IN_INSTALL_COPY();
    TempFolder folder;
    const uint64_t free = FreeBytes(folder.Path());
    // The table subtracts 1 GiB from the free space and still expects acceptance, and it expects
    // the reserve alone to fit. On an almost full drive these cases would fail for reasons that
    // have nothing to do with the check.
    ASSERT_GT(free, uint64_t(4 * kGiB)) << "the test needs a drive with a few GiB free";
    // The free space moves while other tests write: the margins are far larger than that.
    const struct {
        const char* what;
        // Worked example with 100 GiB free: 99 GiB is accepted, while 100 GiB + 1 TiB = 1124 GiB
        // is refused. INT64_MAX is there because adding even one byte to it overflows, so the
        // comparison has to hold at the very end of the range.
        int64_t need;
        FolderCheck check;
    } cases[] = {
        {"nothing", 0, FolderCheck::Accepted},
        {"the reserve alone", ui::kOutputReserveBytes, FolderCheck::Accepted},
        {"a GiB less than is free", int64_t(free) - kGiB, FolderCheck::Accepted},
        {"a TiB more than is free", int64_t(free) + kTiB, FolderCheck::TooLittleRoom},
        {"the largest need", INT64_MAX, FolderCheck::TooLittleRoom},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Name(c.check), Name(ui::CheckOutputFolder(folder.Path(), c.need))) << c.what;
        EXPECT_TRUE(testing::NamesIn(folder.Path()).empty()) << c.what;
    }
    // The drive's root itself is a usable folder.
    EXPECT_STREQ("Accepted", Name(ui::CheckOutputFolder(folder.Path().substr(0, 3), 0)));
    // The first three characters of the path are the drive with its backslash, such as "C:\". The
    // root goes through the room test like a deeper folder and is refused when the need is too
    // large.
    EXPECT_STREQ("TooLittleRoom", Name(ui::CheckOutputFolder(folder.Path().substr(0, 3), int64_t(free) + kTiB)));
}

// ---------------------------------------------------------------- what the windows share

// The window the dialogs are shown over, placed away from the screen's centre.
using uitest::OwnerDesign;

// Saves through a settings object that is gone when the function returns, so the value has to live
// on outside it. Tests call this with a known folder first and can then tell a window that stored
// something from one that did not.
void StoreOutputFolder(const std::wstring& folder) {
    settings::AppSettings s;
    s.SetOutputFolder(folder);
    s.Save();
}
// Builds a new settings object for each question, so the answer does not depend on one created
// before the window saved its folder.
std::wstring StoredOutputFolder() { return settings::AppSettings().OutputFolder(); }

using uitest::WindowFrame;

TEST(OutputDialogs, BothWindowsHaveASingleBorderTheirClientSizeAndSitCentredOnTheOwner) {
    RUN_IN_INSTALL_COPY();
    Session session;
    // The icon is set before the windows are built, and it is the one ExpectFrame is given to
    // compare with.
    session.app.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    forms::TForm owner(nullptr, OwnerDesign());
    // The lambdas below hold this object by reference and hand it to the windows they create, so
    // it has to outlive the loop over the frames.
    OutputChoice choice;
    const WindowFrame frames[] = {
        {"folder window", [](forms::TForm* o) { return std::make_unique<TForm1_Output_HD>(o, nullptr, nullptr, 0); },
         386, 95, false},
        {"folder window of a job",
         [&](forms::TForm* o) { return std::make_unique<TForm1_Output_HD>(o, &choice, nullptr, 0); }, 386, 95, false},
        {"output choice window", [&](forms::TForm* o) { return std::make_unique<TfmOutpthHDisk>(o, choice, 0); },
         385, 178, true},
    };
    for (const WindowFrame& f : frames) uitest::ExpectFrame(f, owner, session.app.Icon());
}

// The folder browser of each window: its title, and what its answer does to the edit.
TEST(OutputDialogs, EachWindowsFolderButtonOpensTheBrowserWithItsTitleAndOnlyAChosenFolderReplacesTheEdit) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    // The last character lies outside the Western code page. If the edit's text went through that
    // code page on the way, it would not compare equal after a cancelled browser.
    const std::wstring typed = L"C:\\typed \u6B4C";
    OutputChoice choice;
    TForm1_Output_HD folderWindow(&owner, nullptr, nullptr, 0);
    TfmOutpthHDisk choiceWindow(&owner, choice, 0);
    // One table drives both windows, so the browser is held to the same rules in each. The
    // expected titles are fixed English texts and are not looked up in the translation.
    const struct {
        const char* what;
        forms::TForm* form;
        forms::TCustomEdit* edit;
        forms::TCustomButton* button;
        const wchar_t* title;
    } windows[] = {
        {"folder window", &folderWindow, &folderWindow.TntEdit1, &folderWindow.TntButton3, L"Select folder..."},
        {"output choice window", &choiceWindow, &choiceWindow.EdOutputPath, &choiceWindow.btnOutputPath,
         L"Select Output Path"},
    };
    choiceWindow.RadToHDisk.Click();  // the folder button is off while the disc is chosen
    for (const auto& w : windows) {
        w.form->Show();
        Type(*w.edit, typed);
        // Cancel comes first and must leave the typed text alone; OK then has to replace it. The
        // text is typed again after each answer, so both start from the same state.
        for (int answer : {IDCANCEL, IDOK}) {
            BoxRecorder recorder;
            std::vector<BoxLook> looks;
            {
                // The watcher has to exist before the click, because the click does not return
                // until the browser has been answered. The recorder is declared outside this block
                // and so outlives the watcher that uses it.
                formstest::DialogWatcher watcher(answer, ::GetCurrentProcessId(), 20000, recorder.Prepare());
                Click(*w.button);
                EXPECT_EQ(1u, watcher.Seen().size()) << w.what << ": the browser was shown once";
                looks = recorder.Looks();
            }
            ASSERT_EQ(1u, looks.size()) << w.what;
            EXPECT_EQ(w.form->Handle(), looks[0].owner) << w.what << ": the browser belongs to the window";
            // The title is looked for among the texts of the browser's child windows, not in its
            // caption.
            EXPECT_NE(looks[0].childTexts.end(),
                      std::find(looks[0].childTexts.begin(), looks[0].childTexts.end(), w.title))
                << w.what << ": the browser's title";
            const std::wstring now = w.edit->Text();
            if (answer == IDCANCEL) {
                EXPECT_EQ(typed, now) << w.what << ": cancelled, the edit keeps its text";
            } else {
                // Confirmed at once, the browser gives the folder it starts on (the desktop's).
                EXPECT_NE(typed, now) << w.what;
                // The exact folder depends on the machine, so the test asks only for a different
                // text that names an existing directory.
                const DWORD attributes = ::GetFileAttributesW(now.c_str());
                EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                    << w.what << ": a chosen folder replaces the text";
            }
            Type(*w.edit, typed);
        }
        w.form->Hide();
    }
}

// ---------------------------------------------------------------- the folder window

TEST(OutputDialogs, FolderWindowShowsTheTranslatedTextsAndTheStoredFolderAtTheDesignedPlaces) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    // The path mixes a letter that the Western code page has (U+00FA) with one that it lacks
    // (U+6B4C). A conversion anywhere between the settings and the edit would spoil the second and
    // show up in the comparison.
    const std::wstring stored = L"C:\\M\u00FAsica\\\u6B4C";
    StoreOutputFolder(stored);
    for (const wchar_t* language : {L"english.xml", L"chinese.xml"}) {
        UseLanguageFile(language);
        const std::string lang = testing::Narrow(language);
        ui::Translation texts;
        // An absent text would be empty on both sides of the comparisons below and let them pass
        // without testing anything, so the keys are checked first.
        for (const wchar_t* key : {L"SelectOutPathHD", L"NoFoundDeviceInComputer", L"output_path", L"ok", L"cancel"})
            ASSERT_FALSE(texts.Text(key).empty()) << lang << ": no text for " << testing::Narrow(key);
        // The window is built anew in each round, after the language file was switched, so its
        // texts come from the language under test.
        TForm1_Output_HD form(&owner, nullptr, nullptr, 0);

        // The caption and the folder button share one key but differ in treatment: the caption is
        // expected after a trip through the code page, the button with its text untouched.
        EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"SelectOutPathHD")), form.Caption()) << lang;
        EXPECT_EQ(form.Caption(), WindowText(form.Handle())) << lang;
        EXPECT_EQ(texts.Text(L"NoFoundDeviceInComputer"), form.TntLabel1.Caption()) << lang;
        EXPECT_EQ(texts.Text(L"output_path"), form.TntLabel2.Caption()) << lang;
        EXPECT_EQ(stored, form.TntEdit1.Text()) << lang << ": the stored folder, whole";
        EXPECT_EQ(stored, WindowText(form.TntEdit1.Handle())) << lang;
        const struct {
            forms::TCustomButton* button;
            const wchar_t* key;
        } buttons[] = {{&form.TntButton3, L"SelectOutPathHD"}, {&form.TntButton1, L"ok"}, {&form.TntButton2, L"cancel"}};
        for (const auto& b : buttons) {
            EXPECT_EQ(texts.Text(b.key), b.button->Caption()) << lang;
            EXPECT_EQ(texts.Text(b.key), WindowText(b.button->Handle())) << lang << ": Unicode buttons";
        }
        EXPECT_EQ(13, form.TntLabel1.Font().heightPx);
        EXPECT_EQ(forms::TAlignment::Right, form.TntLabel2.Alignment());
        // The four numbers are left, top, width and height. For example the edit starts at 82 and
        // is 207 wide, so it ends at 289. The folder button begins at 298 and ends at 298 + 71 =
        // 369, inside the client width of 386.
        ExpectPlace({19, 11, 362, 17}, form.TntLabel1, "TntLabel1");
        ExpectPlace({5, 36, 72, 13}, form.TntLabel2, "TntLabel2");
        ExpectPlace({82, 34, 207, 21}, form.TntEdit1, "TntEdit1");
        ExpectPlace({298, 33, 71, 23}, form.TntButton3, "TntButton3");
        ExpectPlace({156, 64, 75, 25}, form.TntButton1, "TntButton1");
        ExpectPlace({268, 64, 77, 25}, form.TntButton2, "TntButton2");
        for (forms::TControl* c : std::initializer_list<forms::TControl*>{&form.TntEdit1, &form.TntButton1,
                                                                           &form.TntButton2, &form.TntButton3})
            EXPECT_TRUE(c->Enabled());
    }
    // Under the Western code page only the caption loses the Chinese characters.
    TForm1_Output_HD form(&owner, nullptr, nullptr, 0);
    // The last round left chinese.xml in use, so this window is Chinese. A question mark is what
    // the conversion puts in place of a character the code page does not have.
    EXPECT_NE(std::wstring::npos, form.Caption().find(L'?'));
    EXPECT_EQ(std::wstring::npos, form.TntLabel1.Caption().find(L'?'));
    EXPECT_EQ(std::wstring::npos, form.TntButton3.Caption().find(L'?'));
}

TEST(OutputDialogs, FolderWindowOfAJobStoresAnAcceptedFolderAndSetsTheFlag) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    // The folder is tried with and without its trailing backslash, because the stored text must be
    // exactly what was typed and not a tidied form of it.
    for (const std::wstring& chosen : {folder.Path(), folder.Slashed()}) {
        StoreOutputFolder(L"C:\\before");
        OutputChoice choice;
        // Both flags start out set. This one shows that building the window already clears it, and
        // the other shows that this window leaves the eject flag as it was.
        choice.m_ToHardDisk = true;
        choice.m_EjectRequest = true;
        int cancels = 0;
        TForm1_Output_HD form(&owner, &choice, [&] { ++cancels; }, 50 * 1024 * 1024);
        EXPECT_FALSE(choice.m_ToHardDisk) << "no folder until one is accepted";
        // No message is expected here. The watcher is there so that an unexpected one is seen and
        // answered instead of holding up the test.
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000);
        // The steps run while the window is modal, and the call returns once the window has ended.
        // An accepted folder has to end it by itself, as nothing here closes it.
        const ModalRun run = RunModal(form, [&] {
            Type(form.TntEdit1, chosen);
            Click(form.TntButton1);
        });
        EXPECT_FALSE(run.stuck);
        EXPECT_EQ(forms::mrOk, run.result);
        EXPECT_FALSE(::IsWindowVisible(form.Handle()));
        EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
        EXPECT_TRUE(choice.m_ToHardDisk);
        EXPECT_TRUE(choice.m_EjectRequest) << "not this window's flag";
        EXPECT_EQ(0, cancels);
        EXPECT_EQ(chosen, StoredOutputFolder()) << "the folder as typed";
        EXPECT_TRUE(watcher.Seen().empty()) << "no message";
        EXPECT_TRUE(testing::NamesIn(folder.Path()).empty()) << "the write test left nothing";
    }
}

// A refused folder: its message in a box owned by the window, which stays open with nothing changed
// (the start-up use below refuses in the same box).
TEST(OutputDialogs, FolderWindowTellsWhyAFolderIsRefusedInABoxOfItsOwnAndStaysOpen) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    const uint64_t free = FreeBytes(folder.Path());
    ui::Translation texts;
    const struct {
        const char* what;
        std::wstring typed;
        // A negative value means that the estimate is worked out when the case runs; other values
        // are used as they stand.
        int64_t estimate;
        const wchar_t* key;
    } cases[] = {
        {"a folder that does not exist", folder.Slashed() + L"missing", 0, L"NoFoundPath"},
        {"a relative name", L"Music", 0, L"NoFoundPath"},
        {"inside the work root", L"C:\\DO3Zurarer\\temp", 0, L"NoFoundPath"},
        {"too little room", folder.Path(), int64_t(free) + kTiB, L"DiskFreeLess"},
        // The estimate alone fits (1 MiB below the free space, taken again just
        // before the case: other tests change it), the reserve on top does not.
        {"room for the estimate but not for the reserve too", folder.Path(), -1, L"DiskFreeLess"},
    };
    for (const auto& c : cases) {
        const char* what = c.what;
        // With 10,000 MiB free the last case asks for 9,999 MiB, which would fit on its own. It is
        // refused only because the window adds the reserve, so the case relies on
        // kOutputReserveBytes being more than 1 MiB.
        const int64_t estimate = c.estimate >= 0 ? c.estimate : int64_t(FreeBytes(folder.Path())) - (1 << 20);
        StoreOutputFolder(L"C:\\before");
        OutputChoice choice;
        int cancels = 0;
        TForm1_Output_HD form(&owner, &choice, [&] { ++cancels; }, estimate);
        BoxRecorder recorder;
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000, recorder.Prepare());
        bool open = false;
        // This value and the false above it are ones the checks below do not accept. If the steps
        // never ran, the test fails instead of passing on leftovers.
        int resultMeanwhile = -1;
        const auto check = [&] {
            Type(form.TntEdit1, c.typed);
            Click(form.TntButton1);  // returns once the box was answered
            // The state is read here, between the refusal and Close. After the modal run the
            // window is gone either way, and it could no longer be told whether the refusal had
            // left it open.
            open = ::IsWindowVisible(form.Handle()) != FALSE;
            resultMeanwhile = form.ModalResult();
            // A refusal does not end the window, so the test must do it or the modal run would go
            // on.
            form.Close();
        };
        const ModalRun run = RunModal(form, check);
        EXPECT_FALSE(run.stuck) << what;
        ASSERT_EQ(1u, watcher.Seen().size()) << what;
        EXPECT_EQ(texts.Text(c.key), watcher.Seen()[0].text) << what;
        EXPECT_EQ(texts.Text(L"Information"), watcher.Seen()[0].caption) << what;
        const std::vector<BoxLook> looks = recorder.Looks();
        ASSERT_EQ(1u, looks.size()) << what;
        EXPECT_EQ(form.Handle(), looks[0].owner) << what << ": owned by the window";
        EXPECT_FALSE(looks[0].ownerEnabled) << what << ": so its OK cannot be pressed again beneath the box";
        EXPECT_TRUE(looks[0].informationIcon) << what;
        EXPECT_TRUE(looks[0].okOnly) << what;
        EXPECT_TRUE(open) << what << ": the window stays open";
        EXPECT_EQ(forms::mrNone, resultMeanwhile) << what;
        EXPECT_FALSE(choice.m_ToHardDisk) << what;
        EXPECT_FALSE(choice.m_EjectRequest) << what;
        // The window was ended with Close and not with its Cancel button, and this is expected not
        // to call the job back.
        EXPECT_EQ(0, cancels) << what;
        EXPECT_EQ(L"C:\\before", StoredOutputFolder()) << what;
    }
    EXPECT_TRUE(testing::NamesIn(folder.Path()).empty()) << "the write tests left nothing";
}

TEST(OutputDialogs, FolderWindowOfAJobCancelledClearsTheFlagAndCallsTheJobBack) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    StoreOutputFolder(L"C:\\before");
    OutputChoice choice;
    int cancels = 0;
    TForm1_Output_HD form(&owner, &choice, [&] { ++cancels; }, 0);
    formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000);
    const ModalRun run = RunModal(form, [&] {
        // This has to happen after the window was built, since its constructor clears the flag.
        // Set any earlier, it would be false before Cancel was even pressed.
        choice.m_ToHardDisk = true;  // so that clearing shows
        Type(form.TntEdit1, folder.Path());
        Click(form.TntButton2);
    });
    EXPECT_FALSE(run.stuck);
    EXPECT_EQ(forms::mrCancel, run.result);
    EXPECT_FALSE(::IsWindowVisible(form.Handle()));
    EXPECT_FALSE(choice.m_ToHardDisk);
    EXPECT_EQ(1, cancels);
    EXPECT_EQ(L"C:\\before", StoredOutputFolder()) << "a good folder typed, but not accepted";
    EXPECT_TRUE(watcher.Seen().empty());
}

// The start-up window, shown modeless and adopted by the main window.
class StartUpWindow : public TForm1_Output_HD {
public:
    // Passes no OutputChoice, which is what makes this the start-up use, and an estimate of 0. The
    // flag is held by reference and written from the destructor, so the caller's variable has to
    // be alive when the window is freed.
    StartUpWindow(forms::TForm* owner, std::function<void()> onCancel, bool& destroyed)
        : TForm1_Output_HD(owner, nullptr, std::move(onCancel), 0), destroyed_(destroyed) {}
    // This body runs before the base class is torn down, so the flag is set slightly before the
    // window is really gone. The pumping test runs on the same thread and looks at the flag again
    // only when the whole destruction is over.
    ~StartUpWindow() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(OutputDialogs, StartUpFolderWindowStoresOnlyAndIsFreedOnceItEnds) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    const struct {
        const char* what;
        bool ok;
        // Null stands for the folder that was typed, which is known only at run time. Otherwise
        // this is the text that must still be stored.
        const wchar_t* stored;
    } ends[] = {
        {"OK", true, nullptr},
        {"Cancel", false, L"C:\\before"},
    };
    for (const auto& e : ends) {
        StoreOutputFolder(L"C:\\before");
        bool destroyed = false;
        int cancels = 0;
        // The owner takes over the window and hands back a plain pointer. That pointer is no
        // longer valid once the window has ended, so nothing may go through it after the pumping
        // below.
        StartUpWindow* form =
            owner.Adopt(std::make_unique<StartUpWindow>(&owner, [&] { ++cancels; }, destroyed));
        // The handle is kept apart because the object cannot be asked for it after it was freed,
        // and IsWindow needs it then.
        const HWND hwnd = form->Handle();
        form->Show();
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000);
        Type(form->TntEdit1, folder.Path());
        Click(e.ok ? form->TntButton1 : form->TntButton2);
        // The window is freed while messages are being handled and not by the test, so the loop
        // has to be pumped until the destructor has reported.
        EXPECT_TRUE(uitest::PumpUntil([&] { return destroyed; }, 5000)) << e.what << ": freed";
        EXPECT_FALSE(::IsWindow(hwnd)) << e.what;
        // A callback was passed in and still must not run, even for Cancel: without an
        // OutputChoice there is no job to call back.
        EXPECT_EQ(0, cancels) << e.what << ": the start-up use calls nothing";
        EXPECT_EQ(e.stored ? std::wstring(e.stored) : folder.Path(), StoredOutputFolder()) << e.what;
        EXPECT_TRUE(watcher.Seen().empty()) << e.what;
    }
    // Refused, it stays: the user may try another folder.
    bool destroyed = false;
    StartUpWindow* form = owner.Adopt(std::make_unique<StartUpWindow>(&owner, nullptr, destroyed));
    form->Show();
    {
        // This block ends the watcher before the second attempt, which has to get through without
        // a box being answered.
        BoxRecorder recorder;
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000, recorder.Prepare());
        Type(form->TntEdit1, folder.Slashed() + L"missing");
        Click(form->TntButton1);
        ASSERT_EQ(1u, watcher.Seen().size());
        EXPECT_EQ(ui::Translation().Text(L"NoFoundPath"), watcher.Seen()[0].text);
        ASSERT_EQ(1u, recorder.Looks().size());
        EXPECT_EQ(form->Handle(), recorder.Looks()[0].owner) << "owned by the window";
    }
    // Gives a wrongly scheduled release time to happen; without pumping, the check that follows
    // would pass too early. The result is not needed because the flag itself is asserted next.
    uitest::PumpUntil([&] { return destroyed; }, 300);
    // An assertion that stops the test, since the lines below use the pointer again.
    ASSERT_FALSE(destroyed);
    EXPECT_TRUE(::IsWindowVisible(form->Handle()));
    Type(form->TntEdit1, folder.Path());
    Click(form->TntButton1);
    EXPECT_TRUE(uitest::PumpUntil([&] { return destroyed; }, 5000)) << "accepted the second time";
    EXPECT_EQ(folder.Path(), StoredOutputFolder());
}

// ---------------------------------------------------------------- the output choice window

TEST(OutputDialogs, OutputChoiceWindowShowsItsTextsAtTheDesignedPlacesWithTheDiscChosen) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    const std::wstring stored = L"C:\\M\u00FAsica\\\u6B4C";
    StoreOutputFolder(stored);
    for (const wchar_t* language : {L"english.xml", L"chinese.xml"}) {
        UseLanguageFile(language);
        const std::string lang = testing::Narrow(language);
        ui::Translation texts;
        // As for the folder window, missing texts would make the comparisons below pass with empty
        // strings on both sides.
        for (const wchar_t* key : {L"OutputType", L"OutputToDVD", L"OutputToHDisk", L"SelectOutPathHD", L"ok", L"cancel"})
            ASSERT_FALSE(texts.Text(key).empty()) << lang << ": no text for " << testing::Narrow(key);
        OutputChoice choice;
        TfmOutpthHDisk form(&owner, choice, 0);

        EXPECT_EQ(L"Information", form.Caption()) << lang << ": never translated";
        EXPECT_EQ(L"Information", WindowText(form.Handle())) << lang;
        // These five controls show their texts after the code-page conversion. The folder button
        // is left out of the table because it keeps the full Unicode text and is compared
        // separately.
        const struct {
            forms::TWinControl* control;
            const wchar_t* key;
        } codePage[] = {{&form.RadioGroup1, L"OutputType"}, {&form.RdioToDVD, L"OutputToDVD"},
                        {&form.RadToHDisk, L"OutputToHDisk"}, {&form.Button1, L"ok"}, {&form.Button2, L"cancel"}};
        for (const auto& c : codePage) {
            EXPECT_EQ(forms::ThroughCodePage(texts.Text(c.key)), c.control->Caption()) << lang << " " << testing::Narrow(c.key);
            EXPECT_EQ(c.control->Caption(), WindowText(c.control->Handle())) << lang << " " << testing::Narrow(c.key);
        }
        EXPECT_EQ(texts.Text(L"SelectOutPathHD"), form.btnOutputPath.Caption()) << lang;
        EXPECT_EQ(texts.Text(L"SelectOutPathHD"), WindowText(form.btnOutputPath.Handle())) << lang;
        EXPECT_EQ(L"Output Path:", form.TntLabel1.Caption()) << lang << ": never translated";
        EXPECT_EQ(stored, form.EdOutputPath.Text()) << lang;

        // The disc is chosen at the start, and the edit and the folder button have to be off with
        // it. Both the control's own state and that of the real window are checked, because the
        // two could drift apart.
        EXPECT_TRUE(form.RdioToDVD.Checked()) << lang;
        EXPECT_FALSE(form.RadToHDisk.Checked()) << lang;
        EXPECT_FALSE(form.EdOutputPath.Enabled()) << lang;
        EXPECT_FALSE(::IsWindowEnabled(form.EdOutputPath.Handle())) << lang;
        EXPECT_FALSE(form.btnOutputPath.Enabled()) << lang;
        EXPECT_FALSE(::IsWindowEnabled(form.btnOutputPath.Handle())) << lang;
        EXPECT_EQ(0, form.RdioToDVD.GroupIndex()) << "the handlers keep the pair exclusive";
        EXPECT_EQ(0, form.RadToHDisk.GroupIndex());

        ExpectPlace({16, 8, 353, 129}, form.RadioGroup1, "RadioGroup1");
        EXPECT_EQ(&form.RadioGroup1, form.RdioToDVD.Parent());
        EXPECT_EQ(&form.RadioGroup1, form.RadToHDisk.Parent());
        ExpectPlace({40, 40, 323, 17}, form.RdioToDVD, "RdioToDVD");
        ExpectPlace({40, 68, 267, 17}, form.RadToHDisk, "RadToHDisk");
        EXPECT_EQ(75, form.TntLabel1.Left());
        EXPECT_EQ(102, form.TntLabel1.Top());
        ExpectPlace({78, 97, 194, 21}, form.EdOutputPath, "EdOutputPath");
        ExpectPlace({278, 96, 73, 24}, form.btnOutputPath, "btnOutputPath");
        ExpectPlace({93, 146, 75, 25}, form.Button1, "Button1");
        ExpectPlace({208, 147, 75, 25}, form.Button2, "Button2");
    }
    // The Chinese texts lose their characters in the code-page controls, not in the Unicode button.
    OutputChoice choice;
    TfmOutpthHDisk form(&owner, choice, 0);
    // This window is Chinese too, as the loop ended with chinese.xml.
    EXPECT_NE(std::wstring::npos, form.RdioToDVD.Caption().find(L'?'));
    EXPECT_EQ(std::wstring::npos, form.btnOutputPath.Caption().find(L'?'));
}

TEST(OutputDialogs, OutputChoiceRadiosStayExclusiveAndSwitchTheFolderControls) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    OutputChoice choice;
    TfmOutpthHDisk form(&owner, choice, 0);
    form.Show();
    const struct {
        const char* step;
        // The steps run in order on one window, each starting from where the last one ended.
        // Moving or removing a step changes what the following ones test.
        std::function<void()> act;
        bool toDisc, toHardDisk;
    } steps[] = {
        {"hard disk clicked", [&] { Click(form.RadToHDisk); }, false, true},
        {"hard disk clicked again", [&] { Click(form.RadToHDisk); }, false, true},
        {"disc clicked", [&] { Click(form.RdioToDVD); }, true, false},
        {"disc clicked again", [&] { Click(form.RdioToDVD); }, true, false},
        {"disc's handler run with the disc deselected",
         [&] {
             // Takes the mark off the chosen button and then calls its handler directly, a state
             // that a click does not lead to. The handler must go by the mark it finds: with the
             // disc off it has to choose the hard disk, so that one of the two stays chosen. The
             // next step does the same the other way round.
             form.RdioToDVD.SetChecked(false);
             form.RdioToDVDClick();
         },
         false, true},
        {"hard disk's handler run with the hard disk deselected",
         [&] {
             form.RadToHDisk.SetChecked(false);
             form.RadToHDiskClick();
         },
         true, false},
        {"hard disk clicked once more", [&] { Click(form.RadToHDisk); }, false, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(s.toDisc, form.RdioToDVD.Checked()) << s.step;
        EXPECT_EQ(s.toHardDisk, form.RadToHDisk.Checked()) << s.step;
        // The edit and the folder button follow the hard-disk choice after every step.
        // IsWindowEnabled returns a BOOL, so it is turned into a bool before the comparison.
        EXPECT_EQ(s.toHardDisk, ::IsWindowEnabled(form.EdOutputPath.Handle()) != FALSE) << s.step;
        EXPECT_EQ(s.toHardDisk, ::IsWindowEnabled(form.btnOutputPath.Handle()) != FALSE) << s.step;
    }
    // Switching the radio buttons changes the window only. The flags of the job are left for OK to
    // set.
    EXPECT_FALSE(choice.m_ToHardDisk);
    EXPECT_FALSE(choice.m_EjectRequest);
}

TEST(OutputDialogs, OutputChoiceDiscOkAsksForTheTrayWithoutLookingAtTheFolder) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    const struct {
        const char* what;
        std::wstring typed;
        int64_t estimate;
    } cases[] = {
        {"a good folder typed", folder.Path(), 0},
        {"a missing folder typed", folder.Slashed() + L"missing", 0},
        {"more than the drive holds", folder.Path(), kTiB * 1000},
    };
    for (const auto& c : cases) {
        StoreOutputFolder(L"C:\\before");
        OutputChoice choice;
        // Set beforehand so that the final false is the window's doing and not the starting value.
        choice.m_ToHardDisk = true;
        TfmOutpthHDisk form(&owner, choice, c.estimate);
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000);
        const ModalRun run = RunModal(form, [&] {
            // The edit is off while the disc is chosen, so the hard disk is chosen first, the
            // folder typed, and the disc chosen again before OK. The bad folder and the huge
            // estimate are then in place, yet must not matter.
            Click(form.RadToHDisk);
            Type(form.EdOutputPath, c.typed);
            Click(form.RdioToDVD);
            Click(form.Button1);
        });
        EXPECT_FALSE(run.stuck) << c.what;
        EXPECT_EQ(forms::mrOk, run.result) << c.what;
        EXPECT_FALSE(::IsWindowVisible(form.Handle())) << c.what;
        EXPECT_TRUE(choice.m_EjectRequest) << c.what;
        EXPECT_FALSE(choice.m_ToHardDisk) << c.what;
        EXPECT_EQ(L"C:\\before", StoredOutputFolder()) << c.what;
        EXPECT_TRUE(watcher.Seen().empty()) << c.what << ": no folder test, so no message";
    }
}

TEST(OutputDialogs, OutputChoiceHardDiskOkStoresAnAcceptedFolderAndRefusesABadOneInABoxOfItsOwn) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    const uint64_t free = FreeBytes(folder.Path());
    ui::Translation texts;
    const struct {
        const char* what;
        std::wstring typed;
        int64_t estimate;
        const wchar_t* key;  // null: accepted
    } cases[] = {
        {"a good folder", folder.Path(), 50 * 1024 * 1024, nullptr},
        {"the drive's root", folder.Path().substr(0, 3), 0, nullptr},
        {"a folder that does not exist", folder.Slashed() + L"missing", 0, L"NoFoundPath"},
        {"the work root", L"C:\\DO3Zurarer", 0, L"NoFoundPath"},
        {"too little room", folder.Path(), int64_t(free) + kTiB, L"DiskFreeLess"},
    };
    for (const auto& c : cases) {
        StoreOutputFolder(L"C:\\before");
        OutputChoice choice;
        // Set beforehand to show that this window clears the eject flag when it is built, unlike
        // the folder window, which leaves it alone.
        choice.m_EjectRequest = true;
        TfmOutpthHDisk form(&owner, choice, c.estimate);
        EXPECT_FALSE(choice.m_EjectRequest) << c.what << ": cleared at the start";
        BoxRecorder recorder;
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000, recorder.Prepare());
        bool open = false;
        const ModalRun run = RunModal(form, [&] {
            Click(form.RadToHDisk);
            Type(form.EdOutputPath, c.typed);
            Click(form.Button1);
            // Tells a refusal from an acceptance while the modal run is still going: a refused
            // window is visible and has no result yet. Only then is Close needed, as an accepted
            // folder has already ended the window.
            open = ::IsWindowVisible(form.Handle()) && form.ModalResult() == forms::mrNone;
            if (open) form.Close();
        });
        EXPECT_FALSE(run.stuck) << c.what;
        if (!c.key) {
            EXPECT_EQ(forms::mrOk, run.result) << c.what;
            EXPECT_FALSE(open) << c.what;
            EXPECT_TRUE(choice.m_ToHardDisk) << c.what;
            EXPECT_FALSE(choice.m_EjectRequest) << c.what;
            EXPECT_EQ(c.typed, StoredOutputFolder()) << c.what;
            EXPECT_TRUE(watcher.Seen().empty()) << c.what;
            // An accepted case ends here. The checks below read the first message box seen, and
            // for this case there is none.
            continue;
        }
        EXPECT_TRUE(open) << c.what << ": the window stays open";
        EXPECT_FALSE(choice.m_ToHardDisk) << c.what;
        EXPECT_FALSE(choice.m_EjectRequest) << c.what;
        EXPECT_EQ(L"C:\\before", StoredOutputFolder()) << c.what;
        // After a refusal the hard disk is still the choice, so the user can correct the folder
        // and press OK again.
        EXPECT_TRUE(form.EdOutputPath.Enabled()) << c.what << ": the folder stays editable";
        ASSERT_EQ(1u, watcher.Seen().size()) << c.what;
        EXPECT_EQ(texts.Text(c.key), watcher.Seen()[0].text) << c.what;
        EXPECT_EQ(texts.Text(L"Information"), watcher.Seen()[0].caption) << c.what;
        const std::vector<BoxLook> looks = recorder.Looks();
        ASSERT_EQ(1u, looks.size()) << c.what;
        EXPECT_EQ(form.Handle(), looks[0].owner) << c.what << ": owned by the window";
        EXPECT_FALSE(looks[0].ownerEnabled) << c.what;
        EXPECT_TRUE(looks[0].informationIcon) << c.what;
        EXPECT_TRUE(looks[0].okOnly) << c.what;
    }
    // The good folder went through the write test in this table, and its test file must be gone
    // again.
    EXPECT_TRUE(testing::NamesIn(folder.Path()).empty());
}

TEST(OutputDialogs, OutputChoiceCancelAndTheCloseBoxLeaveBothFlagsClear) {
    RUN_IN_INSTALL_COPY();
    Session session;
    forms::TForm owner(nullptr, OwnerDesign());
    owner.Show();
    TempFolder folder;
    const struct {
        const char* what;
        // Three ways out that must count as the same. The close box sends WM_SYSCOMMAND with
        // SC_CLOSE, which Windows' default handling turns into WM_CLOSE; the last entry sends
        // WM_CLOSE directly.
        std::function<void(TfmOutpthHDisk&)> close;
    } closers[] = {
        {"Cancel", [](TfmOutpthHDisk& f) { Click(f.Button2); }},
        {"close box", [](TfmOutpthHDisk& f) { ::SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](TfmOutpthHDisk& f) { ::SendMessageW(f.Handle(), WM_CLOSE, 0, 0); }},
    };
    // Each way out is tried with either choice made, six runs in all, since a chosen hard disk
    // with a good folder typed must not count as accepted.
    for (const bool hardDisk : {false, true}) {
        for (const auto& c : closers) {
            const std::string what = std::string(hardDisk ? "hard disk chosen, " : "disc chosen, ") + c.what;
            StoreOutputFolder(L"C:\\before");
            OutputChoice choice;
            // Both flags start out set, so a window that left either of them untouched would be
            // caught at the end.
            choice.m_ToHardDisk = true;
            choice.m_EjectRequest = true;
            TfmOutpthHDisk form(&owner, choice, 0);
            formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 10000);
            const ModalRun run = RunModal(form, [&] {
                if (hardDisk) Click(form.RadToHDisk);
                Type(form.EdOutputPath, folder.Path());
                c.close(form);
            });
            EXPECT_FALSE(run.stuck) << what;
            // The close box and WM_CLOSE must give the same result as the Cancel button, so the
            // caller needs to look for only one value.
            EXPECT_EQ(forms::mrCancel, run.result) << what;
            EXPECT_FALSE(::IsWindowVisible(form.Handle())) << what;
            EXPECT_FALSE(choice.m_ToHardDisk) << what;
            EXPECT_FALSE(choice.m_EjectRequest) << what;
            EXPECT_EQ(L"C:\\before", StoredOutputFolder()) << what;
            EXPECT_TRUE(watcher.Seen().empty()) << what;
        }
    }
}

}  // namespace
