#include "forms/Text.h"

#include "win/AnsiText.h"

namespace forms {

std::wstring ThroughCodePage(const std::wstring& text) { return win::WideFromAnsi(win::AnsiFromWide(text)); }

}  // namespace forms
