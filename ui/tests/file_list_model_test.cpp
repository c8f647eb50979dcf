// The file-list model without any window, portable.
#include "ui/FileListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::FileListModel;
using ui::RowTexts;

// Writes down what the model told it, one line per call.
struct RecordingObserver : ui::FileListObserver {
    // Calls pile up in the order they arrive and nothing here resets them, so a test that wants
    // only the later ones clears the vector itself.
    std::vector<std::string> calls;
    void RowAdded(int row) override { calls.push_back("added " + std::to_string(row)); }
    void RowRemoved(int row) override { calls.push_back("removed " + std::to_string(row)); }
    void RowTextsChanged(int row) override { calls.push_back("texts " + std::to_string(row)); }
    void RowsRenumbered() override { calls.push_back("renumbered"); }
    void RowsCleared() override { calls.push_back("cleared"); }
};

// The number stands directly before the four characters of ".mp3", where Order looks for it.
// Path(3) is C:\Music\song3.mp3.
std::u16string Path(int i) { return u"C:\\Music\\song" + FileListModel::RowNumberText(i) + u".mp3"; }

// Numbering starts at 0 on each call, so a second call on the same model would repeat the paths.
void AddRows(FileListModel& model, int n) {
    for (int i = 0; i < n; ++i)
        model.Append(FileListModel::NewEntry(Path(i)),
                     RowTexts{u"song" + FileListModel::RowNumberText(i) + u".mp3", u"Title", u"00:01:00", u"Ready"});
}

TEST(FileListModel, RowsAreNumberedFromZeroAndOwnZeroFilledRecords) {
    FileListModel model;
    RecordingObserver seen;
    // The observer is set before the rows are appended, so it hears about each one and the last
    // call names row 9.
    model.SetObserver(&seen);
    AddRows(model, 10);
    EXPECT_EQ(10, model.Count());
    EXPECT_EQ(u"0", FileListModel::RowNumberText(0));
    EXPECT_EQ(u"9", FileListModel::RowNumberText(9));
    EXPECT_EQ("added 9", seen.calls.back());
    const ui::FileEntry* entry = model.EntryAt(3);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(Path(3), std::u16string(entry->path));
    EXPECT_EQ(0, entry->duration);
    EXPECT_EQ(0, entry->taskSpan);
    EXPECT_EQ(int32_t(ui::RowState::Added), entry->state);
    // -1 and 10 lie just outside the ten rows 0 to 9. A missing row gives a null pointer or an
    // empty name.
    for (int row : {-1, 10, 1000}) {
        EXPECT_EQ(nullptr, model.EntryAt(row)) << row;
        EXPECT_EQ(nullptr, model.TextsAt(row)) << row;
        EXPECT_EQ(u"", model.DisplayName(row)) << row;
    }
}

TEST(FileListModel, ARecordHoldsAtMost519UnitsOfItsPath) {
    const std::u16string longPath(700, u'a');
    const auto entry = FileListModel::NewEntry(longPath);
    // 700 units are cut to 519, which leaves index 519 for the terminator. Without it the
    // conversion to a string would run past the path.
    EXPECT_EQ(std::u16string(519, u'a'), std::u16string(entry->path));
    EXPECT_EQ(u'\0', entry->path[519]);
}

TEST(FileListModel, RemovingRowsInAnyOrderTakesTheirRecordsAndRenumbersOnce) {
    FileListModel model;
    AddRows(model, 5);
    RecordingObserver seen;
    // Set only after the rows are in, so that the recorded calls hold nothing but the removals.
    model.SetObserver(&seen);
    // The 3 given twice counts once, and 7 and -1 name no row. Rows 3 and 1 go, which leaves the
    // original rows 0, 2 and 4.
    model.Remove({3, 1, 3, 7, -1});
    ASSERT_EQ(3, model.Count());
    const int kept[] = {0, 2, 4};
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Path(kept[row]), std::u16string(model.EntryAt(row)->path)) << row;
    // If row 1 went first, the old row 3 would already be row 2, and "removed 3" would name the
    // wrong row.
    EXPECT_EQ((std::vector<std::string>{"removed 3", "removed 1", "renumbered"}), seen.calls)
        << "from the last to the first, so that the view's rows match";

    seen.calls.clear();
    model.Remove({});
    // Three rows are left, so 5 is past the end, and even the renumbering call must stay away.
    model.Remove({5});
    EXPECT_TRUE(seen.calls.empty()) << "nothing removed, nothing to renumber";
    model.Clear();
    EXPECT_EQ(0, model.Count());
    // Clearing three rows gives a single call, with no removal per row and no renumbering.
    EXPECT_EQ((std::vector<std::string>{"cleared"}), seen.calls);
}

TEST(FileListModel, StatusOfAMissingRowIsRefusedAndTheDisplayNameFallsBackToTheFileName) {
    FileListModel model;
    model.Append(FileListModel::NewEntry(u"C:\\a\\x.mp3"), RowTexts{u"x.mp3", u"My Song", u"00:00:02", u"Ready"});
    model.Append(FileListModel::NewEntry(u"C:\\a\\y.mp3"), RowTexts{u"y.mp3", ui::kNoTitle, u"00:00:02", u"Ready"});
    RecordingObserver seen;
    model.SetObserver(&seen);
    EXPECT_TRUE(model.SetStatus(1, u"done"));
    EXPECT_FALSE(model.SetStatus(2, u"done"));
    EXPECT_EQ(u"done", model.TextsAt(1)->status);
    // Only the accepted change is reported. The refused one for row 2 leaves no call behind.
    EXPECT_EQ((std::vector<std::string>{"texts 1"}), seen.calls);
    // The row's number comes first, then the title. Row 1 carries kNoTitle, so its file name text
    // takes the title's place.
    EXPECT_EQ(u"0 My Song", model.DisplayName(0));
    EXPECT_EQ(u"1 y.mp3", model.DisplayName(1));
}

// The rows' paths by their original numbers, in list order.
std::vector<int> Order(const FileListModel& model) {
    std::vector<int> order;
    for (int row = 0; row < model.Count(); ++row) {
        const std::u16string path = model.EntryAt(row)->path;
        // Five from the end is the character before ".mp3": in C:\Music\song3.mp3, 18 units long,
        // that is index 13, the 3. Only one digit is read, so this holds for rows 0 to 9.
        order.push_back(path[path.size() - 5] - u'0');
    }
    return order;
}

TEST(FileListModel, SelectedRowsMoveOnePlaceAsAWholeOrNotAtAll) {
    // `order` gives the original number found at each new position. For {3, 1} moved down, 3
    // changes places with 4 and 1 with 2, which gives 0 2 1 4 3. The new selection comes back
    // ascending as {2, 4}, although the input was not sorted.
    const struct {
        bool down;
        std::vector<int> selected, order, selectedAfter;
    } cases[] = {
        {true, {2, 3}, {0, 1, 4, 2, 3}, {3, 4}},  // a run moves as a whole, the row below jumps over it
        {true, {3, 4}, {0, 1, 2, 3, 4}, {3, 4}},  // the last row is selected: nothing moves
        {true, {1}, {0, 2, 1, 3, 4}, {2}},
        {true, {3, 1}, {0, 2, 1, 4, 3}, {2, 4}},
        {false, {0, 2}, {0, 1, 2, 3, 4}, {0, 2}},  // row 0 is selected: nothing moves
        {false, {1, 3}, {1, 0, 3, 2, 4}, {0, 2}},
        {false, {3, 4}, {0, 1, 3, 4, 2}, {2, 3}},  // the row above jumps below the run
        {false, {}, {0, 1, 2, 3, 4}, {}},
    };
    for (const auto& c : cases) {
        // Moving reorders the rows, so each case needs a model of its own.
        FileListModel model;
        AddRows(model, 5);
        const std::vector<int> after = c.down ? model.MoveDown(c.selected) : model.MoveUp(c.selected);
        EXPECT_EQ(c.order, Order(model)) << (c.down ? "down" : "up");
        EXPECT_EQ(c.selectedAfter, after) << (c.down ? "down" : "up");
    }
}

TEST(FileListModel, TheTotalTimeAddsUpTheLengthTextsAndCountsUnreadableOnesAsNothing) {
    FileListModel model;
    for (const char16_t* length : {u"00:01:00", u"00:59:59", u"100:00:00", u"--", u""})
        model.Append(FileListModel::NewEntry(u"C:\\x.mp3"), RowTexts{u"x.mp3", ui::kNoTitle, length, u"Ready"});
    // One minute, 59:59 and a hundred hours make 363659 seconds. The two unreadable texts add
    // nothing and do not spoil the sum.
    EXPECT_EQ(60 + 3599 + 360000, model.TotalSeconds());
    EXPECT_EQ(0, FileListModel().TotalSeconds());
}

}  // namespace
