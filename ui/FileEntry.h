// The record behind each row of the file list. Portable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

// The state of a row; codes 1 and 5 are not used.
enum class RowState : int32_t { Added = 0, Initializing = 2, GettingInfo = 3, Converting = 4, Done = 6, Failed = 7 };

// Allocated zero-filled when the row is made and owned by the row.
struct FileEntry {
    char16_t path[520];  // the audio file's full path, NUL-terminated
    int64_t duration;    // playing time in 100-nanosecond units
    int32_t taskSpan;    // end - start of the file's conversion range
    int32_t state;       // a RowState
};

static_assert(sizeof(FileEntry) == 1056, "FileEntry is 1056 bytes");
static_assert(offsetof(FileEntry, duration) == 1040, "duration follows the path");
static_assert(offsetof(FileEntry, taskSpan) == 1048, "taskSpan follows the duration");
static_assert(offsetof(FileEntry, state) == 1052, "state ends the record");

}  // namespace ui
