// What a drive's record says about it, for the recorder choice. Portable.
#pragma once

#include "interfaces/DiscRecords.h"

#include <cstdint>

namespace ui {

// A drive that can write CDs or DVDs.
inline bool IsWriter(const CDROMInfo& info) { return info.maxCdSpeed != 0 || info.maxDvdSpeed != 0; }

// A writable disc that is not complete and has room for `neededBytes` (equality is room enough).
inline bool IsUsableDisc(const CDROMInfo& info, int64_t neededBytes) {
    return static_cast<int32_t>(info.mediaKind) >= static_cast<int32_t>(kFirstWritableMedia) &&
           info.discComplete == 0 && int64_t(info.capacitySectors) * 2048 >= neededBytes;
}

// A disc that can be erased and written again.
inline bool IsRewritable(const CDROMInfo& info) {
    return info.mediaKind == MediaKind::CdRw || info.mediaKind == MediaKind::DvdRw ||
           info.mediaKind == MediaKind::DvdPlusRw;
}

}  // namespace ui
