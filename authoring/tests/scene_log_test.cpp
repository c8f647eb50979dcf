// Reading the last track scene from the authoring tool's log.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "authoring/SceneLog.h"

namespace {

struct LogCase {
    const char* log;
    int32_t scene;
};

const LogCase kCases[] = {
    {"", 0},
    {"Segment_Main1_scn1", 1},
    {"Segment_Main5_scn5 Segment_Main3_scn3", 3},  // the last word counts, not the largest
    {"Segment_Main12_scn12,", 12},
    {"Segment_Main2_scn2 SegmentM_0_scn", 2},  // menu scenes never count
    {"SegmentM_0_scn", 0},
    {"Segment_Main4_scn4 x_scnabc", 0},  // a non-number resets until a later word counts
    {"Segment_Main4_scn4 x_scnabc Segment_Main6_scn6", 6},
    {"done Segment_Main7_scn7\r\nfinished", 7},  // line ends stay inside the word
    {"Segment_Main3_scn3 SegmentM_1_scn\r\nnext", 0},  // ... so this word counts as "_scn" + "\r\nnext"
    {"Segment_Main8_scn8\tSegment_Main9_scn9", 8},   // only blanks cut words
    {"a_scn\t-4", -4},
    {"a_scn+9", 9},
    {"a_scn 5", 0},  // the number is a word of its own
    {"a_sc_scn5", 5},
    {"a__scn6", 6},
    {"a_scn1_scn2", 1},  // the first marker of a word
    {"a_scn99999999999", INT_MAX},
    {"a_scn-99999999999", INT_MIN},
    {"   Segment_Main10_scn10   ", 10},
};

TEST(SceneLog, LastCountingWordGivesTheScene) {
    for (const LogCase& c : kCases) EXPECT_EQ(c.scene, scenelog::LastSceneInLog(c.log)) << '"' << c.log << '"';
}

TEST(SceneLog, PiecesOfAnySizeGiveTheSameAnswer) {
    for (const LogCase& c : kCases) {
        const std::string log = c.log;
        for (size_t piece = 1; piece <= 3; ++piece) {
            scenelog::SceneLogScanner scanner;
            for (size_t at = 0; at < log.size(); at += piece) scanner.Feed(log.data() + at, std::min(piece, log.size() - at));
            EXPECT_EQ(c.scene, scanner.Finish()) << '"' << c.log << "\" in pieces of " << piece;
        }
    }
}

TEST(SceneLog, ProgressRunsFromZeroToTenThousand) {
    struct Case {
        int32_t scene;
        uint32_t tracks;
        int32_t progress;
    } cases[] = {{0, 1, 0},    {1, 1, 10000}, {1, 3, 3333},      {2, 3, 6666}, {3, 3, 10000}, {1, 1000, 10},
                 {999, 1000, 9990}, {5, 0, 0}, {-3, 5, 0}, {7, 5, 10000}, {INT_MAX, 1000, 10000}};
    for (const auto& c : cases)
        EXPECT_EQ(c.progress, scenelog::ProgressOfScene(c.scene, c.tracks)) << c.scene << " of " << c.tracks;
}

}  // namespace
