// Failure texts of the framework that nothing shows to the user: they go to
// the debugger's output only.
#pragma once

#include <string>

namespace PlugStandard {

void ReportDiagnostic(const std::wstring& text);

}  // namespace PlugStandard
