/*
 * Works out page counts, cell positions and texts from plain numbers, without shared state. The
 * page drawing and the project file both call these functions, so pictures and buttons follow one
 * set of rules. Column and row feed EntryCell, and TrackPageCount feeds TracksOnPage.
 */
#include "authoring/PageLayout.h"

namespace menu {

namespace {

// Digits are collected from the lowest up and then turned round. The do loop makes 0 come out as
// one digit, and a 32-bit value has at most 10, so the array suffices.
std::u16string Decimal(uint32_t value) {
    char16_t digits[12];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::u16string text;
    while (n > 0) text += digits[--n];
    return text;
}

// Cuts text to what a buffer of `units` (NUL included) holds, never between
// the two halves of a surrogate pair.
std::u16string CutToBuffer(std::u16string text, size_t units) {
    if (text.size() < units) return text;
    // units must be at least 1. Of 260 units, 259 characters stay; if the last of them is the
    // first half of a pair, it goes too and 258 remain.
    size_t keep = units - 1;
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
    text.resize(keep);
    return text;
}

}  // namespace

uint32_t TrackPageCount(uint32_t tracks, const PageGrid& grid) {
    const uint32_t perPage = grid.EntriesPerPage();
    // Rounds up: with 33 to a page, 33 tracks give 65 / 33 = 1 and 34 give 66 / 33 = 2.
    return perPage == 0 ? 0 : (tracks + perPage - 1) / perPage;
}

uint32_t TracksOnPage(uint32_t page, uint32_t tracks, const PageGrid& grid) {
    const uint32_t pages = TrackPageCount(tracks, grid);
    if (page == 0 || page > pages) return 0;
    // For 70 tracks the last page holds 70 - 33 * 2 = 4; for 66 it is full with 33.
    return page < pages ? grid.EntriesPerPage() : tracks - grid.EntriesPerPage() * (pages - 1);
}

int32_t EntryColumn(uint32_t entry, const PageGrid& grid) {
    // Needs entry >= 1, since entry - 1 would wrap at 0, and rows above 0. With 11 rows, entry 12
    // lands in column 1; entry 34 would be column 3 and is held at 2.
    const uint32_t column = (entry - 1) / static_cast<uint32_t>(grid.rows);
    const uint32_t last = static_cast<uint32_t>(grid.columns - 1);
    return static_cast<int32_t>(column < last ? column : last);
}

int32_t EntryRow(uint32_t entry, const PageGrid& grid) {
    // Uses the held column, so entry 34 becomes 34 - 22 = row 12, one below the grid.
    return static_cast<int32_t>(entry - static_cast<uint32_t>(grid.rows * EntryColumn(entry, grid)));
}

CellRect EntryCell(uint32_t entry, const PageGrid& grid) {
    const int32_t column = EntryColumn(entry, grid);
    const int32_t row = EntryRow(entry, grid);
    // Entry 12, column 1 and row 1, gets the cell from (245, 40) to (475, 70).
    const int32_t left = kLeftMargin + kColumnWidth * column;
    const int32_t top = grid.topMargin + grid.rowHeight * (row - 1);
    return {left, top, left + kColumnWidth, top + grid.rowHeight};
}

bool CellOnPage(const CellRect& cell, int32_t pageHeight) {
    return cell.left >= 0 && cell.top >= 0 && cell.right <= kPageWidth && cell.bottom <= pageHeight;
}

CellRect BarLabelCell(BarLabel label, const PageGrid& grid) {
    // The enumerator's value is the position in the bar: MainPage is 1 and spans 240 to 480, so
    // reordering BarLabel moves the labels.
    const int32_t left = kBarLabelWidth * static_cast<int32_t>(label);
    return {left, grid.BarTop(), left + kBarLabelWidth, grid.BarBottom()};
}

const char16_t* BarLabelText(BarLabel label) {
    switch (label) {
        case BarLabel::PrevPage: return u"Prev Page";
        case BarLabel::MainPage: return u"Main Page";
        case BarLabel::NextPage: return u"Next Page";
    }
    return u"";
}

std::u16string TrackEntryText(uint32_t number, const std::u16string& title) {
    return CutToBuffer(Decimal(number) + u": " + title, kEntryTextUnits);
}

std::u16string MainLineText(uint32_t first, uint32_t last) {
    return CutToBuffer(u"music: " + Decimal(first) + u" - music: " + Decimal(last), kMainLineTextUnits);
}

}  // namespace menu
