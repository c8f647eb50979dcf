// Conversions between UTF-16 and a single-byte or multi-byte code page (by
// default the system's ANSI code page), for files, command lines and tool
// output whose format is such text. Characters the code page lacks come out
// as its default character.
#pragma once

#include <windows.h>

#include <string>

namespace win {

inline std::string AnsiFromWide(const std::wstring& text, UINT codePage = CP_ACP) {
    if (text.empty()) return std::string();
    const int size = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    if (size <= 0) return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

inline std::wstring WideFromAnsi(const std::string& text, UINT codePage = CP_ACP) {
    if (text.empty()) return std::wstring();
    const int size = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

}  // namespace win
