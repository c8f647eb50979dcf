// The recorders that our cdrecord stand-in plays, read from a small text file:
//
//     # one section per device on the bus
//     [device 1,0,0]
//     vendor = PLEXTOR
//     product = DVDR   PX-760A
//     revision = 1.07
//     type = Removable CD-ROM          (or Disk, Processor, ...)
//     cd-speed = 40                    write speed factors
//     dvd-speed = 8
//     profiles = DVD+R, DVD-R sequential recording, DVD-ROM, CD-R, CD-ROM
//     current = DVD+R                  the inserted medium's profile, or none
//     disk-status = empty              as -minfo prints it
//     lead-out = 359846                ATIP start of lead out, CD media only
//     write = ok                       or: fail
//     fail-text = Cannot open new session.
//     write-delay-ms = 0               pause per 64 KiB of image read
//     save-image = C:\some\file.iso    keeps what was written
//
//     [general]
//     log = C:\some\cdrecord.log       every invocation appends its arguments
//     start-delay-ms = 0               pause before anything is done
//
// Unknown keys and malformed lines are ignored; the parser never fails.
// Portable: no Windows headers.
#pragma once

#include <string>
#include <vector>

namespace burnertools {

struct ScenarioDevice {
    int bus = 0, target = 0, lun = 0;
    std::string vendor, product, revision;
    std::string type = "Removable CD-ROM";
    int cdSpeed = 0, dvdSpeed = 0;
    std::vector<std::string> profiles;
    std::string current = "none";
    std::string diskStatus = "empty";
    long leadOut = 0;
    bool writeFails = false;
    std::string failText = "Cannot open new session.";
    int writeDelayMs = 0;
    std::string saveImage;

    std::string Address() const;
    bool IsRecorder() const { return type == "Removable CD-ROM"; }
};

struct RecorderScenario {
    std::vector<ScenarioDevice> devices;
    std::string log;
    int startDelayMs = 0;

    // The device at "bus,target,lun", or null.
    const ScenarioDevice* Find(const std::string& address) const;
};

RecorderScenario ParseRecorderScenario(const std::string& text);

}  // namespace burnertools
