// Answers the message boxes and dialogs a test makes a process show: a thread
// looks for them, notes their caption and text, lets the test fill them in,
// and presses a button. A dialog still open a few seconds after its answer is
// cancelled, so that no test waits for ever. Every wait is bounded.
#pragma once

#include "forms/tests/window_finder.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace formstest {

struct SeenDialog {
    std::wstring caption;
    std::wstring text;
};

class DialogWatcher {
public:
    // Runs on the watcher's thread before a dialog is answered (to type into it).
    using Prepare = std::function<void(HWND dialog)>;

    // Watches the dialogs of `processId` for at most `limitMs` and answers each with `button`.
    explicit DialogWatcher(int button = IDOK, DWORD processId = ::GetCurrentProcessId(), unsigned limitMs = 20000,
                           Prepare prepare = nullptr)
        : button_(button), processId_(processId), prepare_(std::move(prepare)),
          thread_([this, limitMs] { Watch(limitMs); }) {}
    ~DialogWatcher() {
        stop_ = true;
        thread_.join();
    }
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

    std::vector<SeenDialog> Seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    // Waits until n dialogs were answered; false when the time ran out.
    bool WaitFor(size_t n, unsigned timeoutMs) {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < timeoutMs) {
            if (Seen().size() >= n) return true;
            ::Sleep(20);
        }
        return Seen().size() >= n;
    }

private:
    static std::wstring TextOf(HWND hwnd) {
        wchar_t buffer[2048] = {};
        DWORD_PTR got = 0;
        ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 2047, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &got);
        return buffer;
    }
    static void Press(HWND dialog, int button) {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
    }
    void Watch(unsigned limitMs) {
        constexpr DWORD kStuckMs = 3000;
        struct Answered {
            HWND dialog;
            DWORD at;
            bool cancelled;
        };
        const DWORD start = ::GetTickCount();
        std::vector<Answered> answered;
        while (!stop_ && ::GetTickCount() - start < limitMs) {
            for (HWND dialog : VisibleWindows(processId_, L"#32770")) {
                Answered* before = nullptr;
                for (Answered& a : answered)
                    if (a.dialog == dialog) before = &a;
                if (before) {
                    if (!before->cancelled && ::GetTickCount() - before->at > kStuckMs) {
                        before->cancelled = true;
                        Press(dialog, IDCANCEL);
                    }
                    continue;
                }
                SeenDialog seen{TextOf(dialog), TextOf(::GetDlgItem(dialog, 0xFFFF))};
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    seen_.push_back(seen);
                }
                answered.push_back(Answered{dialog, ::GetTickCount(), false});
                if (prepare_) prepare_(dialog);
                Press(dialog, button_);
            }
            ::Sleep(20);
        }
    }

    int button_;
    DWORD processId_;
    Prepare prepare_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    std::thread thread_;
};

}  // namespace formstest
