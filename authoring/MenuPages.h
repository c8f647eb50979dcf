// Drawing the menu pages with GDI and writing them as 24-bit BMP files: the
// track pages <work folder>\1.bmp to <P>.bmp and the main page <work folder>\0.bmp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "authoring/PageLayout.h"
#include "authoring/TrackList.h"

namespace menu {

// Gold text, the Windows colour value of red 255, green 215, blue 0.
constexpr COLORREF kTextColour = 0x0000D7FF;
// What a page shows where the background picture cannot serve.
constexpr COLORREF kPlainBackground = RGB(18, 22, 44);
// The fonts' cell heights (a positive LOGFONT height: ascent and descent),
// chosen so that the glyphs keep a margin inside the 30-pixel rows of the
// grid and the 20-pixel page bar, and so that the main page's longest line,
// "music: 991 - music: 1000", fits its 230-pixel cell whole.
constexpr LONG kEntryFontHeight = 22;
constexpr LONG kBarFontHeight = 16;
constexpr LONG kTrackPageWeight = 1000;
constexpr LONG kMainPageWeight = 700;

// What both kinds of page are drawn from.
struct PageSet {
    std::wstring workFolder;   // the pages go here
    std::wstring background;   // a BMP file
    bool isPAL = false;
    PageGrid grid;
    const TrackList* tracks = nullptr;
};

// Writes W\1.bmp to W\P.bmp; true (nothing is reported).
bool DrawTrackPages(const PageSet& set);
// Writes W\0.bmp; true (nothing is reported).
bool DrawMainPage(const PageSet& set);

// Writes a bitmap to an open file as a 24-bit bottom-up BMP; false when the
// pixels cannot be read or the file cannot be written.
bool WriteBitmapFile(HANDLE file, HBITMAP bitmap);

}  // namespace menu
