// What the three console tool stand-ins share: their arguments, their
// standard streams and small file helpers. Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace burnertools {

// The arguments after the program name, as the C runtime would split them.
std::vector<std::wstring> ProgramArguments();

std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
std::wstring FromAnsi(const std::string& bytes);
std::string ToAnsi(const std::wstring& text);

// Writes all bytes to a standard handle; false once the reader has gone.
bool WriteAll(HANDLE handle, const void* data, size_t bytes);
bool WriteText(DWORD standardHandle, const std::string& text);

// The folder of this program, with a trailing backslash.
std::wstring ProgramFolder();

bool ReadWholeFile(const std::wstring& path, std::string* bytes);
void AppendLine(const std::wstring& path, const std::string& line);

}  // namespace burnertools
