#include "ui/ShellLinks.h"

#include "forms/Text.h"
#include "ui/WebAddress.h"

#include <shellapi.h>

namespace ui {

namespace {

bool Open(HWND owner, const std::wstring& target) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace

bool OpenWebAddress(HWND owner, const std::wstring& address) {
    if (!IsWebAddress(forms::ToU16(address))) return false;
    return Open(owner, address);
}

bool OpenMailAddress(HWND owner, const std::wstring& address) {
    if (!IsMailAddress(forms::ToU16(address))) return false;
    return Open(owner, L"mailto:" + address);
}

}  // namespace ui
