/*
 * Feeds the live environment's text to ParseTimingMs.
 */
#include "conversion-proxy/protocol/TimingOverride.h"

#include <windows.h>

namespace transmute {

uint32_t TimingMs(const char* variable, uint32_t fallback) {
    char text[16] = {};
    const DWORD length = ::GetEnvironmentVariableA(variable, text, sizeof text);
    // Zero means unset or empty; 16 or more means the value did not fit.
    if (length == 0 || length >= sizeof text) return fallback;
    return ParseTimingMs(text, fallback);
}

}  // namespace transmute
