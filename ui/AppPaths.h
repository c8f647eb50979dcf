// Where the user interface finds its files, all below the module folder.
#pragma once

#include <string>

namespace ui {

// sys\soft\Sonorbay\optionmp3.xml: every setting but the system ones.
std::wstring AppSettingsFile();
// sys\option.xml: language, processor flags and the encoder's bit rate.
std::wstring SystemSettingsFile();
// sys\soft\Sonorbay\languages\<name>: the active file is default.xml.
std::wstring LanguageFile(const wchar_t* name = L"default.xml");
// The menu background picture that the first run chooses.
std::wstring DefaultBackgroundPicture();

}  // namespace ui
