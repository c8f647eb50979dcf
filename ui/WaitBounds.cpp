#include "ui/WaitBounds.h"

#include "forms/Application.h"

#include <windows.h>

#include <cwchar>

namespace ui {

uint32_t BoundFromEnvironment(const wchar_t* variable, uint32_t fallbackMs) {
    wchar_t text[16] = {};
    const DWORD length = ::GetEnvironmentVariableW(variable, text, 16);
    if (length == 0 || length >= 16) return fallbackMs;
    const unsigned long value = std::wcstoul(text, nullptr, 10);
    return value > 0 ? static_cast<uint32_t>(value) : fallbackMs;
}

void WaitForInput(unsigned ms) {
    if (forms::Application)
        forms::Application->ProcessMessagesFor(ms);
    else
        ::Sleep(ms);
}

}  // namespace ui
