// Running the Linux reference tools (ffmpeg, ffprobe, ImageMagick, xmllint)
// from a test program under Wine. Wine starts a Linux program from a Z:\ path
// but gives no process handle and no pipe for its output, so the command runs
// through /bin/sh with its output and exit status written to files.
#pragma once

#include <string>
#include <vector>

namespace testing {

// The Unix path of a Windows path, through Wine's own conversion; empty when
// not running under Wine.
std::string UnixPath(const std::wstring& windowsPath);

// True when /usr/bin/<name> exists (so a test can skip with a clear message).
bool HaveLinuxTool(const char* name);

// Runs argv (argv[0] a program name or Unix path; each argument passed as it
// stands, never through the shell's word splitting), with standard output and
// standard error together into *output. Returns the exit status, or -1 when it
// could not start or ran longer than timeoutMs (it is then killed).
int RunLinuxCommand(const std::vector<std::string>& argv, unsigned timeoutMs, std::string* output = nullptr);

}  // namespace testing
