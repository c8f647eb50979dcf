// The bounds of the user interface's waits, and the pause between two polls.
#pragma once

#include <cstdint>

namespace ui {

// The bound named by `variable` in the environment (milliseconds; tests
// shorten bounds this way, nothing in an installation sets them), else `fallbackMs`.
uint32_t BoundFromEnvironment(const wchar_t* variable, uint32_t fallbackMs);

// Waits at most `ms` for input, then lets the pending messages run.
void WaitForInput(unsigned ms);

}  // namespace ui
