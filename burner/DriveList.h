// The CD/DVD drives that Windows shows, with the SCSI address of each.
#pragma once

#include <vector>

#include "burner/DriveLetterMatch.h"

namespace burner {

// Drives D to Z in letter order whose root is a CD/DVD drive and that answer
// IOCTL_SCSI_GET_ADDRESS; drives that cannot be opened or asked are left out.
std::vector<ScsiDrive> ListCdDrives();

}  // namespace burner
