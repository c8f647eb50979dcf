/*
 * Ends each text with a newline before the debugger gets it.
 */
#include "framework/PlugDiagnostics.h"

#include <windows.h>

namespace PlugStandard {

void ReportDiagnostic(const std::wstring& text) {
    std::wstring line = text + L"\n";
    ::OutputDebugStringW(line.c_str());
}

}  // namespace PlugStandard
