// The job's totals as the completion window shows them: the size of the
// result in whole MiB and its playing time. Portable: no Windows headers,
// UTF-16 text as char16_t.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

struct CompletionFigures {
    std::u16string sizeText;  // whole MiB, without unit: "287"
    std::u16string timeText;  // "hh:mm:ss", hours in full from 100 on: "01:02:03"
};

// The figures of a job whose size estimate is `estimateBytes` at `kbps`
// kbit/s. The size counts the reserve beside the audio (menus, the disc's own
// files) and is rounded down to whole MiB; a negative estimate counts as 0.
// The time is the one the estimate stands for: "00:00:00" for a rate that is
// not positive.
CompletionFigures MakeCompletionFigures(int64_t estimateBytes, int32_t kbps);

}  // namespace ui
