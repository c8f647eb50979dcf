// A whole run on files in memory: what the log says as it goes, what stops a
// run, and the account of the disc. The log is read back the way the
// authoring component reads it.
#include <gtest/gtest.h>

#include <map>

#include "authoring/SceneLog.h"
#include "outside/muxman/AuthoringRun.h"
#include "outside/muxman/tests/project_fixture.h"
#include "outside/muxman/tests/synthetic_media.h"

namespace {

// Paths are matched exactly, letter case included, and a path that is not in the map counts as a
// file that does not exist.
class MemoryFiles final : public muxman::FileAccess {
public:
    std::map<std::string, std::string> files;
    std::unique_ptr<muxman::ByteSource> Open(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) return nullptr;
        return std::make_unique<muxman::MemorySource>(it->second);
    }
};

// Keeps the log and, after every line, the scene a reader of the log would see.
class RecordingLog final : public muxman::LogSink {
public:
    std::string text;
    std::vector<int32_t> scenes;
    // The whole text is read again after each line, so scenes[i] is what a reader sees once line i
    // + 1 is in the log.
    void Line(const std::string& line) override {
        text += line + "\r\n";
        scenes.push_back(scenelog::LastSceneInLog(text));
    }
};

// Every file the 34-track project names; track t lasts 3 x t seconds.
MemoryFiles FilesOfProject34() {
    MemoryFiles f;
    for (int m = 0; m <= 2; ++m) f.files["D:\\DO3Zurarer\\muxmanfile\\" + std::to_string(m) + ".bmp"] = synthetic::Bmp(720, 480);
    f.files["c:\\SubPic.bmp"] = synthetic::Bmp(720, 480);
    f.files["c:\\MainBkPic.bmp"] = synthetic::Bmp(720, 480);
    // A frame holds 1152 samples at 48000 Hz, which is 0.024 s, so 125 frames make 3 s. File names
    // count from 0: track 12 is 11.mp2 with 1500 frames, or 36 s.
    for (int t = 1; t <= 34; ++t)
        f.files["D:\\DO3Zurarer\\temp\\" + std::to_string(t - 1) + ".mp2"] = synthetic::Mp2Stream(125 * t, 1);
    return f;
}

TEST(AuthoringRun, LogsEachTrackSceneInOrderAndDescribesTheDisc) {
    MemoryFiles files = FilesOfProject34();
    RecordingLog log;
    const muxman::RunResult r = muxman::AuthorProject("D:\\p.mxp", fixture::Project34(), files, log);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_EQ("D:\\DO3Zurarer\\VIDEO_TS", r.destination);

    // The scene a reader sees never goes back and reaches the last track only at the end.
    ASSERT_FALSE(log.scenes.empty());
    for (size_t i = 1; i < log.scenes.size(); ++i) EXPECT_GE(log.scenes[i], log.scenes[i - 1]) << log.text;
    EXPECT_EQ(34, log.scenes.back());
    int seen = 0;
    // A scene counts only when it is the next one after the last counted. Repeats are passed over,
    // and a log that went from 4 straight to 6 would leave the count at 4.
    for (int32_t s : log.scenes)
        if (s == seen + 1) ++seen;
    EXPECT_EQ(34, seen) << "every track scene shows up, one after the other";
    for (int t = 1; t <= 34; ++t) {
        const std::string word = " Segment_Main" + std::to_string(t) + "_scn" + std::to_string(t) + " ";
        EXPECT_NE(std::string::npos, log.text.find(word)) << word;
    }

    const std::string& a = r.account;
    EXPECT_NE(std::string::npos, a.find("no DVD-Video files"));
    EXPECT_NE(std::string::npos, a.find("Television standard: NTSC (720 x 480)"));
    EXPECT_NE(std::string::npos, a.find("Title VTS01_TTL01: 34 tracks, 00:29:45 in all")) << a;  // 3 x (1 + 2 + ... + 34) s
    // The 36 s are measured from the audio, while the scene time is the project's own value. The
    // two differ widely here, so this also shows that the run accepts the difference and reports
    // both.
    EXPECT_NE(std::string::npos, a.find("Track 12  00:00:36 (36.00 s, scene time 00:08:24:00)  D:\\DO3Zurarer\\temp\\11.mp2  then LinkPGCN VTS01_TTL01_PGC13")) << a;
    // The last track links back to the first. The line end belongs to the search, since PGC1 alone
    // would also match PGC10 to PGC19.
    EXPECT_NE(std::string::npos, a.find("then LinkPGCN VTS01_TTL01_PGC1\r\n"));
    EXPECT_NE(std::string::npos, a.find("Page VTSM01R_PGC1_pg2: D:\\DO3Zurarer\\muxmanfile\\2.bmp, still 12000"));
    // Buttons stand in columns of eleven, so the neighbours of Button12 are 12 - 11 = 1 on the
    // left and 12 + 11 = 23 on the right.
    EXPECT_NE(std::string::npos, a.find("Button12 at 246,40-475,70 (up Button11, down Button13, left Button1, right Button23): JumpVTS_PTT VTS01_TTL01_pg12"));
    EXPECT_NE(std::string::npos, a.find("ButtonPrePage at 0,380-240,400 (up Button1, down Button1, left ButtonMainPage, right ButtonMainPage): LinkPGN VTSM01R_PGC1_pg1"));
    EXPECT_NE(std::string::npos, a.find("First play: JumpSS VMG_title_menu"));
}

TEST(AuthoringRun, StopsAtTheFirstFileItCannotUse) {
    // The 44100 Hz case needs frames that are sound in themselves. At 192 kbit/s such a frame has
    // 144 x 192000 / 44100 = 626 bytes, rounded down, which is the 4-byte header and 622 filler
    // bytes. Two in a row let the file pass as MPEG audio, so the sample rate is what stops the
    // run.
    struct Case {
        const char* file;
        std::string bytes;  // empty: the file is missing
        const char* problem;
    } cases[] = {
        {"D:\\DO3Zurarer\\temp\\4.mp2", "", "audio file D:\\DO3Zurarer\\temp\\4.mp2 of segment Segment_Main5 does not exist"},
        {"D:\\DO3Zurarer\\temp\\4.mp2", "RIFF" + std::string(5000, '\0'), "is not MPEG audio"},
        {"D:\\DO3Zurarer\\temp\\4.mp2", synthetic::FrameHeader(3, 2, 10, 0) + std::string(622, '\0') + synthetic::FrameHeader(3, 2, 10, 0) + std::string(622, '\0'), "44100 Hz"},
        {"D:\\DO3Zurarer\\muxmanfile\\1.bmp", "", "page picture D:\\DO3Zurarer\\muxmanfile\\1.bmp of segment Segment_Menu_1 does not exist"},
        {"c:\\SubPic.bmp", "GIF89a", "sub-picture c:\\SubPic.bmp of segment Segment_Menu_0 cannot be used"},
        {"c:\\MainBkPic.bmp", "", "still picture c:\\MainBkPic.bmp of segment Segment_Main1 does not exist"},
    };
    for (const auto& c : cases) {
        // The files are built anew for each case, so the damage of one case cannot be the reason
        // the next one stops.
        MemoryFiles files = FilesOfProject34();
        if (c.bytes.empty())
            files.files.erase(c.file);
        else
            files.files[c.file] = c.bytes;
        RecordingLog log;
        const muxman::RunResult r = muxman::AuthorProject("D:\\p.mxp", fixture::Project34(), files, log);
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_NE(std::string::npos, r.problem.find(c.problem)) << r.problem;
        // The result and the log must carry the same words; the log only puts "Error: " in front.
        EXPECT_NE(std::string::npos, log.text.find("Error: " + r.problem + "\r\n")) << log.text;
        EXPECT_TRUE(r.account.empty());
    }
}

TEST(AuthoringRun, AProjectThatDoesNotParseIsNamedByLine) {
    MemoryFiles files;
    RecordingLog log;
    // The second closing brace is the fourth line and has no block left to close. No files are
    // supplied because the run ends before it needs one.
    const muxman::RunResult r = muxman::AuthorProject("p.mxp", "Section=Settings\r\n{\r\n}\r\n}\r\n", files, log);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(std::string::npos, log.text.find("Error: line 4: \"}\" closes no block")) << log.text;
    // A log without any track scene reads as scene 0, so a reader sees that no track was reached.
    EXPECT_EQ(0, log.scenes.back());
}

}  // namespace
