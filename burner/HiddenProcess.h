// Running a program once in a new, hidden console and waiting for it.
#pragma once

#include <windows.h>

#include <string>

namespace burner {

// Starts the command line in a new hidden console without handle inheritance
// and waits for its end, at most limitMs (then it is ended). False when it
// could not start.
bool RunHiddenAndWait(const std::wstring& commandLine, DWORD limitMs);

}  // namespace burner
