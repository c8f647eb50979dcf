// Notes what each message box looked like while it was open: its text, its
// owner, its icon and buttons, and whether given windows beneath it could be
// used. Runs on the dialog watcher's thread, before the box is answered.
#pragma once

#include "forms/tests/dialog_watcher.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace uitest {

struct BoxLook {
    std::wstring text;  // the message
    HWND owner = nullptr;
    bool ownerEnabled = true;
    bool informationIcon = false;
    bool okOnly = false;
    std::vector<std::wstring> childTexts;
    std::vector<std::pair<HWND, bool>> enabled;  // the watched windows, each with whether it could be used

    // Whether `window` (one of the watched) could be used while the box was open.
    bool WasEnabled(HWND window) const {
        for (const auto& e : enabled)
            if (e.first == window) return e.second;
        ADD_FAILURE() << "a window the recorder was not given";
        return true;
    }
};

class BoxRecorder {
public:
    explicit BoxRecorder(std::initializer_list<HWND> watched = {}) : watched_(watched) {}

    formstest::DialogWatcher::Prepare Prepare() {
        return [this](HWND box) {
            BoxLook look;
            look.text = TextOf(::GetDlgItem(box, 0xFFFF));
            look.owner = ::GetWindow(box, GW_OWNER);
            look.ownerEnabled = look.owner && ::IsWindowEnabled(look.owner);
            for (HWND w : watched_) look.enabled.emplace_back(w, ::IsWindowEnabled(w) != FALSE);
            struct Walk {
                BoxLook* look;
                HICON information;
                static BOOL CALLBACK Each(HWND child, LPARAM p) {
                    auto* w = reinterpret_cast<Walk*>(p);
                    wchar_t cls[32] = {};
                    ::GetClassNameW(child, cls, 31);
                    if (std::wstring(cls) == L"Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                        DWORD_PTR icon = 0;
                        ::SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
                        if (reinterpret_cast<HICON>(icon) == w->information) w->look->informationIcon = true;
                    }
                    const std::wstring text = TextOf(child);
                    if (!text.empty()) w->look->childTexts.push_back(text);
                    return TRUE;
                }
            } walk{&look, ::LoadIconW(nullptr, IDI_INFORMATION)};
            ::EnumChildWindows(box, &Walk::Each, reinterpret_cast<LPARAM>(&walk));
            const auto shown = [box](int id) {
                HWND b = ::GetDlgItem(box, id);
                return b && ::IsWindowVisible(b);
            };
            look.okOnly = shown(IDOK) && !shown(IDCANCEL) && !shown(IDYES) && !shown(IDNO);
            std::lock_guard<std::mutex> lock(mutex_);
            looks_.push_back(look);
        };
    }
    std::vector<BoxLook> Looks() {
        std::lock_guard<std::mutex> lock(mutex_);
        return looks_;
    }

private:
    // The box belongs to another thread: a bounded ask for its text.
    static std::wstring TextOf(HWND window) {
        if (!window) return {};
        wchar_t text[512] = {};
        DWORD_PTR got = 0;
        ::SendMessageTimeoutW(window, WM_GETTEXT, 511, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &got);
        return text;
    }

    std::vector<HWND> watched_;
    std::mutex mutex_;
    std::vector<BoxLook> looks_;
};

}  // namespace uitest
