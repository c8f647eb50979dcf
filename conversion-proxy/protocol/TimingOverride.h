// Periods and bounds that tests may shorten. The product never sets these
// environment variables; each names one period, in milliseconds.
#pragma once

#include <cstdint>

namespace transmute {

// The host's heartbeat period.
inline constexpr char kHeartbeatOverride[] = "SONORVANE_TEST_TRANSMUTE_HEARTBEAT_MS";
// How long the proxy's Connect keeps trying to post the hand-shake.
inline constexpr char kConnectBoundOverride[] = "SONORVANE_TEST_TRANSMUTE_CONNECT_BOUND_MS";
// How long the proxy's last Release waits for the host to end before ending it.
inline constexpr char kReleaseBoundOverride[] = "SONORVANE_TEST_TRANSMUTE_RELEASE_BOUND_MS";
// How long the proxy waits for the host's answer to one request before ending it.
inline constexpr char kRequestBoundOverride[] = "SONORVANE_TEST_TRANSMUTE_REQUEST_BOUND_MS";

// The value of such a variable's text: a whole number from 1 to 3600000,
// else `fallback` (also for a missing text).
uint32_t ParseTimingMs(const char* text, uint32_t fallback);

// The variable's value in this process's environment as it is now (not the
// copy the C runtime took at start-up), parsed as above.
uint32_t TimingMs(const char* variable, uint32_t fallback);

}  // namespace transmute
