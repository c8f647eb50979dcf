// The window shown once a job has delivered its DVD-Video: the job's totals,
// the date and the output folder, with Play, Open Folder, Save List and Close.
#pragma once

#include "forms/Forms.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// What the window tells about the job that just ended.
struct CompletionReport {
    int items = 0;              // rows of the job's list
    int64_t estimateBytes = 0;  // the list's size estimate
    int32_t bitrateKbps = 0;    // the rate the estimate was made at
    std::wstring memoFolder;    // the output folder as the settings name it
    // The result's VIDEO_TS folder with its trailing backslash, as Play and
    // Open Folder reach it; empty when the result went to a disc.
    std::wstring outputFolder;
};

class TfmBurnComplete : public forms::TForm {
public:
    explicit TfmBurnComplete(forms::TForm* owner);

    forms::TImage Image1;
    forms::TTntLabel TntLabel1;
    forms::TTntLabel lblcongrat;
    forms::TTntLabel lblTotalIt;
    forms::TTntLabel lblTotalSize;
    forms::TTntLabel lblTotalTime;
    forms::TTntLabel lblTime;
    forms::TTntLabel lblOutputDir;
    forms::TTntMemo TntMemo1;
    forms::TTntLabel lblIntroduct;
    forms::TBevel Bevel1;
    forms::TTntButton btnPlay;
    forms::TTntButton btnOpenFile;
    forms::TTntButton btnSaveList;
    forms::TTntButton btnClose;

    // Fills every text of the window from the report, the translations and
    // the current local date and time.
    void ShowFigures(const CompletionReport& report);

    // Save List hands the window over as the owner of the save dialog.
    std::function<void(HWND owner)> OnSaveList;

    void btnPlayClick();
    void btnOpenFileClick();
    void btnSaveListClick();
    void btnCloseClick();

private:
    std::wstring outputFolder_;
};

}  // namespace ui
