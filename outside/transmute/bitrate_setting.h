// The MP2 bit rate of the system settings: node "Encoder", key "MP2\bitrate",
// read through the settings component.
#pragma once

namespace transmute {

// The configured rate when the settings component exists and holds a rate a
// two-channel Layer II stream can use; otherwise the default, 192 kbit/s.
int ReadConfiguredBitrate();

// Whether a value from the settings is usable for the two-channel output.
bool IsUsableBitrate(int kbps);

}  // namespace transmute
