#include "forms/Gauge.h"

#include "forms/GaugeMath.h"

namespace forms {

void TCGauge::Create(TWinControl* parent, int left, int top, int width, int height) {
    Place(parent, left, top, width, height);
    Invalidate();
}

void TCGauge::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    progress_ = ClampGauge(progress_, min_, max_);
    Invalidate();
}

void TCGauge::SetProgress(int progress) {
    const int clamped = ClampGauge(progress, min_, max_);
    if (clamped == progress_) return;
    progress_ = clamped;
    Invalidate();
}

int TCGauge::PercentDone() const { return GaugePercent(progress_, min_, max_); }

void TCGauge::Paint(HDC dc) {
    RECT frame = bounds_;
    // A thin dark frame around a sunken field, as the classic gauge looks.
    Brush border(::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW)));
    ::FrameRect(dc, &frame, border.Get());
    RECT field{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    if (field.right <= field.left || field.bottom <= field.top) return;
    Brush back(::CreateSolidBrush(backColor_));
    ::FillRect(dc, &field, back.Get());
    const int fill = GaugeFill(field.right - field.left, progress_, min_, max_);
    RECT bar{field.left, field.top, field.left + fill, field.bottom};
    Brush fore(::CreateSolidBrush(foreColor_));
    if (fill > 0) ::FillRect(dc, &bar, fore.Get());
    if (!showText_) return;

    const std::wstring text = std::to_wstring(PercentDone()) + L"%";
    SelectGuard font(dc, FontHandle());
    ::SetBkMode(dc, TRANSPARENT);
    // The text reads in the back colour over the bar and in the bar colour elsewhere.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    ::SetTextColor(dc, backColor_);
    ::DrawTextW(dc, text.c_str(), -1, &field, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::RestoreDC(dc, saved);
    const int saved2 = ::SaveDC(dc);
    ::ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    ::SetTextColor(dc, foreColor_);
    ::DrawTextW(dc, text.c_str(), -1, &field, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::RestoreDC(dc, saved2);
}

}  // namespace forms
