// Answers the message boxes a test makes a process show: a thread looks for
// them, notes their caption and text, and presses a button. Every wait is bounded.
#pragma once

#include <windows.h>

#include <atomic>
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
    // Watches the dialogs of `processId` for at most `limitMs` and answers each with `button`.
    explicit DialogWatcher(int button = IDOK, DWORD processId = ::GetCurrentProcessId(), unsigned limitMs = 20000)
        : button_(button), processId_(processId), thread_([this, limitMs] { Watch(limitMs); }) {}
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
    static BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
        auto* self = reinterpret_cast<DialogWatcher*>(param);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hwnd, &pid);
        wchar_t cls[64] = {};
        ::GetClassNameW(hwnd, cls, 63);
        if (pid == self->processId_ && ::IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770") self->found_.push_back(hwnd);
        return TRUE;
    }
    void Watch(unsigned limitMs) {
        const DWORD start = ::GetTickCount();
        std::vector<HWND> answered;
        while (!stop_ && ::GetTickCount() - start < limitMs) {
            found_.clear();
            ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(this));
            for (HWND dialog : found_) {
                bool done = false;
                for (HWND a : answered) done = done || a == dialog;
                if (done) continue;
                SeenDialog seen{TextOf(dialog), TextOf(::GetDlgItem(dialog, 0xFFFF))};
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    seen_.push_back(seen);
                }
                answered.push_back(dialog);
                ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button_)));
            }
            ::Sleep(20);
        }
    }

    int button_;
    DWORD processId_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    std::vector<HWND> found_;  // the watcher thread's own
    std::thread thread_;
};

}  // namespace formstest
