// The project file against expected files written by hand from its rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/ProjectFile.h"
#include "authoring/tests/project_expectations.h"

namespace {

std::string ReadExpected(const std::string& name) {
    std::ifstream in(std::string(AUTHORING_EXPECTED_DIR) + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

mxp::ProjectInputs Inputs(uint32_t tracks, bool isPAL) {
    mxp::ProjectInputs in;
    const std::string output = expectations::kOutputFolder;
    in.destination = output + "\\VIDEO_TS";
    in.sourceFolder = expectations::kSourceFolder;
    in.workFolder = output + "\\muxmanfile";
    in.subPicture = "c:\\SubPic.bmp";
    in.mainStill = "c:\\MainBkPic.bmp";
    in.isPAL = isPAL;
    in.durations = expectations::Durations(tracks);
    return in;
}

// First line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) return "no difference";
        if (le != la || moreE != moreA)
            return "line " + std::to_string(line) + ": expected \"" + le + "\", written \"" + la + "\"";
    }
}

TEST(ProjectFile, MatchesTheExpectedFilesForBothStandards) {
    for (uint32_t tracks : {1u, 33u, 34u, 45u}) {
        const std::string ntsc = expectations::WithCrLf(ReadExpected("project-" + std::to_string(tracks) + "-ntsc.mxp"));
        ASSERT_FALSE(ntsc.empty()) << "expected file for " << tracks;
        const std::string written = mxp::ProjectText(Inputs(tracks, false));
        EXPECT_EQ(ntsc, written) << tracks << " tracks, NTSC: " << FirstDifference(ntsc, written);

        int replaced = 0;
        const std::string pal = expectations::AsPal(ntsc, &replaced);
        const uint32_t pages = (tracks + 32) / 33;
        EXPECT_EQ(static_cast<int>(tracks + 2 * (pages + 1)), replaced) << "every segment and every menu's time code";
        const std::string writtenPal = mxp::ProjectText(Inputs(tracks, true));
        EXPECT_EQ(pal, writtenPal) << tracks << " tracks, PAL: " << FirstDifference(pal, writtenPal);
        EXPECT_NE(std::string::npos, writtenPal.find("Display Area=0,0,719,479")) << "479 also for PAL";
    }
}

TEST(ProjectFile, LinesEndInCarriageReturnAndLineFeed) {
    const std::string text = mxp::ProjectText(Inputs(34, false));
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ("\r\n", text.substr(text.size() - 2));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
        if (text[i] == '\r') ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare carriage return at " << i;
    }
}

TEST(ProjectFile, SceneTimeInHoursMinutesSeconds) {
    struct Case {
        int64_t seconds;
        int64_t fraction;
        const char* time;
    } cases[] = {
        {3 * 3600 + 5 * 60 + 9, 0, "03:05:09:00"},
        {0, 0, "00:00:00:00"},
        {754, 0, "00:12:34:00"},
        {754, 9999999, "00:12:34:00"},  // whole seconds only
        {59, 0, "00:00:59:00"},
        {3599, 0, "00:59:59:00"},
        {36000, 0, "10:00:00:00"},
        {100 * 3600 + 1, 0, "100:00:01:00"},  // each number as its tens and units
        {-5, 0, "00:00:00:00"},             // a negative duration is no time at all
    };
    for (const auto& c : cases) EXPECT_EQ(c.time, mxp::SceneTime(c.seconds * 10000000 + c.fraction)) << c.seconds;
}

TEST(ProjectFile, PagePicturePathIsCutToItsBuffer) {
    mxp::ProjectInputs in = Inputs(1, false);
    in.workFolder = "C:\\" + std::string(300, 'w');
    const std::string text = mxp::ProjectText(in);
    const std::string expected = "File=" + in.workFolder.substr(0, 259) + "\r\n";
    EXPECT_NE(std::string::npos, text.find(expected));
    EXPECT_EQ(std::string::npos, text.find("0.bmp")) << "the number is past the cut";
}

}  // namespace
