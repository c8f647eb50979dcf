// Which stored MP2 bit rates the conversion uses, and what it uses instead.
// The capacity ruler, the size estimate and the converter all read the rate
// through this rule, so that they agree on it. Portable.
#pragma once

namespace settings {

// The rate used when the stored one is absent or unusable, in kbit/s.
constexpr int kDefaultBitrateKbps = 192;

// A rate the two-channel Layer II output can be encoded at.
bool IsUsableBitrate(int kbps);

// The stored rate when it is usable, else the default.
int UsableBitrate(int storedKbps);

}  // namespace settings
