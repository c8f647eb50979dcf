// The one command shape our sh stand-in runs: two simple commands joined by
// one pipe sign, `program args... | program args...`. Words are separated by
// blanks and tabs; a word may hold double-quoted parts (where a backslash
// escapes " \ $ ` and a line end) and backslash-escaped characters. Anything
// a real shell would treat as more than a word (redirections, variables,
// command substitution, lists, globbing, a second pipe) is refused, so
// nothing runs but what the line names literally. Portable: no Windows headers.
#pragma once

#include <string>
#include <vector>

namespace burnertools {

struct ShellPipeline {
    std::vector<std::string> first;   // program and arguments writing into the pipe
    std::vector<std::string> second;  // program and arguments reading from it
};

// False with a reason when the text is not exactly that shape.
bool ParseShellPipeline(const std::string& text, ShellPipeline* pipeline, std::string* error);

// A /cygdrive/<letter>/... path in Windows form (<letter>:\...); an absolute
// Windows path stays as it is. False for anything else.
bool WindowsPathOfProgram(const std::string& path, std::string* windows);

// A /cygdrive/<letter>/... path in Windows form; anything else unchanged.
std::string WindowsFormOfCygdrive(const std::string& path);

}  // namespace burnertools
