// What a folder's name must be for the hard-disk output, and whether the
// room on its drive suffices. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ui {

// The deepest folder the job makes below the output folder: its result folder
// (a 20-digit time stamp and a run number) with the DVD's VIDEO_TS inside.
constexpr char16_t kResultFolderPattern[] = u"\\VIDEO_TS_01234567890123456789_99\\VIDEO_TS\\";
constexpr size_t kResultFolderChars = sizeof(kResultFolderPattern) / sizeof(char16_t) - 1;
// The output folder plus that pattern must fit in MAX_PATH less its NUL (259
// characters), or the authoring tool and the burner cannot reach the files.
constexpr size_t kMaxOutputFolderChars = 259 - kResultFolderChars;

// What a job needs beyond its size estimate (work files, menus, the disc's
// own files); callers pass the estimate plus this.
constexpr int64_t kOutputReserveBytes = 209715200;  // 200 MiB

// The job's work root on every drive; the job deletes it when it completes.
constexpr char16_t kWorkRootName[] = u"DO3Zurarer";

// An absolute folder "X:\..." (a bare "X:\" too) that is not at or inside
// "X:\DO3Zurarer" (whatever the case), no longer than kMaxOutputFolderChars,
// and without wildcards or control characters.
bool IsUsableOutputFolder(const std::u16string& folder);

// Whether a drive with `freeBytes` free takes `neededBytes`; a drive whose
// free space could not be asked (`freeKnown` false) counts as large enough.
bool HasRoomFor(bool freeKnown, uint64_t freeBytes, int64_t neededBytes);

}  // namespace ui
