// Where a job's result goes, as the output dialogs tell the job start.
#pragma once

namespace ui {

struct OutputChoice {
    bool m_ToHardDisk = false;    // the result goes to the folder in the hard-disk output setting
    bool m_EjectRequest = false;  // the user chose a disc: the recorder's tray opens and the job stops
};

}  // namespace ui
