// Where the user interface finds its language files, below the module folder.
// (The settings files' places are the settings library's.)
#pragma once

#include <string>

namespace ui {

// sys\soft\Sonorbay\languages\<name>: the active file is default.xml.
std::wstring LanguageFile(const wchar_t* name = L"default.xml");

}  // namespace ui
