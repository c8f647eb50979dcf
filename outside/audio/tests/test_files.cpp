// The POSIX side of the test support: temporary folders, files and outside
// programs (the signal generators in test_signals.cpp build on Windows too).
#include "tests/test_signals.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace audio::test {

TempDir::TempDir() {
    char pattern[] = "/tmp/audio-test-XXXXXX";
    // mkdtemp fills in the X's in place, so it needs a writable array; it returns null when no
    // folder could be made.
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
}

TempDir::~TempDir() {
    // The fallback folder is shared with other programs, so it must not be deleted.
    if (path_ != "/tmp") {
        const std::string cmd = "rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path_.c_str());
    }
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False too when the open failed, since writing to such a stream does nothing.
    return static_cast<bool>(f);
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

int Run(const std::string& command, std::string* output) {
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t got;
    // Drains the pipe even when output is null: closing it early could end a command that is still
    // writing with SIGPIPE and lose its real status.
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0)
        if (output) output->append(buf, got);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace audio::test
