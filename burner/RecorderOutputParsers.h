// Parsers of what cdrecord and mkisofs print, as the burning component reads
// it. Each searches the output for fixed texts; a text that is missing leaves
// the value it feeds at 0. Portable: no Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/DiscRecords.h"

namespace burner {

// The recorders of a `cdrecord -scanbus` output, one per "Removable CD-ROM"
// line, in output order, at most kMaxDeviceInfos. Drive letters stay 0.
std::vector<DeviceInfo> ParseBusScan(const std::u16string& output);

// Write speeds, current medium, its capacity and the profile check from a
// `cdrecord dev=... -prcap` output. discComplete stays 0.
CDROMInfo ParseCapabilities(const std::u16string& output);

// 1 when the "disk status:" line of a `cdrecord -minfo` output says
// "complete" (also "incomplete"), else 0.
int32_t ParseDiscComplete(const std::u16string& output);

// The sector count that `mkisofs -print-size -quiet` prints: the number at
// the start of the chunk, 0 when there is none.
int32_t ParseSectorCount(const std::u16string& chunk);

// The progress of a writing-run chunk: the five characters before its last
// "%" and their value. Absent when there is no "%" or fewer than five
// characters stand before it.
struct PercentReading {
    bool found = false;
    std::u16string text;  // the five characters
    float value = 0.0f;
};
PercentReading ReadPercent(const std::u16string& chunk);

}  // namespace burner
