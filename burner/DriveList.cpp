#include "burner/DriveList.h"

#include <windows.h>
#include <winioctl.h>
#include <ntddscsi.h>

#include "win/Handle.h"

namespace burner {

namespace {

win::Handle OpenDevice(wchar_t letter) {
    const wchar_t device[] = {L'\\', L'\\', L'.', L'\\', letter, L':', L'\0'};
    win::Handle handle(::CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    if (!handle) handle.Reset(::CreateFileW(device, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    return handle;
}

}  // namespace

std::vector<ScsiDrive> ListCdDrives() {
    std::vector<ScsiDrive> drives;
    for (wchar_t letter = L'D'; letter <= L'Z'; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        if (::GetDriveTypeW(root) != DRIVE_CDROM) continue;
        const win::Handle device = OpenDevice(letter);
        if (!device) continue;
        SCSI_ADDRESS address{};
        address.Length = sizeof address;
        DWORD returned = 0;
        if (!::DeviceIoControl(device.Get(), IOCTL_SCSI_GET_ADDRESS, nullptr, 0, &address, sizeof address, &returned, nullptr))
            continue;
        ScsiDrive drive;
        drive.port = address.PortNumber;
        drive.target = address.TargetId;
        drive.lun = address.Lun;
        drive.letter = static_cast<char16_t>(letter);
        drives.push_back(drive);
    }
    return drives;
}

}  // namespace burner
