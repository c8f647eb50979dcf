// Which form of a signal routine to run: the fastest this build has (the SSE2
// one where the build targets SSE2), or the portable scalar reference the
// tests compare it with.
#pragma once

namespace audio {

enum class Kernel { Fastest, Scalar };

}  // namespace audio
