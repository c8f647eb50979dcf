// The gauge: a bar that fills as its progress goes from its minimum to its
// maximum, optionally with the percent done as text. Drawn by its parent.
#pragma once

#include "forms/Control.h"

namespace forms {

class TCGauge : public TGraphicControl {
public:
    TCGauge() : TGraphicControl(TextKind::Unicode) {}
    void Create(TWinControl* parent, int left, int top, int width, int height);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetRange(int min, int max);
    int Progress() const { return progress_; }
    // A value outside the range is clamped to it.
    void SetProgress(int progress);
    int PercentDone() const;

    void SetForeColor(COLORREF c) { foreColor_ = c; Invalidate(); }
    COLORREF ForeColor() const { return foreColor_; }
    void SetBackColor(COLORREF c) { backColor_ = c; Invalidate(); }
    void SetShowText(bool show) { showText_ = show; Invalidate(); }
    bool ShowText() const { return showText_; }

    void Paint(HDC dc) override;

private:
    int min_ = 0, max_ = 100, progress_ = 0;
    COLORREF foreColor_ = RGB(0, 0, 0), backColor_ = RGB(255, 255, 255);
    bool showText_ = true;
};

}  // namespace forms
