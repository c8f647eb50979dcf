// The generated pictures as another program reads them: ImageMagick's
// identify must see the sizes, depths and alpha the windows rely on.
#include "data/pictures/Pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit status is dropped. A command that cannot be started gives an empty string, which then
// fails the caller's comparison.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

class GeneratedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("pictures-test-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (const auto& file : pictures::AllPictureFiles())
            ASSERT_TRUE(pictures::WriteFile((folder_ / file.name).string(), file.bytes)) << file.name;
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Identify(const std::string& name, const std::string& format) {
        // Error output is merged into the result, so a missing tool or unreadable file shows its
        // message in the failed comparison.
        return RunCommand("identify -format '" + format + "' '" + (folder_ / name).string() + "' 2>&1");
    }
    fs::path folder_;
};

TEST_F(GeneratedPictures, ToolPicturesAre64Pixels32BitWithAlpha) {
    for (int i = 0; i < pictures::kToolPictureCount; ++i) {
        const std::string name = "tool" + std::to_string(i) + ".bmp";
        // The a in srgba is the alpha channel; a file read without it would report different
        // channels.
        EXPECT_EQ("64x64 srgba", Identify(name, "%wx%h %[channels]")) << name;
    }
}

TEST_F(GeneratedPictures, IconHoldsA48AndA32PixelImage) {
    // The format is printed once for each image in the icon, hence the trailing space and the
    // order 48, then 32.
    EXPECT_EQ("48x48 32x32 ", Identify("app.ico", "%wx%h "));
}

TEST_F(GeneratedPictures, WindowPicturesHaveTheirDesignedSizes) {
    const struct {
        const char* name;
        const char* size;
    } cases[] = {{"scan.bmp", "41x44"},       {"warning.bmp", "41x41"}, {"complete.bmp", "41x33"},
                 {"completion.bmp", "177x305"}, {"about.bmp", "401x121"}};
    for (const auto& c : cases) EXPECT_EQ(c.size, Identify(c.name, "%wx%h")) << c.name;
}

// Works on the canvases directly, without files. The inner loop stops below i, so each pair is
// compared once, and the corner checked is the top left pixel.
TEST(ToolPictures, EachPictureIsDistinctAndLeavesItsCornersClear) {
    for (int i = 0; i < pictures::kToolPictureCount; ++i) {
        const pictures::Canvas a = pictures::ToolPicture(i);
        EXPECT_EQ(0.0f, a.At(0, 0).a) << "picture " << i << " fills its corner";
        for (int j = 0; j < i; ++j)
            EXPECT_NE(pictures::EncodeBmp32(a), pictures::EncodeBmp32(pictures::ToolPicture(j)))
                << "pictures " << i << " and " << j << " are the same";
    }
}

}  // namespace
