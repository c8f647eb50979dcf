// What our cdrecord stand-in prints (after its banner line), in the layout of the real tool, and how
// it reads its command line. Portable: no Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "outside/burner-tools/RecorderScenario.h"

namespace burnertools {

extern const char kCdrecordBanner[];

// `-scanbus`: every bus of the scenario with its eight targets, devices by
// their quoted vendor, product and revision and their type, empty slots "*".
std::string ScanBusReport(const RecorderScenario& scenario);
// `dev=... -prcap`: the drive's capabilities, write speeds and profiles.
std::string CapabilitiesReport(const ScenarioDevice& device);
// `dev=... -minfo`: the inserted medium and its status.
std::string MediumReport(const ScenarioDevice& device);
// One progress line while writing (ends in a carriage return).
std::string WriteProgressLine(uint64_t writtenBytes, uint64_t totalBytes);

struct CdrecordOptions {
    bool scanBus = false;
    bool printCapabilities = false;
    bool mediumInfo = false;
    bool eject = false;
    bool dao = false;
    bool trackFromStdin = false;  // the track argument "-"
    std::string device;           // dev=
    int speed = 0;
    long long trackSectors = -1;  // -tsize=<n>s, -1 when not given
    std::vector<std::string> unknown;
};

// Reads the arguments (without the program name).
CdrecordOptions ParseCdrecordOptions(const std::vector<std::string>& arguments);

}  // namespace burnertools
