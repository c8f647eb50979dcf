// The expected project files of the tests, written out by hand from the
// file's rules (not by the code under test), and the inputs they belong to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace expectations {

// Track 1 lasts 12:34 and a half, track 2 nothing, track 3 3:05:09 and a bit;
// the others 60 + 37 x t seconds and a fraction that must be dropped.
inline std::vector<int64_t> Durations(uint32_t tracks) {
    std::vector<int64_t> durations;
    for (uint32_t t = 1; t <= tracks; ++t) {
        int64_t seconds = 60 + 37 * static_cast<int64_t>(t);
        int64_t fraction = 9999999;
        if (t == 1) seconds = 754, fraction = 5000000;
        if (t == 2) seconds = 0, fraction = 0;
        if (t == 3) seconds = 3 * 3600 + 5 * 60 + 9, fraction = 1;
        durations.push_back(seconds * 10000000 + fraction);
    }
    return durations;
}

// The folders the expected files name.
constexpr char kOutputFolder[] = "D:\\DO3Zurarer";
constexpr char kSourceFolder[] = "D:\\DO3Zurarer\\temp";

// Stored with plain line feeds; the file has CR LF lines.
inline std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A PAL project differs only in the standard of every segment and the time code.
inline std::string AsPal(std::string text, int* replaced) {
    *replaced = 0;
    for (const char* from : {"Standard=NTSC", "Time Code=NTSC"}) {
        const std::string f = from;
        const std::string to = f.substr(0, f.size() - 4) + "PAL";
        for (size_t at = text.find(f); at != std::string::npos; at = text.find(f, at + to.size())) {
            text.replace(at, f.size(), to);
            ++*replaced;
        }
    }
    return text;
}

}  // namespace expectations
