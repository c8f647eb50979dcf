// The job's work folder on disk.
#pragma once

#include <functional>
#include <string>

namespace ui {

// Deletes the converted audio an interrupted job left in `folder` (its
// ".mp2" and ".wav" files) and then the folder when that emptied it; anything
// else keeps the folder. `reportFailure` runs once for every file that could
// not be deleted, and the clean-up goes on. A folder that does not exist is
// passed over.
void CleanUpLeftoverWorkFolder(const std::wstring& folder, const std::function<void()>& reportFailure);

}  // namespace ui

namespace ui {

// Deletes `path` with everything in it through the shell, without asking,
// without progress and without the recycle bin: 1 when it went, else 0.
// Only an absolute "X:\..." folder below a drive root, without wildcards and
// shorter than MAX_PATH, is touched; anything else answers 0 at once.
int DeleteFolderSilently(const std::wstring& path);

}  // namespace ui
