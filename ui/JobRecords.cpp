#include "ui/JobRecords.h"

#include "ui/FileListText.h"

#include <cstring>

namespace ui {

namespace {

constexpr int64_t kUnitsPerSecond = 10000000;  // 100-nanosecond units

}  // namespace

std::u16string ConvertedFileName(const std::u16string& tempFolder, int32_t row) {
    const std::string digits = std::to_string(row);
    return tempFolder + std::u16string(digits.begin(), digits.end()) + u".mp2";
}

bool MakeTaskRecord(const FileEntry& entry, const std::u16string& tempFolder, int32_t jobIndex, ItemInfo& task) {
    std::memset(&task, 0, sizeof task);
    task.taskIndex = 0;
    task.rangeStart = 0;
    task.rangeEnd = 0;
    task.flag = 0;
    const bool sourceFits = CopyToField(task.sourcePath, entry.path);
    const bool destinationFits = CopyToField(task.destinationPath, ConvertedFileName(tempFolder, jobIndex));
    if (sourceFits && destinationFits) return true;
    // A cut path names another file: nothing is converted rather than that.
    std::memset(&task, 0, sizeof task);
    return false;
}

TransmuteOptions JobOptions() {
    TransmuteOptions options{};
    options.value7 = 160;
    options.byte1 = 0;
    options.byte2 = 1;
    return options;
}

std::u16string WorkFolderOnDrive(char16_t drive) { return std::u16string(1, drive) + u":\\DO3Zurarer\\temp"; }

std::vector<std::u16string> JobFolders(const std::u16string& workRoot) {
    return {JoinPath(workRoot, u"temp"), JoinPath(workRoot, u"muxmanfile"), JoinPath(workRoot, u"VIDEO_TS")};
}

int64_t TrackDuration(int64_t duration, const std::u16string& lengthText) {
    if (duration > 0) return duration;
    return DurationSeconds(lengthText) * kUnitsPerSecond;
}

}  // namespace ui
