// The rows of the file list: the audio files of the next job in the order in
// which they are converted and put on the disc. The model owns every row's
// FileEntry; the list view only shows the rows and is told what changed.
// Portable: no Windows headers, UTF-16 text as char16_t.
#pragma once

#include "ui/FileEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// The texts a row shows besides its number, column by column.
struct RowTexts {
    std::u16string fileName;  // the path after its last backslash
    std::u16string title;     // the ID3v1 title, or kNoTitle
    std::u16string length;    // hh:mm:ss
    std::u16string status;    // "Ready", "done", ...
};

// What the title column shows for a file without a title.
inline constexpr char16_t kNoTitle[] = u"--------";

// Told of every change, so that a view can follow the model.
class FileListObserver {
public:
    virtual void RowAdded(int row) = 0;
    // The row is gone; the rows after it have moved up one place (their
    // numbers are renewed by RowsRenumbered once a removal is complete).
    virtual void RowRemoved(int row) = 0;
    virtual void RowTextsChanged(int row) = 0;
    virtual void RowsRenumbered() = 0;
    virtual void RowsCleared() = 0;

protected:
    ~FileListObserver() = default;
};

class FileListModel {
public:
    FileListModel() = default;
    FileListModel(const FileListModel&) = delete;
    FileListModel& operator=(const FileListModel&) = delete;

    // One observer at a time (null: none).
    void SetObserver(FileListObserver* observer) { observer_ = observer; }

    int Count() const { return static_cast<int>(rows_.size()); }
    bool Contains(int row) const { return row >= 0 && row < Count(); }

    // The record behind a row; null for a row that does not exist.
    FileEntry* EntryAt(int row) { return Contains(row) ? rows_[row].entry.get() : nullptr; }
    const FileEntry* EntryAt(int row) const { return Contains(row) ? rows_[row].entry.get() : nullptr; }
    // The texts of a row; null for a row that does not exist.
    const RowTexts* TextsAt(int row) const { return Contains(row) ? &rows_[row].texts : nullptr; }
    // A row's number as the list shows it: its index, counted from 0.
    static std::u16string RowNumberText(int row);
    // The row's number, a blank and its title, or its file name when it has no
    // title: how the status bar names the file being converted.
    std::u16string DisplayName(int row) const;

    // A zero-filled record for the file at `path` (cut to what the record holds).
    static std::unique_ptr<FileEntry> NewEntry(const std::u16string& path);
    // Appends a row that owns `entry`; answers its index.
    int Append(std::unique_ptr<FileEntry> entry, RowTexts texts);
    // Sets a row's status text; false when the row does not exist.
    bool SetStatus(int row, std::u16string status);
    // Removes the rows named (in any order; rows that do not exist and
    // repeats are passed over) together with their records, then renumbers.
    void Remove(std::vector<int> rows);
    // Removes every row and its record.
    void Clear();

    // Moves every selected row one place down (a run of adjacent rows as a
    // whole), each with its record; answers the rows now selected. Nothing
    // moves when nothing is selected or the last row is.
    std::vector<int> MoveDown(std::vector<int> selected);
    // The same, one place up; nothing moves when row 0 is selected.
    std::vector<int> MoveUp(std::vector<int> selected);

    // The playing time of the whole list in seconds, from the rows' length
    // texts (rows loaded from a list file have no other length).
    int64_t TotalSeconds() const;

private:
    void Swap(int a, int b);
    struct Row {
        std::unique_ptr<FileEntry> entry;
        RowTexts texts;
    };
    std::vector<Row> rows_;
    FileListObserver* observer_ = nullptr;
};

}  // namespace ui
