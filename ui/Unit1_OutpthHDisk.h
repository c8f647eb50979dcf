// The window that asks where a job's result goes when no disc is in the
// recorder: a disc after all (the tray opens) or a folder on the hard disk.
#pragma once

#include "forms/Forms.h"
#include "ui/OutputChoice.h"

#include <cstdint>

namespace ui {

class TfmOutpthHDisk : public forms::TForm {
public:
    // Clears both flags of `choice`; an accepted OK sets one of them.
    // `estimateBytes` is the job's size.
    TfmOutpthHDisk(forms::TForm* owner, OutputChoice& choice, int64_t estimateBytes);

    forms::TGroupBox RadioGroup1;
    forms::TRadioButton RdioToDVD;
    forms::TRadioButton RadToHDisk;
    forms::TTntLabel TntLabel1;
    forms::TTntEdit EdOutputPath;
    forms::TTntButton btnOutputPath;
    forms::TButton Button1;
    forms::TButton Button2;

    void RdioToDVDClick();
    void RadToHDiskClick();
    void btnOutputPathClick();
    void Button1Click();
    void Button2Click();

private:
    void EnableFolderControls(bool enabled);
    void Finish();

    OutputChoice& choice_;
    int64_t estimateBytes_;
};

}  // namespace ui
