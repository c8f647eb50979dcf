// Typed access to the settings the application keeps, one class per file.
// Each instance is one settings component instance for one handler; what one
// instance saved is seen by every later one.
#pragma once

#include "settings/SettingsStore.h"

#include <string>

namespace settings {

// sys\option.xml: the language, the processor flags and the encoder's bit rate.
class SystemSettings : public SettingsStore {
public:
    explicit SystemSettings(IfMissing ifMissing = IfMissing::Throw)
        : SettingsStore(SettingsFile::System, ifMissing) {}

    // 0 English, 1 Chinese; any other stored value is answered as it is.
    int32_t LanguageChoice() { return Int(keys::languages_set); }
    void SetLanguageChoice(int32_t value) { SetInt(keys::languages_set, value); }

    // The MP2 rate the conversion encodes at, in kbit/s: the stored rate when
    // the encoder can use it, else the default (BitrateRule.h).
    int32_t Bitrate();
    // The stored rate as text, as the settings dialog finds its list entry.
    std::wstring StoredBitrateText() { return Text(keys::MP2_bitrate); }
    void SetBitrate(int32_t kbps) { SetInt(keys::MP2_bitrate, kbps); }
};

// sys\soft\Sonorbay\optionmp3.xml: every other setting.
class AppSettings : public SettingsStore {
public:
    explicit AppSettings(IfMissing ifMissing = IfMissing::Throw)
        : SettingsStore(SettingsFile::Application, ifMissing) {}

    // The first-run marker: a fresh installation (or a background picture that
    // went missing) asks the next start to write the first-run values.
    bool FirstRunPending() { return Number(keys::BackGroundvalue) == 0; }
    // The first-run values, saved as they are written: the marker, the default
    // background picture, the module folder as hard-disk output folder, and
    // disc output. Nothing else has a first-run value.
    void WriteFirstRunValues();

    // The menu background picture (a BMP path).
    std::wstring BackgroundPicture() { return Text(keys::DVDBackGround); }
    void SetBackgroundPicture(const std::wstring& path) { SetText(keys::DVDBackGround, path); }
    // The folder that receives the result when the output goes to the hard disk.
    std::wstring OutputFolder() { return Text(keys::Out_pth_HD); }
    void SetOutputFolder(const std::wstring& folder) { SetText(keys::Out_pth_HD, folder); }
    // Every job writes its result to the hard disk.
    bool BurnToHardDisk() { return Number(keys::BurnToHD) != 0; }
    void SetBurnToHardDisk(bool on) { SetInt(keys::BurnToHD, on ? 1 : 0); }
    // A finished job shuts the computer down.
    bool AutoShutdownOn() { return Number(keys::AutoShutdown) != 0; }
    // The same as the menu item reads it: a number (preset 0), never an error.
    int32_t AutoShutdownValue() { return Int(keys::AutoShutdown); }
    void SetAutoShutdown(bool on) { SetInt(keys::AutoShutdown, on ? 1 : 0); }
    // The disc's volume label.
    std::wstring DiscTitle() { return Text(keys::Disk_Title); }
    void SetDiscTitle(const std::wstring& title) { SetText(keys::Disk_Title, title); }
    // kNtsc or kPal as stored; 0 when absent.
    int32_t TvStandard() { return Int(keys::NTSC_PAL); }
    void SetTvStandard(int32_t standard) { SetInt(keys::NTSC_PAL, standard); }
    // The preferred recorder's name as the burning component reports it, or kNoFoundDevice.
    std::wstring PreferredRecorder() { return Text(keys::DVD_Device); }
    void SetPreferredRecorder(const std::wstring& name) { SetText(keys::DVD_Device, name); }
    // The write speed factor; 0 leaves it to the recorder.
    int32_t WriteSpeed() { return Int(keys::speed); }
    void SetWriteSpeed(int32_t factor) { SetInt(keys::speed, factor); }
    // The last job's work folder, without a trailing backslash.
    std::wstring WorkFolder() { return Text(keys::Out_pth); }
    void SetWorkFolder(const std::wstring& folder) { SetText(keys::Out_pth, folder); }
    // Files that cannot be read are skipped without the invalid-file window;
    // a choice for one run, kept as the text "0" or "1".
    bool SkipInvalidFiles() { return Int(keys::CheckNext) != 0; }
    void SetSkipInvalidFiles(bool skip) { SetText(keys::CheckNext, skip ? L"1" : L"0"); }

    // Texts of the installation, read but never written.
    std::wstring SoftwareName() { return Text(keys::SoftwareName); }
    std::wstring StatusText() { return Text(keys::Status); }
    std::wstring Version() { return Text(keys::version); }
    std::wstring AboutImagePath() { return Text(keys::AboutImagePath); }
    std::wstring WebAddress() { return Text(keys::Web); }
    std::wstring HelpAddress() { return Text(keys::WebHelp); }
    std::wstring MailAddress() { return Text(keys::EMail); }
};

// The menu background picture that the first run chooses.
std::wstring DefaultBackgroundPicture();

}  // namespace settings
