// The pictures the install tree ships in the authoring tool's data folder, as
// ImageMagick sees them.
#include <gtest/gtest.h>

#include "authoring/PageLayout.h"
#include "authoring/tests/windows_test_support.h"

namespace {

// The install tree lies below Z:\, which is / for the Linux judges.
std::string UnixDataFile(const std::string& name) {
    std::string path = testing::Narrow(testing::AppDir()).substr(2) + "sys/soft/Sonorbay/Vobsmith/" + name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

double Measure(const std::string& file, const std::string& operations, const std::string& fx) {
    std::string out;
    EXPECT_EQ(0, authoringtest::RunLinuxTool("/usr/bin/convert " + file + " " + operations + " -format '%[fx:" + fx +
                                                 "]' info:",
                                             &out))
        << out;
    return std::atof(out.c_str());
}

TEST(DataPictures, AreNtscSized24BitBmps) {
    for (const char* name : {"SubPic.bmp", "MainBkPic.bmp", "DefBMP/background.bmp"}) {
        // ImageMagick calls the black and white sub-picture grey; the file is 24-bit all the same.
        EXPECT_EQ(0u, authoringtest::Identify(UnixDataFile(name)).find("BMP3 720 480 8 DirectClass")) << name;
        const std::string bytes = testing::ReadFileBytes(testing::AppDir() + L"sys\\soft\\Sonorbay\\Vobsmith\\" +
                                                         testing::Widen(name));
        const auto expected = bmp::Headers24(720, 480);
        ASSERT_EQ(1036854u, bytes.size()) << name;
        EXPECT_EQ(std::string(expected.begin(), expected.end()), bytes.substr(0, 54)) << name;
    }
}

TEST(DataPictures, BackgroundIsQuietBehindTheGoldText) {
    const std::string background = UnixDataFile("DefBMP/background.bmp");
    // Where the grid and the page bar are, the picture stays dark and calm...
    const std::string grid = "-crop 720x370+0+30 +repage -colorspace Gray";
    EXPECT_LT(Measure(background, grid, "maxima*255"), 90);
    EXPECT_LT(Measure(background, grid, "standard_deviation*255"), 12);
    // ... and it is no flat colour either.
    EXPECT_GT(Measure(background, "-colorspace Gray", "standard_deviation*255"), 3);
}

TEST(DataPictures, SubPictureUsesFewColoursAndMarksEveryButtonPlace) {
    const std::string sub = UnixDataFile("SubPic.bmp");
    std::string colours;
    ASSERT_EQ(0, authoringtest::RunLinuxTool("/usr/bin/identify -format '%k' " + sub, &colours));
    EXPECT_LE(std::atoi(colours.c_str()), 4) << "a sub-picture has four colours at most";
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
    EXPECT_GT(Measure(still, "-colorspace Gray", "standard_deviation*255"), 10);
    std::string colours;
    ASSERT_EQ(0, authoringtest::RunLinuxTool("/usr/bin/identify -format '%k' " + still, &colours));
    EXPECT_GT(std::atoi(colours.c_str()), 1000);
}

}  // namespace
