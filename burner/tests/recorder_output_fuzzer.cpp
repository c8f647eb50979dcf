// Feeds arbitrary bytes, as UTF-16 text, to every parser of tool output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "burner/RecorderOutputParsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    // Short inputs also as single bytes, so the fixed texts are easy to reach.
    for (size_t i = 0; i < size && i < 512; ++i) text.push_back(static_cast<char16_t>(data[i]));
    (void)burner::ParseBusScan(text);
    (void)burner::ParseCapabilities(text);
    (void)burner::ParseDiscComplete(text);
    (void)burner::ParseSectorCount(text);
    (void)burner::ReadPercent(text);
    return 0;
}
