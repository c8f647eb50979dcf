// The settings the settings dialog edits: read into one plain record, and
// written back in the steps and the order its OK takes. The dialog's form
// only moves values between this and its controls.
#pragma once

#include "ui/OutputFolderCheck.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// The processor flags in check-box order: several cores, MMX, SSE, SSE2.
using ProcessorFlags = std::array<bool, 4>;

// Everything the dialog shows from both settings files.
struct OptionValues {
    int32_t language = 0;         // languages_set
    std::wstring bitrate;         // "MP2\bitrate" as stored text
    ProcessorFlags processors{};  // nonzero flags
    std::wstring discTitle;       // Disk_Title
    int32_t tvStandard = 0;       // NTSC_PAL as stored
    bool burnToHardDisk = false;  // BurnToHD
    std::wstring outputFolder;    // Out_pth_HD
    std::wstring background;      // DVDBackGround
    std::wstring device;          // DVD_Device
    int32_t speed = 0;            // speed
};

// Reads both files; changes nothing.
OptionValues ReadOptionValues();

// A file (not a folder) at `path`.
bool IsExistingFile(const std::wstring& path);

// When DVDBackGround names no existing file: BackGroundvalue 0, saved, so
// that the next start writes the first-run values again. True when it did.
bool MarkMissingBackground();

// OK, the system file: the bit rate (none chosen: unchanged), saved.
void StoreBitrate(std::optional<int32_t> kbps);
// OK, the system file: the four processor flags, saved.
void StoreProcessorFlags(const ProcessorFlags& flags);

// OK, the application file: what the disc pages chose.
struct DiscChoices {
    std::wstring discTitle;
    bool ntsc = false;
    std::optional<std::wstring> device;  // none chosen: unchanged
    std::optional<int32_t> speed;        // none chosen: unchanged
    std::wstring backgroundEntry;        // entry 0 of the background list
    bool burnToHardDisk = false;
    std::wstring outputFolder;           // read only when burnToHardDisk
};

// Sets the choices on one instance of the application file in OK's order;
// with hard-disk output the folder must pass CheckOutputFolder with
// `neededBytes`, or nothing of this is saved and the check is answered.
// Accepted is answered when everything was saved.
FolderCheck StoreDiscChoices(const DiscChoices& choices, int64_t neededBytes);

}  // namespace ui
