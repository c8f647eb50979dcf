#include "ui/AppPaths.h"

#include "framework/ModuleFolder.h"

namespace ui {

std::wstring LanguageFile(const wchar_t* name) { return ModuleFolder() + L"sys\\soft\\Sonorbay\\languages\\" + name; }

}  // namespace ui
