// The conversion task record: one audio file to convert, as the user interface
// writes it and the conversion proxy, the host and the converter carry it byte
// for byte. Packed, little-endian, 1581 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Utf16Field.h"

inline constexpr std::size_t kItemInfoSourceChars = 260;       // with the NUL
inline constexpr std::size_t kItemInfoDestinationChars = 520;  // the whole area, NUL included

#pragma pack(push, 1)
struct ItemInfo {
    int32_t taskIndex;                                // place among this converter's tasks, from 0
    Utf16Unit sourcePath[kItemInfoSourceChars];       // audio file to convert
    int64_t rangeStart;                               // part of the source to convert; 0 and 0:
    int64_t rangeEnd;                                 //   the whole file
    Utf16Unit destinationPath[kItemInfoDestinationChars];  // MP2 file to write, zeros after its NUL
    uint8_t flag;                                     // 0 as the user interface writes it
};
#pragma pack(pop)

static_assert(sizeof(ItemInfo) == 1581, "ItemInfo is a fixed 1581-byte record");
static_assert(offsetof(ItemInfo, taskIndex) == 0, "ItemInfo layout");
static_assert(offsetof(ItemInfo, sourcePath) == 4, "ItemInfo layout");
static_assert(offsetof(ItemInfo, rangeStart) == 524, "ItemInfo layout");
static_assert(offsetof(ItemInfo, rangeEnd) == 532, "ItemInfo layout");
static_assert(offsetof(ItemInfo, destinationPath) == 540, "ItemInfo layout");
static_assert(offsetof(ItemInfo, flag) == 1580, "ItemInfo layout");
