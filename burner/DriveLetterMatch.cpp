#include "burner/DriveLetterMatch.h"

#include <string>

namespace burner {

namespace {

std::u16string AddressText(const ScsiDrive& drive) {
    const std::string text = std::to_string(drive.port) + "," + std::to_string(drive.target) + "," + std::to_string(drive.lun);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

void AssignDriveLetters(std::vector<DeviceInfo>& devices, const std::vector<ScsiDrive>& drives) {
    for (DeviceInfo& device : devices) {
        device.driveLetter = 0;
        const std::u16string address = FieldText(device.address);
        for (const ScsiDrive& drive : drives) {
            if (AddressText(drive) == address) {
                device.driveLetter = static_cast<Utf16Unit>(drive.letter);
                break;
            }
        }
    }
}

}  // namespace burner
