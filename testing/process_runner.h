// Starting a program from a test and collecting what it prints.
#pragma once

#include <string>

namespace testing {

// Runs a command line (any Windows program, or a Linux program given by its
// Z:\usr\bin\ or Z:\bin\ path, whose Windows-path arguments are turned into
// Unix paths; see linux_tool.h), with standard output and standard error captured together into
// *output when it is not null. Returns the exit code, or -1 when the program
// cannot start or has not ended after timeoutMs (it is then terminated).
int RunProcess(const std::wstring& commandLine, unsigned timeoutMs, std::string* output = nullptr,
               const std::wstring& workingFolder = L"");

}  // namespace testing
