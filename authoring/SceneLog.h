// Reading the authoring tool's progress from its log: the number of the last
// track scene the log names, and the progress value that number stands for.
//
// The log is cut into words at every blank (and nowhere else, so line ends
// stay inside words). A word counts when it holds "_scn" followed by at least
// one character; its scene is the decimal number at the start of that rest,
// read as the C library reads an int (leading white space and a sign allowed,
// no digit gives 0). Menu scenes end in "_scn" and never count. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace scenelog {

// Takes the log in pieces of any size, so a large log needs no copy.
class SceneLogScanner {
public:
    void Feed(const char* data, size_t size);
    // Ends the last word; the answer is the scene of the last word that
    // counted, 0 when none did.
    int32_t Finish();

private:
    enum class Phase { Searching, AfterMarker, Spaces, Digits, Rest };
    void Take(char c);
    void EndWord();

    Phase phase_ = Phase::Searching;
    int matched_ = 0;  // characters of "_scn" matched so far
    bool negative_ = false;
    int64_t magnitude_ = 0;
    int32_t last_ = 0;
};

int32_t LastSceneInLog(std::string_view log);

// Progress 0 to 10000 of `scene` of `tracks` track scenes: scene x 10000 / tracks
// in unsigned arithmetic, held to that range (a scene number outside 1..tracks
// is not a position in the run). No track: 0.
int32_t ProgressOfScene(int32_t scene, uint32_t tracks);

}  // namespace scenelog
