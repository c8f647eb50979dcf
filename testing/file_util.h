// Small file-system helpers for tests.
#pragma once

#include <string>
#include <vector>

namespace testing {

// The install tree of this build (Z:\...\app\), with a trailing backslash.
std::wstring AppDir();
// The folder of the test programs and test plug-ins, with a trailing backslash.
std::wstring TestBinDir();

// A fresh, empty folder under the temporary folder, with a trailing backslash.
std::wstring MakeTempFolder(const wchar_t* prefix);
// Copies a folder's whole content (recursively) into an existing folder.
bool CopyFolderContents(const std::wstring& from, const std::wstring& to);
// Deletes a folder with everything in it; true when it is gone.
bool DeleteFolderTree(const std::wstring& folder);

// The names in a folder (files and folders, without "." and ".."), sorted.
std::vector<std::wstring> NamesIn(const std::wstring& folder);
bool FolderExists(const std::wstring& path);
bool FileExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

std::string Narrow(const std::wstring& text);  // UTF-8, for messages
std::wstring Widen(const std::string& utf8);

}  // namespace testing
