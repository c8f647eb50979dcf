#include "framework/Plug/PlugAutoPtr"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace PlugStandard {

void PlugAssertFailed(const char* expression, const char* file, int line) {
    char text[256];
    std::snprintf(text, sizeof text, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    std::fputs(text, stderr);
    std::fflush(stderr);
    ::OutputDebugStringA(text);
    // Same exit as the C runtime's assert: no message box, so nothing waits for a user.
    std::_Exit(3);
}

}  // namespace PlugStandard
