// Answers a window of our own that a command shows modally: a timer on the
// test's thread (its messages run inside the modal loop) finds the window by
// its class and hands it to the test, which clicks what a user would click.
#pragma once

#include "forms/ExtCtrls.h"
#include "forms/Form.h"
#include "forms/tests/window_finder.h"

#include <functional>
#include <string>

namespace uitest {

class ModalAnswerer {
public:
    ModalAnswerer(const wchar_t* windowClass, std::function<void(forms::TForm&)> answer)
        : class_(windowClass), answer_(std::move(answer)), timer_(20, true) {
        timer_.OnTimer = [this] {
            HWND hwnd = formstest::FindVisibleWindow(::GetCurrentProcessId(), class_.c_str());
            auto* form = dynamic_cast<forms::TForm*>(forms::TWinControl::FromHandle(hwnd));
            // Answering ends the modal loop before the next tick, so each showing is answered once.
            if (!form) return;
            ++answered_;
            answer_(*form);
        };
    }
    // How many windows it answered.
    int Answered() const { return answered_; }

private:
    std::wstring class_;
    std::function<void(forms::TForm&)> answer_;
    forms::TTimer timer_;
    int answered_ = 0;
};

}  // namespace uitest
