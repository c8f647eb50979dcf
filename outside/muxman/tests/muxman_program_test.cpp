// MuxMan.exe as the authoring component starts it: its command line, its exit
// codes, its log and what it leaves in the destination folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "authoring/ProjectFile.h"
#include "authoring/SceneLog.h"
#include "authoring/tests/windows_test_support.h"
#include "testing/file_util.h"
#include "testing/process_runner.h"

namespace {

using authoringtest::SharedFolder;

// The program writes to this one fixed path, so a test must read the log before it starts the next
// run, and tests that use it cannot run side by side.
constexpr wchar_t kLog[] = L"c:\\muxman.log";

std::wstring Program() { return testing::AppDir() + L"sys\\soft\\Sonorbay\\Vobsmith\\MuxMan.exe"; }

// The program's own path is quoted here, but the arguments pass through as they are, because some
// tests depend on how a path is quoted.
int RunMuxMan(const std::wstring& arguments) {
    std::string output;
    return testing::RunProcess(L"\"" + Program() + L"\" " + arguments, 60000, &output);
}

// A two-track project with every file it names in `folder`.
struct Project {
    // Gives both names of the same files: the Windows one goes into the project and to MuxMan, the
    // Unix one to ffprobe.
    SharedFolder folder;
    std::wstring path;
    explicit Project(bool isPAL = false, const std::wstring& projectName = L"project.mxp") {
        const std::string root = testing::Narrow(folder.Windows());
        mxp::ProjectInputs in;
        in.destination = root + "\\out\\VIDEO_TS";
        in.sourceFolder = root;
        in.workFolder = root;
        in.subPicture = root + "\\sub.bmp";
        in.mainStill = root + "\\still.bmp";
        in.isPAL = isPAL;
        // Durations count steps of 100 ns, so 25000000 is 2.5 s and 12000000 is 1.2 s, the lengths
        // asked of MakeMp2 below. As scene times they appear in whole seconds, 00:00:02:00 and
        // 00:00:01:00.
        in.durations = {25000000, 12000000};
        // The pictures must have the height of the project's standard, so the same four files are
        // drawn with 576 or 480 rows.
        const int32_t height = isPAL ? 576 : 480;
        const std::string page = authoringtest::MakeBmp(720, height, [](int x, int y) {
            return authoringtest::Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90};
        });
        for (const wchar_t* name : {L"0.bmp", L"1.bmp", L"sub.bmp", L"still.bmp"})
            EXPECT_TRUE(testing::WriteFileBytes(folder.Windows(name), page));
        EXPECT_TRUE(authoringtest::MakeMp2(folder, L"0.mp2", 2.5));
        EXPECT_TRUE(authoringtest::MakeMp2(folder, L"1.mp2", 1.2));
        path = folder.Windows(projectName);
        EXPECT_TRUE(testing::WriteFileBytes(path, mxp::ProjectText(in)));
    }
    // Works out the length from the frames ffprobe counts and not from the length that was asked
    // for, because an encoder writes whole frames: 105 frames of 1152 samples, for instance, last
    // 2.52 s and not 2.50 s.
    std::string Seconds(const wchar_t* audio) const {
        const int frames = authoringtest::FfprobeFrames(folder.Unix(audio));
        EXPECT_GT(frames, 0) << testing::Narrow(audio);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f s", frames * 1152 / 48000.0);
        return text;
    }
};

TEST(MuxManProgram, AuthorsAProjectIntoAnAccountOfTheDisc) {
    for (bool pal : {false, true}) {
        Project project(pal);
        ASSERT_EQ(0, RunMuxMan(project.path + L" -run")) << testing::ReadFileBytes(kLog);
        const std::string log = testing::ReadFileBytes(kLog);
        EXPECT_EQ(2, scenelog::LastSceneInLog(log)) << log;
        // A missing first scene fails here too, since find then gives npos, the largest value.
        // That the second is present follows from the scene number checked above.
        EXPECT_LT(log.find(" Segment_Main1_scn1 "), log.find(" Segment_Main2_scn2 ")) << log;
        EXPECT_NE(std::string::npos, log.find("MPEG-1 layer II, 192 kbit/s")) << log;
        // "Finished" and its line end are 10 characters, so this asks for it as the very last line
        // of the log.
        EXPECT_EQ("Finished\r\n", log.substr(log.size() - 10));

        const std::string account = testing::ReadFileBytes(project.folder.Windows(L"out\\VIDEO_TS\\DiscAccount.txt"));
        EXPECT_NE(std::string::npos, account.find(pal ? "Television standard: PAL (720 x 576)"
                                                       : "Television standard: NTSC (720 x 480)")) << account;
        // The lengths are the audio's own, as ffprobe counts its frames.
        EXPECT_NE(std::string::npos, account.find("Track 1  00:00:02 (" + project.Seconds(L"0.mp2") + ", scene time 00:00:02:00)")) << account;
        EXPECT_NE(std::string::npos, account.find("Track 2  00:00:01 (" + project.Seconds(L"1.mp2") + ", scene time 00:00:01:00)")) << account;
    }
}

TEST(MuxManProgram, AProjectPathWithABlankTravelsQuoted) {
    Project project(false, L"a project.mxp");
    EXPECT_EQ(0, RunMuxMan(L"\"" + project.path + L"\" -run")) << testing::ReadFileBytes(kLog);
    // At the blank the path splits in two, so with -run the program gets three arguments where it
    // takes two, and it answers with the exit code for a bad command line.
    EXPECT_EQ(2, RunMuxMan(project.path + L" -run")) << "unquoted, the path falls apart";
    EXPECT_NE(std::string::npos, testing::ReadFileBytes(kLog).find("Error: the command line must be")) << testing::ReadFileBytes(kLog);
}

TEST(MuxManProgram, RefusesWhatItCannotUseWithAnExitCodeAndALogLine) {
    Project project;
    const std::wstring good = project.path;
    const std::wstring missingAudio = project.folder.Windows(L"missing-audio.mxp");
    std::string text = testing::ReadFileBytes(good);
    // The backslash is part of the search so that only a whole file name matches. Both names have
    // 6 characters, and no 9.mp2 is ever written to the folder.
    text.replace(text.find("\\1.mp2"), 6, "\\9.mp2");
    ASSERT_TRUE(testing::WriteFileBytes(missingAudio, text));
    const std::wstring notAudio = project.folder.Windows(L"not-audio.mxp");
    // This file exists but holds only the letter w, so the run must get past the check for a
    // missing file and refuse the content.
    ASSERT_TRUE(testing::WriteFileBytes(project.folder.Windows(L"2.mp2"), std::string(4000, 'w')));
    text = testing::ReadFileBytes(good);
    text.replace(text.find("\\1.mp2"), 6, "\\2.mp2");
    ASSERT_TRUE(testing::WriteFileBytes(notAudio, text));
    const std::wstring broken = project.folder.Windows(L"broken.mxp");
    // The surplus brace comes after a complete project, so the text is good up to its last line.
    ASSERT_TRUE(testing::WriteFileBytes(broken, testing::ReadFileBytes(good) + "}\r\n"));

    // Exit code 2 stands for a command line that cannot be used, and 1 for a run that started and
    // then failed.
    struct Case {
        std::wstring arguments;
        int exit;
        const char* line;
    } cases[] = {
        {L"", 2, "Error: the command line must be: MuxMan.exe <project file> -run"},
        {good, 2, "Error: the command line must be"},
        {good + L" -run extra", 2, "Error: the command line must be"},
        {project.folder.Windows(L"none.mxp") + L" -run", 1, "none.mxp cannot be read"},
        {missingAudio + L" -run", 1, "9.mp2 of segment Segment_Main2 does not exist"},
        {notAudio + L" -run", 1, "2.mp2 of segment Segment_Main2 is not MPEG audio"},
        {broken + L" -run", 1, "closes no block"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.exit, RunMuxMan(c.arguments)) << testing::Narrow(c.arguments);
        const std::string log = testing::ReadFileBytes(kLog);
        EXPECT_NE(std::string::npos, log.find(c.line)) << testing::Narrow(c.arguments) << ":\n" << log;
        // All cases share one destination folder and none of them succeeds, so an account found
        // after any of them would come from a run that should have left none.
        EXPECT_FALSE(testing::FileExists(project.folder.Windows(L"out\\VIDEO_TS\\DiscAccount.txt")));
    }
}

}  // namespace
