// The names inside the job's work folder. Portable.
#pragma once

#include "ui/FileListText.h"  // JoinPath

#include <string>

namespace ui {

// A leftover work file of an interrupted job: a name ending in ".mp2",
// ".wav" or ".mp2.part" (a conversion cut short), whatever the case.
bool IsLeftoverWorkFile(const std::u16string& name);

}  // namespace ui

namespace ui {

// The conversion folder of a job whose work folder is `tempFolder`
// ("<X>:\DO3Zurarer\temp\"): the same folder without its trailing backslash.
std::u16string ConversionFolder(const std::u16string& tempFolder);
// The work root above the conversion folder ("<X>:\DO3Zurarer"), which holds
// the authored VIDEO_TS folder.
std::u16string WorkRoot(const std::u16string& tempFolder);
// The name of a hard-disk result folder: "VIDEO_TS_" and the year, month,
// day, hour, minute and second, each in decimal without leading zeros.
std::u16string TimeStampedFolderName(int year, int month, int day, int hour, int minute, int second);

}  // namespace ui

namespace ui {

// The `attempt`-th choice of a result folder: the folder itself first, then
// "<folder>_2", "<folder>_3", ...
std::u16string NumberedFolder(const std::u16string& folder, int attempt);

}  // namespace ui
