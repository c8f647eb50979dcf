// The folder every path of the system is built from.
#pragma once

#include <string>

// The folder of the running process's executable (not of the library whose
// code asks), with a trailing backslash.
std::wstring ModuleFolder();
