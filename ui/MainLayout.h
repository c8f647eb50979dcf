// The arithmetic of the main window's layout and capacity ruler. Portable.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

constexpr int kMinWindowWidth = 610;
constexpr int kMinWindowHeight = 380;

// The list view leaves this much of the window's height to the tool bar,
// the capacity gauge with its ruler and the status bar.
constexpr int kListHeightMargin = 218;
// Above the list view's bottom: the capacity label's and the gauge's tops.
constexpr int kCapacityLabelRise = 15;
constexpr int kCapacityGaugeRise = 20;
// The capacity gauge leaves this much of the list's width to its label.
constexpr int kCapacityGaugeMargin = 223;
// Added to the gauge's width once it is a multiple of the tick count.
constexpr int kCapacityGaugeExtra = 13;

// The ruler: ticks every 10 pixels at first, every fifth one larger and
// labelled with its size and playing time.
constexpr int kRulerTicks = 30;
constexpr int kTicksPerLabel = 5;
constexpr int kTickSpacing = 10;
constexpr int kLargeTickGrowthPt = 6;
constexpr int kLargeTickRise = 4;
constexpr int kRulerGap = 2;         // between the gauge and the ticks
constexpr int kLabelGap = 3;         // between a tick and its labels, and between the labels
constexpr int kLabelLeftOfTick = 5;  // labels start left of their tick

// The size limit of the main window: a proposed width of exactly 610 or a
// height of exactly 380 is refused (false: the window keeps its size);
// otherwise a smaller proposal is raised to 610 x 380 and accepted.
bool ApplySizeLimit(int& width, int& height);

// The list view's height in a window `windowHeight` high.
constexpr int ListViewHeight(int windowHeight) { return windowHeight - kListHeightMargin; }

// The playing time that k GiB of MP2 at `bitrateKbps` hold, in hours with
// one decimal and "h" ("12.4h" for k = 1 at 192 kbit/s); empty for rate 0.
std::string RulerHoursText(int k, int32_t bitrateKbps);

// The capacity gauge's width for a list view `listWidth` wide and n ticks:
// listWidth - 223 cut down to a multiple of n, plus 13 (n taken as 1 when 0).
int CapacityGaugeWidth(int listWidth, int tickCount);

// A width times a proportion, truncated.
int ScaledWidth(int total, double ratio);

}  // namespace ui
