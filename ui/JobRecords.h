// The records the job hands to each conversion cycle, and the names of the
// folders a job makes. Portable.
#pragma once

#include "interfaces/ItemInfo.h"
#include "interfaces/TransmuteProtocol.h"
#include "ui/FileEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The converted file of list row `row`: "<tempFolder><row>.mp2"
// (`tempFolder` ends in a backslash).
std::u16string ConvertedFileName(const std::u16string& tempFolder, int32_t row);

// The task of one cycle: the whole of the row's file to the converted file
// of `jobIndex`, as the converter's first (and only) task. False when the
// source path does not fit the record; `task` is zero-filled then.
bool MakeTaskRecord(const FileEntry& entry, const std::u16string& tempFolder, int32_t jobIndex, ItemInfo& task);

// The options every conversion cycle passes.
TransmuteOptions JobOptions();

// The work folder on drive `drive`: "<drive>:\DO3Zurarer\temp".
std::u16string WorkFolderOnDrive(char16_t drive);

// What a finished job deletes below its work root, in order; the root
// itself goes afterwards only when nothing else is left in it.
std::vector<std::u16string> JobFolders(const std::u16string& workRoot);

// A row's playing time in 100-nanosecond units: its duration when the
// conversion left one, otherwise what its length column says.
int64_t TrackDuration(int64_t duration, const std::u16string& lengthText);

}  // namespace ui
