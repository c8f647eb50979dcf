// The main window's file-list commands through its controls, with the real
// MediaInfo, settings and translation components and real WAV files.
#include "forms/tests/dialog_input.h"
#include "forms/tests/dialog_watcher.h"
#include "modal_answerer.h"
#include "settings/Settings.h"
#include "test_audio_files.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/Translation.h"
#include "ui/Unit1_AddComplete.h"
#include "ui/Unit1_AddFail.h"
#include "ui_session.h"
#include "win/Handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ui::TMainMUI_Form1;
using uitest::Session;

// The window with its commands on, as the end of the recorder scan leaves it
// (the scan itself does not run: its timer is off).
struct ListWindow {
    // The member below is built before this body runs, so anything the window does to the stored
    // settings at its start has happened by the time a test changes them. The timer goes off
    // before the commands go on and the window shows, so that no scan starts once messages are
    // handled.
    ListWindow() {
        form.SearchEquipTimer.SetEnabled(false);
        form.SetCommandControls(true);
        form.Show();
    }
    TMainMUI_Form1 form;
};

// Goes through the settings store and not through the window: a new AppSettings holds what is
// stored, one choice is changed, and Save writes it back. Each ListWindow clears the choice as it
// starts, so a test calls this after making its window, and again for every further window.
void SkipInvalidFiles(bool skip) {
    settings::AppSettings s;
    s.SetSkipInvalidFiles(skip);
    s.Save();
}

// Reads one column from the control itself, so a test sees what the user sees and not what the
// model holds. A negative `subItem` stands for the caption, which is the row number counted from
// 0; 0 is the file name, 1 the title, 2 the length and 3 the status.
std::vector<std::wstring> Column(TMainMUI_Form1& form, int subItem) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < form.TntListView1.Count(); ++row)
        texts.push_back(subItem < 0 ? form.TntListView1.ItemCaption(row) : form.TntListView1.SubItem(row, subItem));
    return texts;
}

// Rows without probing, as a loaded list file makes them (under one update
// lock of the list, as the list file's reader does: Wine's list view redraws
// at every insertion otherwise).
void AppendRows(TMainMUI_Form1& form, int n, const std::u16string& length = u"00:01:00") {
    form.TntListView1.BeginUpdate();
    // The rows go straight into the model, past the add commands: there is no limit check, the
    // file need not exist, and the length is given only as text. A test that looks at the gauge or
    // the status bar next has to call UpdateListTotals itself.
    for (int i = 0; i < n; ++i)
        form.Rows().Append(ui::FileListModel::NewEntry(u"C:\\x.mp3"),
                           ui::RowTexts{u"x.mp3", ui::kNoTitle, length, u"Ready"});
    form.TntListView1.EndUpdate();
}

TEST(FileList, AFileIsTakenFromTwoSecondsOnWithItsNameTitleAndLength) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"add");
    // The two lengths stand on either side of the limit: 1999 ms is refused and 2000 ms is taken.
    ASSERT_TRUE(uitest::WriteWav(dir + L"short.wav", 1999));
    ASSERT_TRUE(uitest::WriteWav(dir + L"two.wav", 2000));
    // 3725000 ms is 3600 + 120 + 5 seconds, so the length column must read 01:02:05. The tag's
    // mark is in mixed case and still counts, the byte E9 comes back as the accented e, and the
    // spaces at the title's end are kept.
    ASSERT_TRUE(uitest::WriteWav(dir + L"tagged.wav", 3725000, uitest::Id3Tag("tAg", "Caf\xe9 Song   ")));
    ASSERT_TRUE(uitest::WriteWav(dir + L"untitled.wav", 2000, uitest::Id3Tag("TAG", "")));
    // The mark differs from a real one in its last letter, so its text must not be taken for a
    // title and the row shows the dashes of a file without one.
    ASSERT_TRUE(uitest::WriteWav(dir + L"other.wav", 2000, uitest::Id3Tag("TAX", "Not a title")));
    ListWindow w;
    SkipInvalidFiles(true);  // after the window: its start clears the choice
    for (const wchar_t* f : {L"short.wav", L"two.wav", L"tagged.wav", L"untitled.wav", L"other.wav"})
        w.form.AddAudioFile(dir + f);
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2", L"3"}), Column(w.form, -1)) << "the 1.999 s file is not taken";
    EXPECT_EQ((std::vector<std::wstring>{L"two.wav", L"tagged.wav", L"untitled.wav", L"other.wav"}), Column(w.form, 0));
    EXPECT_EQ((std::vector<std::wstring>{L"--------", L"Caf\u00e9 Song   ", L"--------", L"--------"}), Column(w.form, 1));
    EXPECT_EQ((std::vector<std::wstring>{L"00:00:02", L"01:02:05", L"00:00:02", L"00:00:02"}), Column(w.form, 2));
    EXPECT_EQ((std::vector<std::wstring>(4, L"Ready")), Column(w.form, 3));
    // The record keeps the length in units of 100 ns, ten million to the second, while the list
    // shows whole seconds.
    EXPECT_EQ(int64_t(3725) * 10000000, w.form.Rows().EntryAt(1)->duration);
    EXPECT_EQ(forms::ToU16(dir + L"tagged.wav"), std::u16string(w.form.Rows().EntryAt(1)->path));
    EXPECT_TRUE(w.form.ToolButton4.Enabled() && w.form.ToolButton5.Enabled());
    EXPECT_FALSE(w.form.ToolButton1.Enabled()) << "the command that called it turns the rest on";
    testing::DeleteFolderTree(dir);
}

TEST(FileList, TheInvalidFileWindowStoresTheSkipChoiceOnlyWhenItsBoxIsTickedAndOkPressed) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"invalid");
    ASSERT_TRUE(uitest::WriteWav(dir + L"short.wav", 1000));
    // The choice is stored only when both conditions hold. The second case ticks the box but
    // leaves by the system menu's Close, the third presses OK with the box empty, and neither may
    // store anything.
    const struct {
        bool tick;
        bool byOk;
        bool stored;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        ListWindow w;
        // The first case leaves the choice stored as true, so each round starts from false;
        // otherwise the later ones could pass or fail on what an earlier one left, and a stored
        // choice would keep the window from showing at all.
        SkipInvalidFiles(false);
        std::wstring shownText;
        int width = 0, height = 0;
        // The answerer has to exist before AddAudioFile, which does not come back until the window
        // is closed. The texts and sizes are copied out here because the dialog is only looked at
        // while it is open; they are compared after the call.
        uitest::ModalAnswerer answer(L"TfmAddFileFail", [&](forms::TForm& f) {
            auto& dialog = dynamic_cast<ui::TfmAddFileFail&>(f);
            shownText = dialog.Label1.Caption();
            width = dialog.Width();
            height = dialog.Height();
            dialog.ChkNext.SetChecked(c.tick);
            if (c.byOk) dialog.Button1.Click();
            else ::SendMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        w.form.AddAudioFile(dir + L"short.wav");
        EXPECT_EQ(1, answer.Answered());
        EXPECT_EQ(0, w.form.Rows().Count());
        EXPECT_EQ(dir + L"short.wav" + ui::Translation().Text(L"InvalidFile"), shownText);
        EXPECT_EQ(434, width);
        EXPECT_EQ(134, height);
        EXPECT_EQ(c.stored, settings::AppSettings().SkipInvalidFiles()) << c.tick << c.byOk;
    }
    // With the choice stored, the next invalid file goes without a window.
    ListWindow w;
    SkipInvalidFiles(true);
    // No window is expected here. The answerer stays so that one that did show would be closed and
    // counted instead of holding up the test.
    uitest::ModalAnswerer answer(L"TfmAddFileFail", [](forms::TForm& f) { f.Close(); });
    w.form.AddAudioFile(dir + L"short.wav");
    EXPECT_EQ(0, answer.Answered());
    testing::DeleteFolderTree(dir);
}

TEST(FileList, LongFilesCountInTheTotalsAndTheGaugeFollowsTheRuler) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"long");
    // This length is given in seconds, unlike the milliseconds of WriteWav: 360000 s are 100
    // hours, which also shows that the hours may take three digits.
    ASSERT_TRUE(uitest::WriteLongWav(dir + L"hundred.wav", 360000));
    ListWindow w;
    EXPECT_EQ(0, w.form.EstimateOutputSize()) << "an empty list";
    w.form.AddAudioFile(dir + L"hundred.wav");
    ASSERT_EQ(1, w.form.Rows().Count());
    EXPECT_EQ(L"100:00:00", w.form.TntListView1.SubItem(0, 2));
    // 360000 s at 192 kbit/s: the estimate is 8847360000 bytes, past the 6 GiB the full gauge stands for.
    EXPECT_EQ(int64_t(360000) * 192 * 1024 / 8, w.form.EstimateOutputSize());
    EXPECT_EQ(L"100:00:00", w.form.TntStatusBar1.PanelText(0));
    // 8847360000 bytes are about 137 percent of 6 GiB, so the gauge has to stop at its upper end.
    EXPECT_EQ(100, w.form.CGauge2.Progress());

    w.form.Rows().Clear();
    AppendRows(w.form, 3);
    // Three rows of one minute are 180 s, and 180 * 192 * 1024 / 8 gives 4423680. These rows carry
    // their length as text alone, so the estimate has to work from that text, and it does so
    // without a call of UpdateListTotals.
    EXPECT_EQ(4423680, w.form.EstimateOutputSize());
    // Just under one GiB of audio (43690 s at 192 kbit/s) stands at the
    // ruler's first mark, a sixth of the gauge.
    AppendRows(w.form, 1, u"12:05:10");
    w.form.UpdateListTotals();
    // The three minutes from before and 12:05:10 make 180 + 43510 = 43690 s, or 1073725440 bytes.
    // That is 16.67 percent of 6 GiB, and the expected 16 shows that the fraction is dropped and
    // not rounded up.
    EXPECT_EQ(16, w.form.CGauge2.Progress());
    EXPECT_EQ(L"12:08:10", w.form.TntStatusBar1.PanelText(0));
    testing::DeleteFolderTree(dir);
}

TEST(FileList, AddFilesStopsAtTheLimitAndCountsEveryChosenFileInItsNotice) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"files");
    for (const wchar_t* f : {L"a.wav", L"b.wav", L"c.wav", L"d.wav", L"e.wav"}) ASSERT_TRUE(uitest::WriteWav(dir + f, 2000));
    ASSERT_TRUE(uitest::WriteWav(dir + L"bad.wav", 500));
    {
        // Two chosen, one of them invalid: one row, and the notice counts both.
        ListWindow w;
        // The invalid file is then passed over without its own window, so the notice is the only
        // form of the program that this command shows.
        SkipInvalidFiles(true);
        w.form.TntOpenDialog1.initialDir = dir;
        std::wstring notice;
        // Two helpers share the work: this one answers the program's own notice, the watcher below
        // fills in and confirms the system's file dialog. Both must be in place before the click,
        // which returns only when the command is through.
        uitest::ModalAnswerer answer(L"TfmAddComplete", [&](forms::TForm& f) {
            auto& n = dynamic_cast<ui::TfmAddComplete&>(f);
            notice = n.TntLabel1.Caption();
            n.TntButton1.Click();
        });
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000,
                                         formstest::TypeFileName(L"\"a.wav\" \"bad.wav\""));
        w.form.ToolButton1.Click();
        EXPECT_EQ(1, w.form.Rows().Count());
        EXPECT_EQ(ui::Translation().Text(L"AddTotalItems") + L"2", notice);
        // The command turns its controls off while it adds, so a button, a menu and a further tool
        // button are looked at to see that they are back on.
        EXPECT_TRUE(w.form.ToolButton1.Enabled() && w.form.File1.Enabled() && w.form.ToolButton16.Enabled());
    }
    {
        // 999 rows and five files: one is added, then the limit's message, and no notice.
        ListWindow w;
        // One place is left: a.wav fills it as row 1000, and the other four files must stay out.
        AppendRows(w.form, 999);
        w.form.TntOpenDialog1.initialDir = dir;
        uitest::ModalAnswerer answer(L"TfmAddComplete", [](forms::TForm& f) { f.Close(); });
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000,
                                         formstest::TypeFileName(L"\"a.wav\" \"b.wav\" \"c.wav\" \"d.wav\" \"e.wav\""));
        w.form.AddFile2.Click();
        EXPECT_EQ(1000, w.form.Rows().Count());
        // The first dialog seen is the file dialog, so the limit's message is the second, at index
        // 1. The wait gives the watcher time to record it before Seen is read.
        ASSERT_TRUE(watcher.WaitFor(2, 5000));
        EXPECT_EQ(L"Note", watcher.Seen()[1].caption);
        EXPECT_EQ(L"Limit to 1000 files", watcher.Seen()[1].text);
        EXPECT_EQ(0, answer.Answered());
    }
    testing::DeleteFolderTree(dir);
}

TEST(FileList, AddFolderAtTheLimitRefusesBeforeScanningAndChangesNoControl) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ListWindow w;
    AppendRows(w.form, 1000);
    // This button serves as a marker. A command that turned the controls off and on again would
    // leave it on, so finding it still off afterwards shows that the refusal came before any of
    // that.
    w.form.ToolButton18.SetEnabled(false);
    formstest::DialogWatcher watcher(IDOK);  // the folder dialog, then the limit's message
    w.form.ToolButton2.Click();
    ASSERT_TRUE(watcher.WaitFor(2, 5000));
    EXPECT_EQ(L"Limit to 1000 files", watcher.Seen()[1].text);
    EXPECT_EQ(1000, w.form.Rows().Count());
    EXPECT_FALSE(w.form.ToolButton18.Enabled()) << "nothing was turned off, so nothing is turned on";
}

TEST(FileList, AFolderScanEntersPlainFoldersOnlyAndTakesFoldersNamedLikeAudio) {
    RUN_IN_INSTALL_COPY();
    Session session;
    {
        const std::wstring dir = testing::MakeTempFolder(L"tree");
        // Wine keeps no read-only bit on a folder, but reports a dot folder as hidden:
        // either way the attribute word holds more than the directory bit.
        for (const wchar_t* sub : {L"plain", L".locked", L"album.mp3"})
            ASSERT_TRUE(::CreateDirectoryW((dir + sub).c_str(), nullptr));
        // One file lies at the top and one in each kind of folder, each under its own name, so the
        // names in the list tell which folders were entered.
        ASSERT_TRUE(uitest::WriteWav(dir + L"top.wav", 2000));
        ASSERT_TRUE(uitest::WriteWav(dir + L"plain\\inner.wav", 2000));
        ASSERT_TRUE(uitest::WriteWav(dir + L".locked\\hidden.wav", 2000));
        ASSERT_TRUE(uitest::WriteWav(dir + L"album.mp3\\track.wav", 2000));
        ASSERT_TRUE(testing::WriteFileBytes(dir + L"notes.txt", "x"));
        ::SetFileAttributesW((dir + L".locked").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
        // Checks the ground the test stands on: if the attribute word were the directory bit
        // alone, the folder would count as a plain one and the expectation below would mean
        // nothing.
        ASSERT_NE(DWORD(FILE_ATTRIBUTE_DIRECTORY), ::GetFileAttributesW((dir + L".locked").c_str()));
        ListWindow w;
        // The folder named album.mp3 is also tried as a file and refused; with the choice stored,
        // that refusal opens no window.
        SkipInvalidFiles(true);
        bool stop = false;
        // The folder is given without its trailing backslash. `stop` is passed on by reference and
        // must still be false at the end, as the limit is not reached.
        w.form.AddAudioFolder(dir.substr(0, dir.size() - 1), stop);
        std::vector<std::wstring> names = Column(w.form, 0);
        // The order in which a file system lists its entries is not fixed, so the names are sorted
        // before they are compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ((std::vector<std::wstring>{L"inner.wav", L"top.wav", L"track.wav"}), names)
            << "the read-only or hidden folder is not entered; the folder named album.mp3 is, and is itself refused as a file";
        EXPECT_FALSE(stop);
        ::SetFileAttributesW((dir + L".locked").c_str(), FILE_ATTRIBUTE_DIRECTORY);
        testing::DeleteFolderTree(dir);
    }
}

// The limit and the stop flag shared by every level of the scan: a list of
// 990 rows and a tree of 40 files at four depths end at 1000 rows with one
// limit's message (the same as a tree of 1500 files into an empty list).
TEST(FileList, AFolderTreeFillsTheListTo1000RowsWithOneLimitMessage) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"big");
    for (const wchar_t* sub : {L"a", L"a\\b", L"a\\b\\c"}) ASSERT_TRUE(::CreateDirectoryW((dir + sub).c_str(), nullptr));
    const wchar_t* levels[] = {L"", L"a\\", L"a\\b\\", L"a\\b\\c\\"};
    // The remainder of i by 4 puts ten files on each of the four levels. With 990 rows in the
    // list, any ten of the 40 files fill it, and the other 30 are left over whatever order the
    // levels are scanned in.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(uitest::WriteWav(dir + levels[i % 4] + std::to_wstring(i) + L".wav", 2000));
    ListWindow w;
    SkipInvalidFiles(true);
    AppendRows(w.form, 990);
    formstest::DialogWatcher watcher(IDOK);
    bool stop = false;
    w.form.AddAudioFolder(dir.substr(0, dir.size() - 1), stop);
    EXPECT_EQ(1000, w.form.Rows().Count());
    EXPECT_TRUE(stop);
    ASSERT_TRUE(watcher.WaitFor(1, 5000));
    ::Sleep(300);
    // One message was already waited for; the pause before this line leaves time for a second one
    // to turn up, which would mean that some level went on after the flag was set.
    ASSERT_EQ(1u, watcher.Seen().size()) << "one message, whatever the depth the limit is reached at";
    EXPECT_EQ(L"Limit to 1000 files", watcher.Seen()[0].text);
    testing::DeleteFolderTree(dir);
}

TEST(FileList, DownAndUpMoveTheSelectedRowsWithTheirRecordsAndKeepThemSelected) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ListWindow w;
    // Each row has its own name and its own path, so the shown texts and the records behind them
    // can be followed separately when rows move.
    for (int i = 0; i < 5; ++i)
        w.form.Rows().Append(ui::FileListModel::NewEntry(u"C:\\" + ui::FileListModel::RowNumberText(i) + u".mp3"),
                             ui::RowTexts{ui::FileListModel::RowNumberText(i) + u".mp3", ui::kNoTitle, u"00:01:00", u"Ready"});
    // Sets every row on or off and not just the wanted ones, so nothing stays selected from the
    // step before.
    const auto select = [&](std::vector<int> rows) {
        for (int r = 0; r < 5; ++r) w.form.TntListView1.SetSelected(r, std::find(rows.begin(), rows.end(), r) != rows.end());
    };
    const auto selected = [&] {
        std::vector<int> rows;
        for (int r = 0; r < 5; ++r)
            if (w.form.TntListView1.Selected(r)) rows.push_back(r);
        return rows;
    };
    // Rows 2 and 3 move down as a block and row 4 goes above them: 0 1 2 3 4 becomes 0 1 4 2 3.
    // The selection follows to rows 3 and 4, while the numbers in the captions stay in order.
    select({2, 3});
    w.form.ToolButton12.Click();
    EXPECT_EQ((std::vector<std::wstring>{L"0.mp3", L"1.mp3", L"4.mp3", L"2.mp3", L"3.mp3"}), Column(w.form, 0));
    EXPECT_EQ((std::vector<int>{3, 4}), selected());
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4"}), Column(w.form, -1));
    EXPECT_EQ(u"C:\\2.mp3", std::u16string(w.form.Rows().EntryAt(3)->path)) << "the record moves with its row";
    w.form.PopDown.Click();
    EXPECT_EQ((std::vector<int>{3, 4}), selected()) << "the last row is selected: nothing moves";
    // With the first row selected, Up moves nothing, not even row 2, which would have room.
    select({0, 2});
    w.form.ToolButton9.Click();
    EXPECT_EQ((std::vector<std::wstring>{L"0.mp3", L"1.mp3", L"4.mp3", L"2.mp3", L"3.mp3"}), Column(w.form, 0));
    // Two separate rows each move up by one: from 0 1 4 2 3, file 1 changes places with 0 and file
    // 2 with 4, which gives 1 0 2 4 3.
    select({1, 3});
    w.form.PopUp.Click();
    EXPECT_EQ((std::vector<std::wstring>{L"1.mp3", L"0.mp3", L"2.mp3", L"4.mp3", L"3.mp3"}), Column(w.form, 0));
    EXPECT_EQ((std::vector<int>{0, 2}), selected());
}

TEST(FileList, DeleteTakesTheSelectedRowsOnlyWhileTheDeleteCommandIsOn) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ListWindow w;
    AppendRows(w.form, 5);
    w.form.ToolButton4.Click();
    EXPECT_EQ(5, w.form.Rows().Count()) << "nothing selected: nothing happens";
    w.form.TntListView1.SetSelected(1, true);
    w.form.TntListView1.SetSelected(3, true);
    w.form.SetCommandControls(false);  // as during the recorder scan
    ::SendMessageW(w.form.TntListView1.Handle(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(5, w.form.Rows().Count()) << "the Delete key does nothing while the command is off";
    w.form.SetCommandControls(true);
    ::SendMessageW(w.form.TntListView1.Handle(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(3, w.form.Rows().Count());
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2"}), Column(w.form, -1));
    // Three rows of one minute are left. The test does not call UpdateListTotals, so the deletion
    // itself must have renewed the total.
    EXPECT_EQ(L"00:03:00", w.form.TntStatusBar1.PanelText(0)) << "the totals follow";
    w.form.TntListView1.SetSelected(0, true);
    w.form.TntListView1.SetSelected(1, true);
    w.form.TntListView1.SetSelected(2, true);
    w.form.popdel.Click();
    EXPECT_EQ(0, w.form.Rows().Count());
    EXPECT_EQ(ui::Translation().Text(L"status"), w.form.TntStatusBar1.PanelText(0)) << "an emptied list";
}

TEST(FileList, ClearAsksFromTheToolButtonOnlyAndEmptiesTheList) {
    RUN_IN_INSTALL_COPY();
    Session session;
    ListWindow w;
    AppendRows(w.form, 3);
    {
        formstest::DialogWatcher watcher(IDNO);
        w.form.ToolButton5.Click();
        ASSERT_EQ(1u, watcher.Seen().size());
        EXPECT_EQ(ui::Translation().Text(L"ClearList"), watcher.Seen()[0].text);
    }
    EXPECT_EQ(3, w.form.Rows().Count()) << "No leaves the list as it was";
    {
        formstest::DialogWatcher watcher(IDYES);
        w.form.ToolButton5.Click();
    }
    EXPECT_EQ(0, w.form.Rows().Count());
    AppendRows(w.form, 2);
    w.form.UpdateListTotals();
    // If the menu command did ask, this No would keep the two rows and the count below would fail,
    // so the watcher proves the point and also keeps the test from hanging.
    formstest::DialogWatcher watcher(IDNO);
    w.form.Clear2.Click();
    EXPECT_EQ(0, w.form.Rows().Count()) << "Clear from the menu does not ask";
    EXPECT_TRUE(watcher.Seen().empty());
    EXPECT_EQ(0, w.form.CGauge2.Progress());
    EXPECT_EQ(ui::Translation().Text(L"status"), w.form.TntStatusBar1.PanelText(0));
}

TEST(FileList, DroppedFilesAreAddedBeyondTheLimitButOnlyWhileFilesCanBeAdded) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"drop");
    ASSERT_TRUE(uitest::WriteWav(dir + L"one.wav", 2000));
    ASSERT_TRUE(uitest::WriteWav(dir + L"\u4e16\u754c.wav", 2000));
    ListWindow w;
    SkipInvalidFiles(true);
    // The list is already full for the add commands, yet a drop must still get its file in as row
    // 1001, at index 1000.
    AppendRows(w.form, 1000);
    w.form.SetCommandControls(false);
    ::SendMessageW(w.form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(formstest::MakeDrop({dir + L"one.wav"})), 0);
    EXPECT_EQ(1000, w.form.Rows().Count()) << "no drop while the commands are off";
    w.form.SetCommandControls(true);
    ::SendMessageW(w.form.Handle(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(formstest::MakeDrop({dir + L"one.wav", dir + L"\u4e16\u754c.wav"})), 0);
    EXPECT_EQ(1001, w.form.Rows().Count()) << "the name outside the code page is not found through the ANSI calls";
    EXPECT_EQ(L"one.wav", w.form.TntListView1.SubItem(1000, 0));
    EXPECT_TRUE(w.form.ToolButton1.Enabled());
    testing::DeleteFolderTree(dir);
}

}  // namespace

namespace {

// Rows for files that exist, with the texts the add commands give them.
void AddExistingRows(TMainMUI_Form1& form, const std::wstring& dir, const std::vector<std::wstring>& names,
                     const std::u16string& title = ui::kNoTitle) {
    // The files are really written because loading a list stops at a file that is missing. The
    // status differs from the usual Ready, so a test can tell a status that was kept from one set
    // anew.
    for (const std::wstring& name : names) {
        EXPECT_TRUE(uitest::WriteWav(dir + name, 2000));
        form.Rows().Append(ui::FileListModel::NewEntry(forms::ToU16(dir + name)),
                           ui::RowTexts{forms::ToU16(name), title, u"00:00:02", u"done"});
    }
}

TEST(FileList, AListSavedAndOpenedTwiceGivesItsRowsTwiceWithTheirTexts) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"lists");
    ListWindow w;
    w.form.WriteAudioList(dir + L"empty.AudioList");
    // A list without rows is still written, as the two bytes of the UTF-16 little-endian byte
    // order mark and nothing else.
    EXPECT_EQ(std::string("\xFF\xFE"), testing::ReadFileBytes(dir + L"empty.AudioList")) << "an empty list";

    AddExistingRows(w.form, dir, {L"a.wav", L"\u6b4c.wav", L"c.wav"}, u"Left || Right");
    w.form.WriteAudioList(dir + L"three.AudioList");
    w.form.Rows().Clear();
    // Reading adds to the rows that are there and does not replace them, so two readings of three
    // rows give six, numbered on from 0 to 5.
    for (int i = 0; i < 2; ++i) w.form.ReadAudioList(dir + L"three.AudioList");
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4", L"5"}), Column(w.form, -1));
    EXPECT_EQ((std::vector<std::wstring>{L"a.wav", L"\u6b4c.wav", L"c.wav", L"a.wav", L"\u6b4c.wav", L"c.wav"}),
              Column(w.form, 0))
        << "a name outside the code page loads back";
    EXPECT_EQ(L"Left \u00a6\u00a6 Right", w.form.TntListView1.SubItem(4, 1)) << "the title cannot break the file";
    EXPECT_EQ(L"done", w.form.TntListView1.SubItem(5, 3)) << "statuses are kept";
    // The file exists and lasts two seconds, but loading does not probe it: the length is known
    // only as the text from the list.
    EXPECT_EQ(0, w.form.Rows().EntryAt(3)->duration) << "a loaded row has no probed length";
    {
        // The same list through the Open command's dialog.
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000,
                                         formstest::TypeFileName(dir + L"three.AudioList"));
        w.form.Openconvertlist2.Click();
    }
    EXPECT_EQ(9, w.form.Rows().Count());
    testing::DeleteFolderTree(dir);
}

TEST(FileList, SavingAsksBeforeReplacingAndNeverDestroysTheOldList) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"save");
    const std::wstring target = dir + L"old.AudioList";
    ASSERT_TRUE(testing::WriteFileBytes(target, "old bytes"));
    ListWindow w;
    AddExistingRows(w.form, dir, {L"a.wav"});
    ui::Translation texts;
    {
        formstest::DialogWatcher watcher(IDNO);
        w.form.WriteAudioList(target);
        ASSERT_EQ(1u, watcher.Seen().size());
        EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"FileIsExist")), watcher.Seen()[0].text);
    }
    EXPECT_EQ("old bytes", testing::ReadFileBytes(target)) << "No leaves the file as it was";
    {
        // The old list is open elsewhere and cannot be replaced: it stays whole.
        win::Handle held(::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held.IsValid());
        formstest::DialogWatcher watcher(IDYES);
        w.form.WriteAudioList(target);
        // The question whether to replace comes first and is answered Yes; the second message
        // reports that it could not be done.
        ASSERT_TRUE(watcher.WaitFor(2, 5000));
        EXPECT_EQ(forms::ThroughCodePage(texts.Text(L"NoReplaceFile")), watcher.Seen()[1].text);
    }
    EXPECT_EQ("old bytes", testing::ReadFileBytes(target));
    {
        formstest::DialogWatcher watcher(IDYES);
        w.form.WriteAudioList(target);
    }
    EXPECT_EQ('\xFF', testing::ReadFileBytes(target)[0]) << "Yes replaces it";
    std::vector<std::wstring> left;
    WIN32_FIND_DATAW entry{};
    win::FindHandle search((dir + L"*").c_str(), &entry);
    // The search holds its first entry as soon as it is opened, so the entry is stored before Next
    // is called. This listing comes after a refused, a failed and a successful save, so it would
    // show a leftover of any of them.
    do left.push_back(entry.cFileName); while (search.Next(&entry));
    std::sort(left.begin(), left.end());
    EXPECT_EQ((std::vector<std::wstring>{L".", L"..", L"a.wav", L"old.AudioList"}), left) << "no temporary file stays";
    testing::DeleteFolderTree(dir);
}

TEST(FileList, TheSaveCommandAppendsTheExtensionUnlessItIsThereExactly) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"names");
    ListWindow w;
    // The extension is compared with its case: a name ending in .audiolist does not count as
    // having it and gets the full one added. The three names differ, so no question about
    // replacing comes up.
    const struct {
        const wchar_t* typed;
        const wchar_t* written;
    } cases[] = {{L"list", L"list.AudioList"}, {L"two.AudioList", L"two.AudioList"},
                 {L"three.audiolist", L"three.audiolist.AudioList"}};
    for (const auto& c : cases) {
        formstest::DialogWatcher watcher(IDOK, ::GetCurrentProcessId(), 20000, formstest::TypeFileName(dir + c.typed));
        w.form.Saveconvertlist1.Click();
        EXPECT_TRUE(testing::FileExists(dir + c.written)) << testing::Narrow(c.typed);
    }
    testing::DeleteFolderTree(dir);
}

TEST(FileList, LoadingStopsAtTheFirstMissingFileAndKeepsTheRowsBeforeIt) {
    RUN_IN_INSTALL_COPY();
    Session session;
    const std::wstring dir = testing::MakeTempFolder(L"missing");
    ListWindow w;
    AddExistingRows(w.form, dir, {L"a.wav", L"b.wav", L"c.wav"});
    w.form.WriteAudioList(dir + L"list.AudioList");
    w.form.Rows().Clear();
    // The middle file goes, so the list can show both halves of the rule: a.wav stays loaded, and
    // c.wav is not reached although it still exists.
    ASSERT_TRUE(::DeleteFileW((dir + L"b.wav").c_str()));
    {
        formstest::DialogWatcher watcher(IDOK);
        w.form.ReadAudioList(dir + L"list.AudioList");
        ASSERT_TRUE(watcher.WaitFor(1, 5000));
        EXPECT_EQ(dir + L"b.wav" + ui::Translation().Text(L"NoFoundFile"), watcher.Seen()[0].text);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"a.wav"}), Column(w.form, 0));
    {
        formstest::DialogWatcher watcher(IDOK);
        w.form.ReadAudioList(dir + L"nothing.AudioList");
        ASSERT_TRUE(watcher.WaitFor(1, 5000));
        EXPECT_EQ(forms::ThroughCodePage(ui::Translation().Text(L"FileCanNotOpen")), watcher.Seen()[0].text);
    }
    // A list file that cannot be opened leaves the rows from the earlier loading as they were.
    EXPECT_EQ(1, w.form.Rows().Count());
    testing::DeleteFolderTree(dir);
}

}  // namespace
