#include "forms/Gdi.h"

#include <vector>

namespace forms {

int FontSpec::PixelHeight() const {
    if (heightPx > 0) return heightPx;
    WindowDC screen(nullptr);
    return ::MulDiv(sizePt, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
}

SharedFont AcquireFont(const FontSpec& look) {
    // The UI runs on one thread; the cache holds weak references only, so a
    // font lives exactly as long as the controls that use it.
    static std::vector<std::pair<FontSpec, std::weak_ptr<GdiObject<HFONT>>>> cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.expired()) {
            it = cache.erase(it);
        } else if (it->first == look) {
            return it->second.lock();
        } else {
            ++it;
        }
    }
    LOGFONTW lf{};
    lf.lfHeight = -look.PixelHeight();
    lf.lfWeight = look.bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = look.underline ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, look.name.c_str(), LF_FACESIZE);
    auto font = std::make_shared<GdiObject<HFONT>>(::CreateFontIndirectW(&lf));
    cache.emplace_back(look, font);
    return font;
}

SIZE MeasureText(HFONT font, const std::wstring& text, int wrapWidth) {
    WindowDC screen(nullptr);
    SelectGuard select(screen.Get(), font);
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    const std::wstring measured = text.empty() ? L" " : text;
    UINT flags = DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    ::DrawTextW(screen.Get(), measured.c_str(), static_cast<int>(measured.size()), &r, flags);
    SIZE s{r.right - r.left, r.bottom - r.top};
    if (text.empty()) s.cx = 0;
    return s;
}

}  // namespace forms
