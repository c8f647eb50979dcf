// The audio list file on disk: written whole or not at all, read back with a
// bound, and the paths it names checked before they become rows.
#pragma once

#include "ui/AudioListFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// Anything at all exists at the path (a file or a folder).
bool SomethingExistsAt(const std::wstring& path);

// Writes the rows to a new file beside `path`, checks every write and the
// close, then puts it in the place of `path` in one step. On any failure the
// new file is deleted, whatever was at `path` stays as it was, and false is
// answered.
bool WriteAudioListFile(const std::wstring& path, const std::vector<AudioListRow>& rows);

// The rows of the list file, read up to the format's bound; nothing when the
// file cannot be opened or read.
std::optional<std::vector<AudioListRow>> ReadAudioListFile(const std::wstring& path);

// A path a row can be made of: absolute ("X:\..." or "\\server\share\..."),
// without wildcards, no longer than a conversion task can carry, naming an
// existing file (not a folder).
bool IsUsableAudioPath(const std::u16string& path);

}  // namespace ui
