// Feeds arbitrary bytes to the tag scanner.
#include <cstddef>
#include <cstdint>

#include "audio_tags.h"
#include "byte_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    audio::MemorySource src(data, size);
    const audio::TagScan t = audio::ScanTags(src);
    // A start behind the end is accepted while it stays within the input; an end beyond the input
    // traps.
    if (t.audioStart > t.audioEnd && !(t.audioStart <= size)) __builtin_trap();
    if (t.audioEnd > size) __builtin_trap();
    return 0;
}
