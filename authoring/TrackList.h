// One track of the authoring run as the caller adds it. Portable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TrackEntry {
    std::u16string title;  // shown on its track page
    int64_t duration;      // playing time in 100 ns units
};

using TrackList = std::vector<TrackEntry>;
