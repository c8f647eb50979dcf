// The arithmetic of a gauge: clamping, percent done and the filled width.
// Portable.
#pragma once

#include <cstdint>

namespace forms {

// A value outside [min, max] becomes the nearer end (min wins when min > max).
constexpr int32_t ClampGauge(int32_t value, int32_t min, int32_t max) {
    return value > max ? (max < min ? min : max) : (value < min ? min : value);
}

// Whole percent of the range done; 0 for an empty range.
constexpr int32_t GaugePercent(int32_t progress, int32_t min, int32_t max) {
    return max <= min ? 0 : static_cast<int32_t>((int64_t(ClampGauge(progress, min, max)) - min) * 100 / (int64_t(max) - min));
}

// Pixels of a bar `width` wide that the progress fills.
constexpr int32_t GaugeFill(int32_t width, int32_t progress, int32_t min, int32_t max) {
    return max <= min || width <= 0 ? 0
                                    : static_cast<int32_t>(int64_t(width) * (int64_t(ClampGauge(progress, min, max)) - min) /
                                                           (int64_t(max) - min));
}

}  // namespace forms
