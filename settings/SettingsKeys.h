// Every key of the two settings files, named once: the file that holds it,
// the node it lives in and its name in the document. The system settings
// file is what a new settings instance works on; the application settings
// file is loaded by path first.
#pragma once

namespace settings {

enum class SettingsFile { System, Application };

struct Key {
    SettingsFile file;
    const wchar_t* node;  // the child node the key lives in; null for the root
    const wchar_t* name;
};

namespace keys {

// sys\option.xml
inline constexpr Key languages_set{SettingsFile::System, nullptr, L"languages_set"};
inline constexpr Key enabled_mul_cpu{SettingsFile::System, nullptr, L"enabled_mul_cpu"};
inline constexpr Key enabled_cpu_mmx{SettingsFile::System, nullptr, L"enabled_cpu_mmx"};
inline constexpr Key enabled_cpu_sse{SettingsFile::System, nullptr, L"enabled_cpu_sse"};
inline constexpr Key enabled_cpu_sse2{SettingsFile::System, nullptr, L"enabled_cpu_sse2"};
// The backslash is part of the key: the component maps it onto nested elements.
inline constexpr Key MP2_bitrate{SettingsFile::System, L"Encoder", L"MP2\\bitrate"};

// sys\soft\Sonorbay\optionmp3.xml
inline constexpr Key BackGroundvalue{SettingsFile::Application, nullptr, L"BackGroundvalue"};
inline constexpr Key DVDBackGround{SettingsFile::Application, nullptr, L"DVDBackGround"};
inline constexpr Key Out_pth_HD{SettingsFile::Application, nullptr, L"Out_pth_HD"};
inline constexpr Key BurnToHD{SettingsFile::Application, nullptr, L"BurnToHD"};
inline constexpr Key AutoShutdown{SettingsFile::Application, nullptr, L"AutoShutdown"};
inline constexpr Key Disk_Title{SettingsFile::Application, nullptr, L"Disk_Title"};
inline constexpr Key NTSC_PAL{SettingsFile::Application, nullptr, L"NTSC_PAL"};
inline constexpr Key DVD_Device{SettingsFile::Application, nullptr, L"DVD_Device"};
inline constexpr Key speed{SettingsFile::Application, nullptr, L"speed"};
inline constexpr Key Out_pth{SettingsFile::Application, nullptr, L"Out_pth"};
inline constexpr Key CheckNext{SettingsFile::Application, nullptr, L"CheckNext"};
inline constexpr Key SoftwareName{SettingsFile::Application, nullptr, L"SoftwareName"};
inline constexpr Key Status{SettingsFile::Application, nullptr, L"Status"};
inline constexpr Key version{SettingsFile::Application, nullptr, L"version"};
inline constexpr Key AboutImagePath{SettingsFile::Application, nullptr, L"AboutImagePath"};
inline constexpr Key Web{SettingsFile::Application, nullptr, L"Web"};
inline constexpr Key WebHelp{SettingsFile::Application, nullptr, L"WebHelp"};
inline constexpr Key EMail{SettingsFile::Application, nullptr, L"EMail"};

}  // namespace keys

// What DVD_Device holds after a start-up scan that found no drive, and when
// the settings dialog had no recorder to offer.
inline constexpr const wchar_t* kNoFoundDevice = L"NoFoundDevice";
inline constexpr const wchar_t* kNoUseableDevice = L"no useable device";

// The television standards of NTSC_PAL.
inline constexpr int kNtsc = 1;
inline constexpr int kPal = 2;

}  // namespace settings
