// The arithmetic of the main window's layout and capacity ruler. Portable.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

constexpr int kMinWindowWidth = 610;
constexpr int kMinWindowHeight = 380;

// The size limit of the main window: a proposed width of exactly 610 or a
// height of exactly 380 is refused (false: the window keeps its size);
// otherwise a smaller proposal is raised to 610 x 380 and accepted.
bool ApplySizeLimit(int& width, int& height);

// The playing time that k GiB of MP2 at `bitrateKbps` hold, in hours with
// one decimal and "h" ("12.4h" for k = 1 at 192 kbit/s); empty for rate 0.
std::string RulerHoursText(int k, int32_t bitrateKbps);

// The capacity gauge's width for a list view `listWidth` wide and n ticks:
// listWidth - 223 cut down to a multiple of n, plus 13 (n taken as 1 when 0).
int CapacityGaugeWidth(int listWidth, int tickCount);

// A width times a proportion, truncated.
int ScaledWidth(int total, double ratio);

// A leftover work file of an interrupted job: a name ending in ".mp2" or
// ".wav", whatever the case.
bool IsLeftoverWorkFile(const std::u16string& name);

}  // namespace ui
