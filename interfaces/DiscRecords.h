// The records that the burning component fills for the user interface: one
// recorder found by the bus scan, and one drive's write speeds and inserted
// disc. They cross the module boundary byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Utf16Field.h"

inline constexpr std::size_t kDeviceNameChars = 260;    // with the NUL
inline constexpr std::size_t kDeviceAddressChars = 10;  // "%d,%d,%d" of bus, target and lun, with the NUL

// The room that callers of GetDevices provide; the component never hands out
// more records than this, whatever the scan printed.
inline constexpr int32_t kMaxDeviceInfos = 32;

#pragma pack(push, 1)
// One recorder. An array of them is contiguous (no padding between records).
struct DeviceInfo {
    Utf16Unit name[kDeviceNameChars];        // vendor text followed directly by product text
    Utf16Unit address[kDeviceAddressChars];  // SCSI address as cdrecord prints and takes it
    Utf16Unit driveLetter;                   // the drive with that address, 0 when none matched
};
#pragma pack(pop)

static_assert(sizeof(DeviceInfo) == 542, "DeviceInfo is a fixed 542-byte record");
static_assert(offsetof(DeviceInfo, name) == 0, "DeviceInfo layout");
static_assert(offsetof(DeviceInfo, address) == 520, "DeviceInfo layout");
static_assert(offsetof(DeviceInfo, driveLetter) == 540, "DeviceInfo layout");

// Kind of the disc in a drive, as the disc query classes its current-medium line.
enum class MediaKind : int32_t {
    NotDetermined = 0,  // no current-medium line
    None = 1,           // no disc
    Other = 2,          // a medium of no kind below
    CdR = 3,
    CdRw = 4,
    DvdR = 5,
    DvdRw = 6,
    DvdRDualLayer = 7,
    DvdPlusR = 8,
    DvdPlusRw = 9,
    DvdPlusRDualLayer = 10,
};

// The first kind that can be written; every kind from here on is a writable disc.
inline constexpr MediaKind kFirstWritableMedia = MediaKind::CdR;

// One drive and its disc: five signed 32-bit values.
struct CDROMInfo {
    int32_t maxCdSpeed;       // highest CD write speed factor, 0 without a CD-R profile
    int32_t maxDvdSpeed;      // highest DVD write speed factor, 0 without a DVD-R or DVD+R profile
    MediaKind mediaKind;      // kind of the inserted disc
    int32_t discComplete;     // 1 when the disc's status line says "complete", else 0
    int32_t capacitySectors;  // room on the disc in 2048-byte sectors
};

static_assert(sizeof(MediaKind) == 4, "MediaKind travels as a 32-bit value");
static_assert(sizeof(CDROMInfo) == 20, "CDROMInfo is five 32-bit values");
static_assert(offsetof(CDROMInfo, maxCdSpeed) == 0, "CDROMInfo layout");
static_assert(offsetof(CDROMInfo, maxDvdSpeed) == 4, "CDROMInfo layout");
static_assert(offsetof(CDROMInfo, mediaKind) == 8, "CDROMInfo layout");
static_assert(offsetof(CDROMInfo, discComplete) == 12, "CDROMInfo layout");
static_assert(offsetof(CDROMInfo, capacitySectors) == 16, "CDROMInfo layout");
