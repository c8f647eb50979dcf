// The pictures the install tree ships in the authoring tool's data folder, as
// ImageMagick sees them.
#include <gtest/gtest.h>

#include "authoring/PageLayout.h"
#include "authoring/tests/windows_test_support.h"

namespace {

std::wstring DataFile(const std::string& name) {
    return testing::AppDir() + L"sys\\soft\\Sonorbay\\Vobsmith\\" + testing::Widen(name);
}
std::string UnixDataFile(const std::string& name) { return testing::UnixPath(DataFile(name)); }

// A value ImageMagick computes over the picture after `operations`.
double Measure(const std::string& file, std::vector<std::string> operations, const std::string& fx) {
    std::vector<std::string> argv{"/usr/bin/convert", file};
    argv.insert(argv.end(), operations.begin(), operations.end());
    argv.insert(argv.end(), {"-format", "%[fx:" + fx + "]", "info:"});
    std::string out;
    EXPECT_EQ(0, testing::RunLinuxCommand(argv, authoringtest::kToolTimeoutMs, &out)) << out;
    return std::atof(out.c_str());
}

int UniqueColours(const std::string& file) {
    std::string out;
    EXPECT_EQ(0, testing::RunLinuxCommand({"/usr/bin/identify", "-format", "%k", file}, authoringtest::kToolTimeoutMs, &out));
    return std::atoi(out.c_str());
}

TEST(DataPictures, AreNtscSized24BitBmps) {
    for (const char* name : {"SubPic.bmp", "MainBkPic.bmp", "DefBMP/background.bmp"}) {
        // ImageMagick calls the black and white sub-picture grey; the file is 24-bit all the same.
        EXPECT_EQ(0u, authoringtest::Identify(UnixDataFile(name)).find("BMP3 720 480 8 DirectClass")) << name;
        const std::string bytes = testing::ReadFileBytes(DataFile(name));
        const auto expected = bmp::Headers24(720, 480);
        ASSERT_EQ(1036854u, bytes.size()) << name;
        EXPECT_EQ(std::string(expected.begin(), expected.end()), bytes.substr(0, 54)) << name;
    }
}

TEST(DataPictures, BackgroundIsQuietBehindTheGoldText) {
    const std::string background = UnixDataFile("DefBMP/background.bmp");
    // Where the grid and the page bar are, the picture stays dark and calm...
    const std::vector<std::string> grid{"-crop", "720x370+0+30", "+repage", "-colorspace", "Gray"};
    EXPECT_LT(Measure(background, grid, "maxima*255"), 90);
    EXPECT_LT(Measure(background, grid, "standard_deviation*255"), 12);
    // ... and it is no flat colour either.
    EXPECT_GT(Measure(background, {"-colorspace", "Gray"}, "standard_deviation*255"), 3);
}

TEST(DataPictures, SubPictureUsesFewColoursAndMarksEveryButtonPlace) {
    const std::string sub = UnixDataFile("SubPic.bmp");
    EXPECT_LE(UniqueColours(sub), 4) << "a sub-picture has four colours at most";
    authoringtest::Image image;
    ASSERT_TRUE(authoringtest::Decode(sub, &image));
    const menu::PageGrid grid;
    std::vector<menu::CellRect> places;
    for (uint32_t j = 1; j <= 33; ++j) places.push_back(menu::EntryCell(j, grid));
    for (auto label : {menu::BarLabel::PrevPage, menu::BarLabel::MainPage, menu::BarLabel::NextPage})
        places.push_back(menu::BarLabelCell(label, grid));
    for (const menu::CellRect& r : places) {
        int marked = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) marked += image.At(x, y) != authoringtest::Rgb{0, 0, 0};
        EXPECT_GT(marked, 100) << "the place at " << r.left << "," << r.top;
    }
}

TEST(DataPictures, PlayingStillIsAPictureNotAFlatColour) {
    const std::string still = UnixDataFile("MainBkPic.bmp");
    EXPECT_GT(Measure(still, {"-colorspace", "Gray"}, "standard_deviation*255"), 10);
    EXPECT_GT(UniqueColours(still), 1000);
}

}  // namespace
