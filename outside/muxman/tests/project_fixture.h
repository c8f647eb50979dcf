// A complete project file (34 tracks) written by hand from the file's rules,
// and ways to spoil one line of it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace fixture {

inline std::string Project34() {
    std::ifstream in(std::string(MUXMAN_PROJECT_DIR) + "project-34-ntsc.mxp", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first line equal to `line` (without its line end); an empty
// replacement removes the line. Returns an empty text when there is no such line.
inline std::string ReplaceLine(const std::string& text, const std::string& line, const std::string& with) {
    const std::string needle = "\n" + line + "\n";
    const size_t at = ("\n" + text).find(needle);
    if (at == std::string::npos) return std::string();
    std::string out = text;
    out.replace(at, line.size() + 1, with.empty() ? std::string() : with + "\n");
    return out;
}

}  // namespace fixture
