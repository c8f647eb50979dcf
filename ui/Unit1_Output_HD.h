// The window that asks for the hard-disk output folder: at start-up when no
// recorder was found (modeless), and when a job starts without one (modal,
// with the job's output choice).
#pragma once

#include "forms/Forms.h"
#include "ui/OutputChoice.h"

#include <cstdint>
#include <functional>

namespace ui {

class TForm1_Output_HD : public forms::TForm {
public:
    // `choice` null: the start-up use, which only stores the folder. With a
    // choice, its hard-disk flag is cleared now and set by an accepted OK;
    // Cancel clears it and calls `onCancel`. `estimateBytes` is the job's size.
    TForm1_Output_HD(forms::TForm* owner, OutputChoice* choice, std::function<void()> onCancel,
                     int64_t estimateBytes);

    forms::TTntLabel TntLabel1;
    forms::TTntLabel TntLabel2;
    forms::TTntEdit TntEdit1;
    forms::TTntButton TntButton3;
    forms::TTntButton TntButton1;
    forms::TTntButton TntButton2;

    void TntButton3Click();
    void TntButton1Click();
    void TntButton2Click();

private:
    // Ends the window: a modal result when shown modally, else closed and freed
    // (when its owner adopted it).
    void Finish(int modalResult);

    OutputChoice* choice_;
    std::function<void()> onCancel_;
    int64_t estimateBytes_;
};

}  // namespace ui
