#include "ui/FileListView.h"

#include "forms/Text.h"

#include <algorithm>

namespace ui {

namespace {

// The list's columns after the number, in the order of RowTexts.
enum SubItem { kFileName = 0, kTitle = 1, kLength = 2, kStatus = 3 };

}  // namespace

FileListView::FileListView(FileListModel& model, forms::TCustomListView& list) : model_(model), list_(list) {
    list_.Clear();
    for (int row = 0; row < model_.Count(); ++row) RowAdded(row);
    model_.SetObserver(this);
}

FileListView::~FileListView() { model_.SetObserver(nullptr); }

std::vector<int> FileListView::SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < list_.Count(); ++row)
        if (list_.Selected(row)) rows.push_back(row);
    return rows;
}

void FileListView::Select(const std::vector<int>& rows) {
    for (int row = 0; row < list_.Count(); ++row)
        list_.SetSelected(row, std::find(rows.begin(), rows.end(), row) != rows.end());
}

void FileListView::ShowTexts(int row) {
    const RowTexts* texts = model_.TextsAt(row);
    if (!texts) return;
    list_.SetSubItem(row, kFileName, forms::ToWide(texts->fileName));
    list_.SetSubItem(row, kTitle, forms::ToWide(texts->title));
    list_.SetSubItem(row, kLength, forms::ToWide(texts->length));
    list_.SetSubItem(row, kStatus, forms::ToWide(texts->status));
}

void FileListView::RowAdded(int row) {
    list_.AddItem(forms::ToWide(FileListModel::RowNumberText(row)));
    ShowTexts(row);
}

void FileListView::RowRemoved(int row) { list_.DeleteItem(row); }

void FileListView::RowTextsChanged(int row) { ShowTexts(row); }

void FileListView::RowsRenumbered() {
    for (int row = 0; row < list_.Count(); ++row)
        list_.SetItemCaption(row, forms::ToWide(FileListModel::RowNumberText(row)));
}

void FileListView::RowsCleared() { list_.Clear(); }

}  // namespace ui
