// The player stand-in: the application starts a media player on the authored
// disc's VIDEO_TS.IFO; this window shows what it was given instead of playing it.
#include "PlayerIds.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

// Frees the argument vector of CommandLineToArgvW.
class ArgList {
public:
    // CommandLineToArgvW writes the number of arguments into count_ while argv_ is being
    // initialised.
    ArgList() : argv_(::CommandLineToArgvW(::GetCommandLineW(), &count_)) {}
    // The pointer array and its strings are one allocation, so a single LocalFree releases both;
    // First therefore hands out a copy.
    ~ArgList() {
        if (argv_) ::LocalFree(argv_);
    }
    // A copy would free the same block a second time.
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;
    // The first argument after the program name, empty when there is none.
    std::wstring First() const { return argv_ && count_ > 1 ? std::wstring(argv_[1]) : std::wstring(); }

private:
    // Must stay declared before argv_: members are initialised in declaration order, so the other
    // way round this zero would overwrite the count just received.
    int count_ = 0;
    wchar_t** argv_ = nullptr;
};

// Handed from wWinMain to WM_CREATE by pointer. status points at one of the constants in
// PlayerIds.h, so nobody frees it.
struct Texts {
    std::wstring path;
    const wchar_t* status;
};

// A stock object, which needs no DeleteObject.
HFONT UiFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

// For a child window the menu parameter of CreateWindowExW carries the control's id, hence the
// cast by way of INT_PTR. The tests find the path and status controls by these ids.
HWND AddChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
              int id) {
    HWND child = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
    return child;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        // lpCreateParams is the last argument of CreateWindowExW in wWinMain. The pointer is used
        // only during this message, while the controls take over the texts.
        const auto* texts = static_cast<const Texts*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        AddChild(hwnd, L"STATIC",
                 L"This is a stand-in for a media player: it does not play the disc, it only shows the file it "
                 L"was asked to play.",
                 SS_LEFT, 10, 10, 460, 32, -1);
        // Read-only, so the user can select and copy the path but not change it.
        AddChild(hwnd, L"EDIT", texts->path.c_str(), WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 10, 48, 460, 22,
                 player::kPathEditId);
        AddChild(hwnd, L"STATIC", texts->status, SS_LEFT, 10, 78, 460, 18, player::kStatusId);
        HWND ok = AddChild(hwnd, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 390, 104, 80, 26, IDOK);
        ::SetFocus(ok);
        return 0;
    }
    case WM_COMMAND:
        // IDCANCEL belongs to no control here: IsDialogMessageW produces it for Escape.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::DestroyWindow(hwnd);
        return 0;
    // Each way of closing ends here, since DefWindowProcW answers WM_CLOSE with DestroyWindow.
    // Without the quit message the loop in wWinMain would go on with no window.
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    Texts texts;
    {
        // The scope frees the argument vector as soon as the path has been copied out.
        ArgList args;
        texts.path = args.First();
    }
    // Tested first, so that a start without an argument is told apart from a path that names
    // nothing.
    if (texts.path.empty())
        texts.status = player::kNoFile;
    else
        texts.status = ::GetFileAttributesW(texts.path.c_str()) != INVALID_FILE_ATTRIBUTES ? player::kFileExists
                                                                                          : player::kFileMissing;

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour used as a class brush is given as its index plus 1, so that index 0 does not
    // look like a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = player::kWindowClass;
    if (!::RegisterClassW(&wc)) return 0;

    // The client area: the button ends at x 470 and y 130, which leaves a margin of 10.
    // AdjustWindowRect moves left and top below zero, so the outer size is taken as differences.
    // The style has no sizing border because the controls have fixed places.
    RECT frame{0, 0, 480, 140};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    ::AdjustWindowRect(&frame, style, FALSE);
    HWND hwnd = ::CreateWindowExW(0, player::kWindowClass, L"Player", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  &texts);
    if (!hwnd) return 0;
    ::ShowWindow(hwnd, show);
    ::UpdateWindow(hwnd);

    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; a plain test for non-zero would keep
    // looping on the error.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Enter and Escape reach the button through the dialog keys.
        if (!::IsDialogMessageW(hwnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}
