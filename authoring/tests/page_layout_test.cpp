// Page geometry and entry texts of the menu pages.
#include <gtest/gtest.h>

#include "authoring/PageLayout.h"

namespace {

using menu::CellRect;
using menu::PageGrid;

TEST(PageLayout, PageCountsAndTracksPerPage) {
    const PageGrid grid;
    struct Case {
        uint32_t tracks, pages, lastPage;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {33, 1, 33}, {34, 2, 1}, {45, 2, 12}, {1000, 31, 10}, {1089, 33, 33}, {1090, 34, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.pages, menu::TrackPageCount(c.tracks, grid)) << c.tracks;
        EXPECT_EQ(c.lastPage, menu::TracksOnPage(c.pages, c.tracks, grid)) << c.tracks;
        if (c.pages > 1) EXPECT_EQ(33u, menu::TracksOnPage(1, c.tracks, grid)) << c.tracks;
        EXPECT_EQ(0u, menu::TracksOnPage(c.pages + 1, c.tracks, grid)) << "no page past the last";
    }
    EXPECT_EQ(0u, menu::TracksOnPage(0, 10, grid));
}

TEST(PageLayout, EntriesFillColumnsFromTheTopAndRunOnInTheLastColumn) {
    const PageGrid grid;
    struct Case {
        uint32_t entry;
        CellRect cell;
    } cases[] = {
        {1, {15, 40, 245, 70}},    {11, {15, 340, 245, 370}},  {12, {245, 40, 475, 70}},   {22, {245, 340, 475, 370}},
        {23, {475, 40, 705, 70}},  {33, {475, 340, 705, 370}}, {34, {475, 370, 705, 400}}, {36, {475, 430, 705, 460}},
        {37, {475, 460, 705, 490}}, {39, {475, 520, 705, 550}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cell, menu::EntryCell(c.entry, grid)) << "entry " << c.entry;
}

TEST(PageLayout, OnlyCellsWhollyOnThePageAreShown) {
    const PageGrid grid;
    const int32_t ntsc = menu::PageHeight(false), pal = menu::PageHeight(true);
    EXPECT_EQ(480, ntsc);
    EXPECT_EQ(576, pal);
    EXPECT_TRUE(menu::CellOnPage(menu::EntryCell(36, grid), ntsc));
    EXPECT_FALSE(menu::CellOnPage(menu::EntryCell(37, grid), ntsc));
    EXPECT_TRUE(menu::CellOnPage(menu::EntryCell(39, grid), pal));
    EXPECT_FALSE(menu::CellOnPage(menu::EntryCell(40, grid), pal));
}

TEST(PageLayout, PageBarSitsTenPixelsBelowTheGrid) {
    const PageGrid grid;
    EXPECT_EQ((CellRect{0, 380, 240, 400}), menu::BarLabelCell(menu::BarLabel::PrevPage, grid));
    EXPECT_EQ((CellRect{240, 380, 480, 400}), menu::BarLabelCell(menu::BarLabel::MainPage, grid));
    EXPECT_EQ((CellRect{480, 380, 720, 400}), menu::BarLabelCell(menu::BarLabel::NextPage, grid));
    EXPECT_EQ(std::u16string(u"Prev Page"), menu::BarLabelText(menu::BarLabel::PrevPage));
    EXPECT_EQ(std::u16string(u"Main Page"), menu::BarLabelText(menu::BarLabel::MainPage));
    EXPECT_EQ(std::u16string(u"Next Page"), menu::BarLabelText(menu::BarLabel::NextPage));
}

TEST(PageLayout, EntryTextsAndTheirLimits) {
    EXPECT_EQ(u"1: Intro", menu::TrackEntryText(1, u"Intro"));
    EXPECT_EQ(u"1000: ", menu::TrackEntryText(1000, u""));
    EXPECT_EQ(u"music: 1 - music: 33", menu::MainLineText(1, 33));
    EXPECT_EQ(u"music: 34 - music: 34", menu::MainLineText(34, 34));

    // 259 units at most, the buffer's NUL being the 260th.
    const std::u16string longTitle(400, u'x');
    const std::u16string cut = menu::TrackEntryText(7, longTitle);
    EXPECT_EQ(259u, cut.size());
    EXPECT_EQ(u"7: xxx", cut.substr(0, 6));

    // A cut never leaves half of a surrogate pair behind.
    std::u16string title(255, u'y');
    title += u"\U0001F3B5\U0001F3B5";  // the pair starts at unit 258 of the text
    const std::u16string safe = menu::TrackEntryText(7, title);
    EXPECT_EQ(258u, safe.size());
    EXPECT_EQ(u'y', safe.back());
}

}  // namespace
