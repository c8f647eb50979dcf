// The library's GDI owners (from win/Gdi.h) and its font cache.
#pragma once

#include "win/Gdi.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

namespace forms {

using win::GdiObject;
using win::MemoryDC;
using win::PaintScope;
using win::WindowDC;
using SelectGuard = win::Selection;

using Bitmap = GdiObject<HBITMAP>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Region = GdiObject<HRGN>;

// What a control's text looks like. A height in pixels, when given, wins over
// the size in points (as a negative LOGFONT height: the character height).
struct FontSpec {
    std::wstring name = L"MS Sans Serif";
    int sizePt = 8;
    int heightPx = 0;
    bool bold = false;
    bool underline = false;
    COLORREF color = RGB(0, 0, 0);

    bool operator==(const FontSpec& o) const {
        return name == o.name && sizePt == o.sizePt && heightPx == o.heightPx && bold == o.bold &&
               underline == o.underline;
    }
    // The character height in pixels on the screen.
    int PixelHeight() const;
};

// A font shared by every control that looks the same; deleted with its last user.
using SharedFont = std::shared_ptr<GdiObject<HFONT>>;
SharedFont AcquireFont(const FontSpec& look);

// The extent of a single line (or, with wrapWidth > 0, a wrapped text) in a font.
SIZE MeasureText(HFONT font, const std::wstring& text, int wrapWidth = 0);

}  // namespace forms
