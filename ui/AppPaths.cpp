#include "ui/AppPaths.h"

#include "framework/ModuleFolder.h"

namespace ui {

std::wstring AppSettingsFile() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\optionmp3.xml"; }
std::wstring SystemSettingsFile() { return ModuleFolder() + L"sys\\option.xml"; }
std::wstring LanguageFile(const wchar_t* name) { return ModuleFolder() + L"sys\\soft\\Sonorbay\\languages\\" + name; }
std::wstring DefaultBackgroundPicture() {
    return ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\DefBMP\\background.bmp";
}

}  // namespace ui
