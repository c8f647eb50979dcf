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
    const int w = listWidth - 223;
    return w / n * n + 13;
}

int ScaledWidth(int total, double ratio) { return static_cast<int>(total * ratio); }

bool IsLeftoverWorkFile(const std::u16string& name) {
    if (name.size() < 4) return false;
    std::u16string ext = name.substr(name.size() - 4);
    for (char16_t& c : ext)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return ext == u".mp2" || ext == u".wav";
}

}  // namespace ui
