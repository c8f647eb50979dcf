// Feeds arbitrary bytes to the ASF header parser.
#include <cstddef>
#include <cstdint>

#include "asf_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    audio::MemorySource src(data, size);
    audio::AsfHeader h;
    audio::ParseAsfHeader(src, &h);
    if (h.audio.size() > size) __builtin_trap();
    return 0;
}
