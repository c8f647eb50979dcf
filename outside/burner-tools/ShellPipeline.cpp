#include "outside/burner-tools/ShellPipeline.h"

#include <cctype>

namespace burnertools {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Characters a shell gives a meaning of its own outside quotes.
bool IsSpecial(char c) {
    switch (c) {
        case ';': case '&': case '<': case '>': case '(': case ')': case '$': case '`': case '\'':
        case '*': case '?': case '[': case '#': case '~': case '{': case '}': case '!': case '\n': case '\r':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ParseShellPipeline(const std::string& text, ShellPipeline* pipeline, std::string* error) {
    std::vector<std::vector<std::string>> commands(1);
    std::string word;
    bool inWord = false;
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    // A line end (or several) at the very end of the file is no command.
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;

    for (size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            if (inWord) commands.back().push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '|') {
            if (inWord) commands.back().push_back(word);
            word.clear();
            inWord = false;
            if (commands.size() == 2) return fail("only one pipe is supported");
            commands.emplace_back();
        } else if (c == '\\') {
            if (i + 1 >= end) return fail("a backslash ends the line");
            word.push_back(text[++i]);
            inWord = true;
        } else if (c == '"') {
            inWord = true;
            for (++i;; ++i) {
                if (i >= end) return fail("a double quote is not closed");
                const char q = text[i];
                if (q == '"') break;
                if (q == '$' || q == '`') return fail("expansion inside double quotes is not supported");
                if (q == '\\' && i + 1 < end && (text[i + 1] == '"' || text[i + 1] == '\\' || text[i + 1] == '$' ||
                                                 text[i + 1] == '`')) {
                    word.push_back(text[++i]);
                } else if (q == '\\' && i + 1 < end && text[i + 1] == '\n') {
                    ++i;  // an escaped line end continues the word
                } else {
                    word.push_back(q);
                }
            }
        } else if (IsSpecial(c)) {
            return fail(std::string("the character '") + c + "' is not supported outside quotes");
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) commands.back().push_back(word);
    if (commands.size() != 2) return fail("the command is not of the form 'program ... | program ...'");
    if (commands[0].empty() || commands[1].empty()) return fail("a side of the pipe names no program");
    if (pipeline) {
        pipeline->first = commands[0];
        pipeline->second = commands[1];
    }
    return true;
}

std::string WindowsFormOfCygdrive(const std::string& path) {
    const std::string prefix = "/cygdrive/";
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() < prefix.size() + 1 ||
        !std::isalpha(static_cast<unsigned char>(path[prefix.size()])))
        return path;
    const size_t after = prefix.size() + 1;
    if (after < path.size() && path[after] != '/') return path;  // /cygdrive/ab... is no drive
    std::string windows;
    windows.push_back(path[prefix.size()]);
    windows += ":\\";
    for (size_t i = after + (after < path.size() ? 1 : 0); i < path.size(); ++i) windows.push_back(path[i] == '/' ? '\\' : path[i]);
    return windows;
}

bool WindowsPathOfProgram(const std::string& path, std::string* windows) {
    const std::string converted = WindowsFormOfCygdrive(path);
    const bool absolute = converted.size() >= 3 && std::isalpha(static_cast<unsigned char>(converted[0])) &&
                          converted[1] == ':' && (converted[2] == '\\' || converted[2] == '/');
    if (!absolute) return false;
    if (windows) *windows = converted;
    return true;
}

}  // namespace burnertools
