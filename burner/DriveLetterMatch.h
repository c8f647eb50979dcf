// Pairs the recorders of a bus scan with the CD/DVD drive letters that
// Windows reports for the same SCSI address. Portable: the drive list is
// gathered elsewhere.
#pragma once

#include <vector>

#include "interfaces/DiscRecords.h"

namespace burner {

// One CD/DVD drive as IOCTL_SCSI_GET_ADDRESS describes it (the path id is
// not part of what cdrecord prints, so it is not kept).
struct ScsiDrive {
    int port = 0;
    int target = 0;
    int lun = 0;
    char16_t letter = 0;
};

// Sets each record's driveLetter to the letter of the first drive whose
// "%d,%d,%d" of port, target and lun equals the record's address; records
// without a match keep 0.
void AssignDriveLetters(std::vector<DeviceInfo>& devices, const std::vector<ScsiDrive>& drives);

}  // namespace burner
