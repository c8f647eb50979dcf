// Shows the file-list model in a report list view: the row number as the
// caption, then the file name, title, length and status columns. The list
// view holds texts only; the records stay the model's.
#pragma once

#include "forms/ComCtrls.h"
#include "ui/FileListModel.h"

#include <vector>

namespace ui {

class FileListView final : public FileListObserver {
public:
    // Follows `model` from now on, starting with the rows it holds.
    FileListView(FileListModel& model, forms::TCustomListView& list);
    ~FileListView();
    FileListView(const FileListView&) = delete;
    FileListView& operator=(const FileListView&) = delete;

    // The rows the user selected, in list order.
    std::vector<int> SelectedRows() const;
    // Selects exactly these rows.
    void Select(const std::vector<int>& rows);

    void RowAdded(int row) override;
    void RowRemoved(int row) override;
    void RowTextsChanged(int row) override;
    void RowsRenumbered() override;
    void RowsCleared() override;

private:
    void ShowTexts(int row);

    FileListModel& model_;
    forms::TCustomListView& list_;
};

}  // namespace ui
