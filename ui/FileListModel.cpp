/*
 * Keeps the rows in one vector, where a row's position is its number. Each change is made before
 * the observer hears of it, so a view that reads the model back sees the new state. Record and
 * texts share one Row and so travel together when rows move or go. Both moves clean the selection
 * first, then work through neighbour swaps.
 */
#include "ui/FileListModel.h"

#include "ui/FileListText.h"

#include <algorithm>
#include <iterator>

namespace ui {

std::u16string FileListModel::RowNumberText(int row) {
    const std::string digits = std::to_string(row);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string FileListModel::DisplayName(int row) const {
    const RowTexts* texts = TextsAt(row);
    if (!texts) return {};
    // Only the kNoTitle text brings in the file name; an empty title would leave just the number
    // and the blank.
    return RowNumberText(row) + u" " + (texts->title == kNoTitle ? texts->fileName : texts->title);
}

std::unique_ptr<FileEntry> FileListModel::NewEntry(const std::u16string& path) {
    auto entry = std::make_unique<FileEntry>();  // value-initialised: zero-filled
    // At most 519 of the 520 units are copied, so the zero fill always leaves a terminating NUL.
    const size_t n = std::min(path.size(), std::size(entry->path) - 1);
    std::copy(path.begin(), path.begin() + n, entry->path);
    return entry;
}

int FileListModel::Append(std::unique_ptr<FileEntry> entry, RowTexts texts) {
    rows_.push_back(Row{std::move(entry), std::move(texts)});
    const int row = Count() - 1;
    if (observer_) observer_->RowAdded(row);
    return row;
}

bool FileListModel::SetStatus(int row, std::u16string status) {
    if (!Contains(row)) return false;
    rows_[row].texts.status = std::move(status);
    if (observer_) observer_->RowTextsChanged(row);
    return true;
}

void FileListModel::Remove(std::vector<int> rows) {
    // From the last to the first, so that the indexes still to come stay valid.
    std::sort(rows.begin(), rows.end());
    // A repeat would erase twice: with {2, 2} the second pass would take the row that had just
    // moved up to 2.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool removed = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!Contains(*it)) continue;
        rows_.erase(rows_.begin() + *it);
        removed = true;
        if (observer_) observer_->RowRemoved(*it);
    }
    if (removed && observer_) observer_->RowsRenumbered();
}

void FileListModel::Clear() {
    rows_.clear();
    if (observer_) observer_->RowsCleared();
}

void FileListModel::Swap(int a, int b) {
    std::swap(rows_[a], rows_[b]);
    if (observer_) {
        observer_->RowTextsChanged(a);
        observer_->RowTextsChanged(b);
    }
}

namespace {

// The selection as sorted, distinct rows of the list.
std::vector<int> Normalised(std::vector<int> rows, int count) {
    // Swap does not check its indexes, so rows outside the list must be dropped here.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

std::vector<int> FileListModel::MoveDown(std::vector<int> selected) {
    selected = Normalised(std::move(selected), Count());
    if (selected.empty() || selected.back() == Count() - 1) return selected;
    // From the bottom up, so that a run of selected rows moves as a whole.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        Swap(*it, *it + 1);
        // Updated in place, the selection stays sorted: {1, 2} of four rows becomes {2, 3}.
        ++*it;
    }
    return selected;
}

std::vector<int> FileListModel::MoveUp(std::vector<int> selected) {
    selected = Normalised(std::move(selected), Count());
    if (selected.empty() || selected.front() == 0) return selected;
    // Top down here: {1, 2} becomes {0, 1}, while the reverse order would carry row 2 up to 0 and
    // leave row 1's behind.
    for (int& row : selected) {
        Swap(row, row - 1);
        --row;
    }
    return selected;
}

int64_t FileListModel::TotalSeconds() const {
    int64_t total = 0;
    for (const Row& row : rows_) total += DurationSeconds(row.texts.length);
    return total;
}

}  // namespace ui
