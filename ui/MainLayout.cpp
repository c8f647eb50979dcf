#include "ui/MainLayout.h"

#include "forms/Convert.h"

namespace ui {

bool ApplySizeLimit(int& width, int& height) {
    const bool resize = width != kMinWindowWidth && height != kMinWindowHeight;
    if (width < kMinWindowWidth) width = kMinWindowWidth;
    if (height < kMinWindowHeight) height = kMinWindowHeight;
    return resize;
}

std::string RulerHoursText(int k, int32_t bitrateKbps) {
    if (bitrateKbps == 0) return {};
    const int64_t bytesPerSecond = int64_t(bitrateKbps) * 1000 / 8;
    if (bytesPerSecond == 0) return {};
    const int64_t seconds = int64_t(k) * (int64_t(1) << 30) / bytesPerSecond;
    return forms::FormatFixed(double(seconds) / 3600.0, 1) + "h";
}

int CapacityGaugeWidth(int listWidth, int tickCount) {
    const int n = tickCount == 0 ? 1 : tickCount;
    const int w = listWidth - kCapacityGaugeMargin;
    return w / n * n + kCapacityGaugeExtra;
}

int ScaledWidth(int total, double ratio) { return static_cast<int>(total * ratio); }

}  // namespace ui
