#include "ui/CompletionFigures.h"

#include "ui/FileListText.h"
#include "ui/OutputFolderRules.h"

#include <limits>

namespace ui {

CompletionFigures MakeCompletionFigures(int64_t estimateBytes, int32_t kbps) {
    constexpr int64_t kMiB = 1048576;
    const int64_t estimate = estimateBytes < 0 ? 0 : estimateBytes;
    // The sum saturates rather than wrap for an estimate near the largest value.
    const int64_t total = estimate > std::numeric_limits<int64_t>::max() - kOutputReserveBytes
                              ? std::numeric_limits<int64_t>::max()
                              : estimate + kOutputReserveBytes;
    const std::string mib = std::to_string(total / kMiB);
    return {std::u16string(mib.begin(), mib.end()), TotalTimeText(estimate, kbps)};
}

}  // namespace ui
