// Whether a folder can take the hard-disk output: its name, a write test that
// leaves no trace, and the room on its drive. Shared by every window that
// lets the user choose the output folder.
#pragma once

#include "ui/OutputFolderRules.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace ui {

enum class FolderCheck { Accepted, NotWritable, TooLittleRoom };

// The names the write test tries, "test", "test1", ... up to this many.
constexpr int kWriteTestNames = 100;

// The path rules first (NotWritable), then the write test (NotWritable),
// then the free space of the folder's drive against `neededBytes`.
FolderCheck CheckOutputFolder(const std::wstring& folder, int64_t neededBytes);

// CheckOutputFolder, telling the user why a folder is refused in a message
// box owned by `owner` (so the window cannot ask again beneath it). True when
// the folder was accepted.
bool AcceptOutputFolder(HWND owner, const std::wstring& folder, int64_t neededBytes);

}  // namespace ui
