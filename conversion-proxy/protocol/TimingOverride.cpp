/*
 * Turns decimal text into a bounded millisecond count, rejecting anything else.
 */
#include "conversion-proxy/protocol/TimingOverride.h"

namespace transmute {

uint32_t ParseTimingMs(const char* text, uint32_t fallback) {
    if (text == nullptr || *text == '\0') return fallback;
    uint32_t value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return fallback;
        value = value * 10 + static_cast<uint32_t>(*c - '0');
        // Checked after each digit, so value never exceeds 36000009 and cannot wrap.
        if (value > 3600000) return fallback;
    }
    return value == 0 ? fallback : value;
}

}  // namespace transmute
