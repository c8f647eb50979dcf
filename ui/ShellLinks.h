// Opening the settings' web and mail addresses with the shell's "open" verb,
// only when they are what they claim to be (see WebAddress.h); anything else
// is left alone, as silently as a shell that cannot open it.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// Opens `address` in the browser when it is a web address; true if handed to the shell.
bool OpenWebAddress(HWND owner, const std::wstring& address);

// Opens "mailto:" + `address` when it is an e-mail address; true if handed to the shell.
bool OpenMailAddress(HWND owner, const std::wstring& address);

}  // namespace ui
