/*
 * Keeps a stored rate only if the MP2 encoder allows it for two channels.
 */
#include "settings/BitrateRule.h"

#include "mp2/mp2_encoder.h"

namespace settings {

bool IsUsableBitrate(int kbps) { return audio::mp2::BitrateAllowsChannels(kbps, 2); }

int UsableBitrate(int storedKbps) { return IsUsableBitrate(storedKbps) ? storedKbps : kDefaultBitrateKbps; }

}  // namespace settings
