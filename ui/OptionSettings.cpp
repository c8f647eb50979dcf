#include "ui/OptionSettings.h"

#include "forms/Text.h"
#include "settings/Settings.h"
#include "ui/OptionChoices.h"

#include <windows.h>

namespace ui {

namespace keys = settings::keys;

namespace {

// In check-box order.
const std::array<settings::Key, 4> kProcessorKeys = {keys::enabled_mul_cpu, keys::enabled_cpu_mmx,
                                                     keys::enabled_cpu_sse, keys::enabled_cpu_sse2};

}  // namespace

bool IsExistingFile(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

OptionValues ReadOptionValues() {
    OptionValues v;
    {
        settings::SystemSettings system;
        v.language = system.LanguageChoice();
        v.bitrate = system.StoredBitrateText();
        for (size_t i = 0; i < kProcessorKeys.size(); ++i) v.processors[i] = system.Int(kProcessorKeys[i]) != 0;
    }
    settings::AppSettings app;
    v.discTitle = app.DiscTitle();
    v.tvStandard = app.TvStandard();
    v.burnToHardDisk = app.Int(keys::BurnToHD) != 0;
    v.outputFolder = app.OutputFolder();
    v.background = app.BackgroundPicture();
    v.device = app.PreferredRecorder();
    v.speed = app.WriteSpeed();
    return v;
}

bool MarkMissingBackground() {
    settings::AppSettings app;
    if (IsExistingFile(app.BackgroundPicture())) return false;
    app.SetInt(keys::BackGroundvalue, 0);
    app.Save();
    return true;
}

void StoreBitrate(std::optional<int32_t> kbps) {
    settings::SystemSettings system;
    if (kbps) system.SetBitrate(*kbps);
    system.Save();
}

void StoreProcessorFlags(const ProcessorFlags& flags) {
    settings::SystemSettings system;
    for (size_t i = 0; i < flags.size(); ++i) system.SetInt(kProcessorKeys[i], flags[i] ? 1 : 0);
    system.Save();
}

FolderCheck StoreDiscChoices(const DiscChoices& c, int64_t neededBytes) {
    settings::AppSettings app;
    app.SetDiscTitle(forms::ToWide(VolumeLabel(forms::ToU16(c.discTitle))));
    app.SetTvStandard(c.ntsc ? settings::kNtsc : settings::kPal);
    if (c.device) app.SetPreferredRecorder(*c.device);
    if (c.speed) app.SetWriteSpeed(*c.speed);
    switch (ChooseBackgroundStep(forms::ToU16(c.backgroundEntry), IsExistingFile(c.backgroundEntry))) {
    case BackgroundStep::Keep:
        break;
    case BackgroundStep::Store:
        app.SetBackgroundPicture(c.backgroundEntry);
        break;
    case BackgroundStep::UseDefault:
        app.SetInt(keys::BackGroundvalue, 1);
        app.SetBackgroundPicture(settings::DefaultBackgroundPicture());
        break;
    }
    if (c.burnToHardDisk) {
        // A refused folder leaves this instance unsaved: none of the above is stored.
        const FolderCheck check = CheckOutputFolder(c.outputFolder, neededBytes);
        if (check != FolderCheck::Accepted) return check;
        app.SetOutputFolder(c.outputFolder);
        app.SetBurnToHardDisk(true);
    } else {
        app.SetBurnToHardDisk(false);
    }
    app.Save();
    return FolderCheck::Accepted;
}

}  // namespace ui
