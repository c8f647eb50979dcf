#include "settings/Settings.h"

#include "framework/ModuleFolder.h"
#include "settings/BitrateRule.h"

namespace settings {

std::wstring DefaultBackgroundPicture() {
    return ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\DefBMP\\background.bmp";
}

int32_t SystemSettings::Bitrate() { return UsableBitrate(Int(keys::MP2_bitrate)); }

void AppSettings::WriteFirstRunValues() {
    SetInt(keys::BackGroundvalue, 1);
    SetBackgroundPicture(DefaultBackgroundPicture());
    SetOutputFolder(ModuleFolder());
    Save();
    // Disc output is saved on its own, after the rest.
    SetBurnToHardDisk(false);
    Save();
}

}  // namespace settings
