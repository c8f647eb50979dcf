/*
 * Turns log text into a scene number and that number into a progress value. Bytes run through a
 * small state machine whose state outlives each call, so a marker or number split between two
 * pieces is still read whole. A blank closes the current word and may replace the remembered
 * scene; finishing closes the last word, which has no blank after it.
 */
#include "authoring/SceneLog.h"

#include <limits>

namespace scenelog {

namespace {

constexpr char kMarker[] = "_scn";
constexpr int kMarkerLength = 4;
// One above the int32_t maximum, so the magnitude of -2147483648 fits; EndWord lowers a positive
// value to 2147483647.
constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;

// White space of the C locale; the blank never reaches a word.
bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void SceneLogScanner::Feed(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == ' ')
            EndWord();
        else
            Take(data[i]);
    }
}

int32_t SceneLogScanner::Finish() {
    EndWord();
    return last_;
}

void SceneLogScanner::Take(char c) {
    switch (phase_) {
        case Phase::Searching:
            if (c == kMarker[matched_]) {
                if (++matched_ == kMarkerLength) phase_ = Phase::AfterMarker;
            } else {
                // The failing character may itself start the marker: in "__scn" the second
                // underscore keeps one character matched.
                matched_ = c == kMarker[0] ? 1 : 0;
            }
            return;
        case Phase::AfterMarker:
            phase_ = Phase::Spaces;
            [[fallthrough]];
        case Phase::Spaces:
            if (IsSpace(c)) return;
            phase_ = Phase::Digits;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                return;
            }
            [[fallthrough]];
        case Phase::Digits:
            if (IsDigit(c)) {
                // Saturates like the C library's conversion of an out-of-range number.
                magnitude_ = magnitude_ * 10 + (c - '0');
                if (magnitude_ > kLimit) magnitude_ = kLimit;
            } else {
                phase_ = Phase::Rest;
            }
            return;
        case Phase::Rest:
            return;
    }
}

void SceneLogScanner::EndWord() {
    // A word ending right after "_scn" leaves last_ alone, while "_scnx" sets it to 0.
    if (phase_ != Phase::Searching && phase_ != Phase::AfterMarker) {
        int64_t value = negative_ ? -magnitude_ : magnitude_;
        if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
        last_ = static_cast<int32_t>(value);
    }
    phase_ = Phase::Searching;
    matched_ = 0;
    negative_ = false;
    magnitude_ = 0;
}

int32_t LastSceneInLog(std::string_view log) {
    SceneLogScanner scanner;
    scanner.Feed(log.data(), log.size());
    return scanner.Finish();
}

int32_t ProgressOfScene(int32_t scene, uint32_t tracks) {
    if (tracks == 0 || scene <= 0) return 0;
    const uint32_t done = static_cast<uint32_t>(scene);
    if (done >= tracks) return 10000;
    // The product needs 64 bits, and the division rounds down: scene 3 of 7 gives 30000 / 7 =
    // 4285.
    return static_cast<int32_t>(static_cast<uint64_t>(done) * 10000u / tracks);
}

}  // namespace scenelog
