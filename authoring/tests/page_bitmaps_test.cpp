// The menu pages as ImageMagick reads them back: their format, where the gold
// text is (and nowhere else), and what stands behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "authoring/MenuPages.h"
#include "authoring/tests/windows_test_support.h"

namespace {

using authoringtest::Image;
using authoringtest::Rgb;
using authoringtest::SharedFolder;
using menu::CellRect;

constexpr Rgb kBackdrop{40, 44, 52};
const Rgb kPlain{GetRValue(menu::kPlainBackground), GetGValue(menu::kPlainBackground), GetBValue(menu::kPlainBackground)};

TrackList Tracks(uint32_t count) {
    TrackList tracks;
    for (uint32_t t = 1; t <= count; ++t) tracks.push_back({u"Song & title " + std::u16string(1, u'A' + t % 26), 0});
    return tracks;
}

struct PageRun {
    SharedFolder folder;
    TrackList tracks;
    menu::PageSet set;

    PageRun(uint32_t count, bool isPAL, const std::string& backgroundBytes) : tracks(Tracks(count)) {
        set.workFolder = folder.Windows();
        set.background = folder.Windows(L"background.bmp");
        set.isPAL = isPAL;
        set.tracks = &tracks;
        if (!backgroundBytes.empty()) testing::WriteFileBytes(set.background, backgroundBytes);
        EXPECT_TRUE(menu::DrawTrackPages(set));
        EXPECT_TRUE(menu::DrawMainPage(set));
    }
    Image Page(uint32_t page) const {
        Image image;
        EXPECT_TRUE(authoringtest::Decode(folder.Unix(std::to_wstring(page) + L".bmp"), &image)) << page;
        return image;
    }
};

std::string FlatBackground(int32_t height) {
    return authoringtest::MakeBmp(720, height, [](int, int) { return kBackdrop; });
}

bool Inside(const CellRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Every pixel that is not the background lies in one of `cells`, and every
// one of them holds gold text.
void ExpectTextOnlyIn(const Image& image, const std::vector<CellRect>& cells, Rgb background, const std::string& what) {
    ASSERT_EQ(720, image.width) << what;
    std::vector<int> gold(cells.size(), 0);
    int stray = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.At(x, y);
            if (c == background) continue;
            bool placed = false;
            for (size_t i = 0; i < cells.size(); ++i)
                if (Inside(cells[i], x, y)) {
                    placed = true;
                    if (c == authoringtest::kGold) ++gold[i];
                }
            if (!placed && ++stray <= 3) ADD_FAILURE() << what << ": a text pixel outside its cells at " << x << "," << y;
        }
    EXPECT_EQ(0, stray) << what;
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_GE(gold[i], 20) << what << ": too little gold in the cell at " << cells[i].left << "," << cells[i].top;
}

std::vector<CellRect> EntryCells(uint32_t count) {
    std::vector<CellRect> cells;
    for (uint32_t j = 1; j <= count; ++j) cells.push_back(menu::EntryCell(j, menu::PageGrid()));
    return cells;
}

std::vector<CellRect> WithBar(std::vector<CellRect> cells, bool prev, bool next) {
    const menu::PageGrid grid;
    if (prev) cells.push_back(menu::BarLabelCell(menu::BarLabel::PrevPage, grid));
    cells.push_back(menu::BarLabelCell(menu::BarLabel::MainPage, grid));
    if (next) cells.push_back(menu::BarLabelCell(menu::BarLabel::NextPage, grid));
    return cells;
}

TEST(PageBitmaps, FilesAre24BitBottomUpBmpsOfThePageSize) {
    for (bool pal : {false, true}) {
        const int32_t height = pal ? 576 : 480;
        PageRun run(34, pal, FlatBackground(height));
        for (uint32_t page : {0u, 1u, 2u}) {
            const std::wstring file = run.folder.Windows(std::to_wstring(page) + L".bmp");
            const std::string bytes = testing::ReadFileBytes(file);
            ASSERT_EQ(pal ? 1244214u : 1036854u, bytes.size()) << page;
            const auto expected = bmp::Headers24(720, height);
            EXPECT_EQ(0, std::memcmp(bytes.data(), expected.data(), expected.size())) << "headers of page " << page;
            EXPECT_EQ("BMP3 720 " + std::to_string(height) + " 8 DirectClass sRGB",
                      authoringtest::Identify(run.folder.Unix(std::to_wstring(page) + L".bmp")));
        }
        EXPECT_FALSE(testing::FileExists(run.folder.Windows(L"3.bmp"))) << "two track pages for 34 tracks";
    }
}

TEST(PageBitmaps, GoldTextOnlyWhereEntriesAndBarLabelsBelong) {
    struct Case {
        uint32_t tracks;
        bool pal;
        uint32_t page;
        std::vector<CellRect> cells;
    } cases[] = {
        {1, false, 1, WithBar(EntryCells(1), false, false)},
        {1, false, 0, EntryCells(1)},
        {33, false, 1, WithBar(EntryCells(33), false, false)},
        {34, false, 1, WithBar(EntryCells(33), false, true)},
        {34, false, 2, WithBar(EntryCells(1), true, false)},
        {34, false, 0, EntryCells(2)},
        {45, false, 2, WithBar(EntryCells(12), true, false)},  // tracks 34-44 in column 1, 45 in column 2
        {45, true, 2, WithBar(EntryCells(12), true, false)},   // PAL: the grid stays where it is
        {45, true, 0, EntryCells(2)},
    };
    for (const Case& c : cases) {
        const int32_t height = c.pal ? 576 : 480;
        PageRun run(c.tracks, c.pal, FlatBackground(height));
        const Image image = run.Page(c.page);
        ASSERT_EQ(height, image.height);
        ExpectTextOnlyIn(image, c.cells, kBackdrop,
                         std::to_string(c.tracks) + " tracks" + (c.pal ? " PAL" : "") + ", page " + std::to_string(c.page));
    }
}

TEST(PageBitmaps, MainPageLinesPastTheGridRunOnWhileTheyFit) {
    struct Case {
        uint32_t tracks;
        bool pal;
        uint32_t lines;
    } cases[] = {{33 * 37, false, 36}, {33 * 40, true, 39}};
    for (const Case& c : cases) {
        PageRun run(c.tracks, c.pal, FlatBackground(c.pal ? 576 : 480));
        ExpectTextOnlyIn(run.Page(0), EntryCells(c.lines), kBackdrop,
                         "main page of " + std::to_string(c.tracks) + " tracks" + (c.pal ? " PAL" : ""));
    }
}

// The rows of the grid are 30 pixels and the bar 20: a line of text keeps a
// margin above and below, so no ink lies on a cell's first or last row.
TEST(PageBitmaps, TextKeepsClearOfTheBoundariesBetweenRows) {
    struct Case {
        uint32_t tracks;
        bool pal;
        uint32_t page;
        std::vector<CellRect> cells;
    } cases[] = {
        {34, false, 1, WithBar(EntryCells(33), false, true)},
        {34, true, 2, WithBar(EntryCells(1), true, false)},
        {1000, false, 0, EntryCells(31)},
        {1000, true, 0, EntryCells(31)},
    };
    for (const Case& c : cases) {
        PageRun run(c.tracks, c.pal, FlatBackground(c.pal ? 576 : 480));
        const Image image = run.Page(c.page);
        const std::string what = std::to_string(c.tracks) + " tracks" + (c.pal ? " PAL" : "") + ", page " +
                                 std::to_string(c.page);
        int inked = 0;
        for (const CellRect& cell : c.cells)
            for (int y : {cell.top, cell.bottom - 1})
                for (int x = cell.left; x < cell.right; ++x)
                    if (!(image.At(x, y) == kBackdrop) && ++inked <= 3)
                        ADD_FAILURE() << what << ": ink on a row boundary at " << x << "," << y;
        EXPECT_EQ(0, inked) << what;
    }
}

// The rightmost column of `cell` that holds ink, or -1.
int RightmostInk(const Image& image, const CellRect& cell) {
    int right = -1;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            if (!(image.At(x, y) == kBackdrop)) right = std::max(right, x);
    return right;
}

TEST(PageBitmaps, TheLongestMainLineFitsItsCellWhileALongTitleIsCutAtTheEdge) {
    PageRun main(1000, false, FlatBackground(480));
    const CellRect last = menu::EntryCell(31, menu::PageGrid());  // "music: 991 - music: 1000"
    const int mainRight = RightmostInk(main.Page(0), last);
    EXPECT_GT(mainRight, last.left + 100) << "the line is drawn";
    EXPECT_LT(mainRight, last.right - 2) << "the line ends inside its cell, not at the clip";

    SharedFolder folder;
    TrackList tracks{{u"A title far too long for one cell of the track page, cut at its right edge", 0}};
    menu::PageSet set;
    set.workFolder = folder.Windows();
    set.background = folder.Windows(L"background.bmp");
    set.tracks = &tracks;
    testing::WriteFileBytes(set.background, FlatBackground(480));
    ASSERT_TRUE(menu::DrawTrackPages(set));
    Image page;
    ASSERT_TRUE(authoringtest::Decode(folder.Unix(L"1.bmp"), &page));
    const CellRect cell = menu::EntryCell(1, menu::PageGrid());
    EXPECT_GE(RightmostInk(page, cell), cell.right - 4) << "a long title runs to the cell's edge and is cut there";
}

TEST(PageBitmaps, BackgroundThatCannotServeGivesAPlainPage) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        bool pal;
    } cases[] = {
        {"missing", "", false},
        {"not a picture", std::string(5000, 'x'), false},
        {"smaller than the page", authoringtest::MakeBmp(320, 240, [](int, int) { return Rgb{200, 0, 0}; }), false},
        {"an NTSC picture behind a PAL page", FlatBackground(480), true},
    };
    for (const Case& c : cases) {
        PageRun run(2, c.pal, c.bytes);
        ExpectTextOnlyIn(run.Page(1), WithBar(EntryCells(2), false, false), kPlain, c.what);
        ExpectTextOnlyIn(run.Page(0), EntryCells(1), kPlain, c.what);
    }
}

TEST(PageBitmaps, LargerBackgroundIsCutAtThePageEdges) {
    auto pattern = [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4), static_cast<uint8_t>((x + y) % 7 * 10)};
    };
    PageRun run(1, false, authoringtest::MakeBmp(800, 600, pattern));
    const Image page = run.Page(1);
    const std::vector<CellRect> text = WithBar(EntryCells(1), false, false);
    int differing = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            bool inText = false;
            for (const CellRect& r : text) inText = inText || Inside(r, x, y);
            if (!inText && page.At(x, y) != pattern(x, y)) ++differing;
        }
    EXPECT_EQ(0, differing) << "the picture's top left part, unscaled, behind the page";
}

}  // namespace
