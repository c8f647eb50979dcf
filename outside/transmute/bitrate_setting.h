// The MP2 bit rate the conversion encodes at, from the system settings.
#pragma once

namespace transmute {

// The configured rate when the settings component exists and holds a rate a
// two-channel Layer II stream can use; otherwise the default, 192 kbit/s.
int ReadConfiguredBitrate();

}  // namespace transmute
