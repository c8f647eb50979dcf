// The step after authoring: the authored VIDEO_TS folder goes to a disc
// through the burning component, or into a time-stamped folder on the hard disk.
#pragma once

#include "forms/Form.h"
#include "framework/HeldComponent.h"
#include "interfaces/I_Discwright.h"
#include "interfaces/I_Vobsmith.h"

#include <windows.h>

#include <string>

namespace ui {

enum class OutputOutcome { Delivered, Failed };

struct OutputRequest {
    std::wstring tempFolder;      // the job's m_TempFolder, with its trailing backslash
    bool toHardDisk = false;
    std::wstring hardDiskFolder;  // Out_pth_HD as the job start took it
    std::wstring recorderAddress;
};

// Releases the authoring component, deletes the conversion folder and then
// stores or burns the work root's VIDEO_TS. Delivered with `outputFolder` set
// to "<target>\VIDEO_TS\" for the hard disk and left empty for a disc. Every
// failure has been shown to the user (in a box owned by the window in front)
// when Failed is answered; a failed burn has deleted the work root, every
// other failure keeps it.
OutputOutcome BurnOrStore(forms::TForm& owner, HeldComponent<I_Vobsmith>& authoring, HeldComponent<I_Discwright>& burner,
                          const OutputRequest& request, std::wstring& outputFolder);

// The hard-disk folder a result stored at `at` goes to: the time-stamped
// folder, or its first numbered choice whose VIDEO_TS does not exist yet;
// empty when every choice is taken.
std::wstring FreeResultFolder(const std::wstring& hardDiskFolder, const SYSTEMTIME& at);

}  // namespace ui
