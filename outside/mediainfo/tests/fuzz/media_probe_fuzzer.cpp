// Feeds arbitrary bytes to the media probe and the record filling.
#include <cstddef>
#include <cstdint>

#include "media_info_layout.h"
#include "media_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    audio::MemorySource src(data, size);
    mediainfo::MediaFacts facts;
    if (mediainfo::ProbeMedia(src, &facts) == mediainfo::ProbeStatus::Ok) {
        MediaInfoRecord record;
        mediainfo::FillRecord(facts, &record);
        if (record.durationSeconds < 0) __builtin_trap();
    }
    return 0;
}
