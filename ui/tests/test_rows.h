// Rows as the add commands make them, for the tests of the list and the job.
#pragma once

#include "ui/FileListModel.h"

namespace uitest {

// n rows "C:\songN.mp3", each one minute long and ready; row 4 has no title.
inline void AddRows(ui::FileListModel& rows, int n) {
    for (int i = 0; i < n; ++i) {
        const std::u16string number = ui::FileListModel::RowNumberText(i);
        rows.Append(ui::FileListModel::NewEntry(u"C:\\song" + number + u".mp3"),
                    ui::RowTexts{u"song" + number + u".mp3", i == 4 ? ui::kNoTitle : u"Title", u"00:01:00", u"Ready"});
    }
}

}  // namespace uitest
