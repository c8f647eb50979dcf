// Geometry and texts of the menu pages: the 3 x 11 grid of entries, the page
// bar of the track pages, how many track pages a track list needs and what
// each entry says. Portable: no Windows types, UTF-16 text as char16_t.
#pragma once

#include <cstdint>
#include <string>

namespace menu {

constexpr int32_t kPageWidth = 720;
constexpr int32_t kNtscHeight = 480;
constexpr int32_t kPalHeight = 576;
constexpr int32_t kLeftMargin = 15;
constexpr int32_t kColumnWidth = 230;
constexpr int32_t kBarHeight = 20;
constexpr int32_t kBarGap = 10;  // between the grid's last row and the bar
constexpr int32_t kBarLabelWidth = 240;

// Longest texts, NUL included, as the fixed text buffers of the pages hold them.
constexpr size_t kEntryTextUnits = 260;
constexpr size_t kMainLineTextUnits = 63;

inline int32_t PageHeight(bool isPAL) { return isPAL ? kPalHeight : kNtscHeight; }

// The layout values of a run: columns and rows of the grid, the height of a
// row and the y of the first row.
struct PageGrid {
    int32_t columns = 3;
    int32_t rows = 11;
    int32_t rowHeight = 30;
    int32_t topMargin = 40;

    uint32_t EntriesPerPage() const { return static_cast<uint32_t>(columns) * static_cast<uint32_t>(rows); }
    int32_t BarTop() const { return rowHeight * rows + topMargin + kBarGap; }
    int32_t BarBottom() const { return BarTop() + kBarHeight; }
};

struct CellRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    bool operator==(const CellRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

enum class BarLabel { PrevPage, MainPage, NextPage };

// P: track pages for a list of `tracks` (rounded up; 0 for no track).
uint32_t TrackPageCount(uint32_t tracks, const PageGrid& grid);
// C(p): tracks on track page `page` (1 to P); the last page holds the rest.
uint32_t TracksOnPage(uint32_t page, uint32_t tracks, const PageGrid& grid);

// Column (0-based) and row (1-based) of entry j (1-based) of a page. Entries
// fill the columns from the top; entries past the grid stay in the last
// column and run on below its last row.
int32_t EntryColumn(uint32_t entry, const PageGrid& grid);
int32_t EntryRow(uint32_t entry, const PageGrid& grid);
// The cell an entry's text is drawn into.
CellRect EntryCell(uint32_t entry, const PageGrid& grid);
// A page shows an entry only when its whole cell lies on the page.
bool CellOnPage(const CellRect& cell, int32_t pageHeight);

CellRect BarLabelCell(BarLabel label, const PageGrid& grid);
const char16_t* BarLabelText(BarLabel label);

// "<number>: <title>", cut to what the entry buffer holds.
std::u16string TrackEntryText(uint32_t number, const std::u16string& title);
// "music: <first> - music: <last>", the main page's line for one track page.
std::u16string MainLineText(uint32_t first, uint32_t last);

}  // namespace menu
