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
