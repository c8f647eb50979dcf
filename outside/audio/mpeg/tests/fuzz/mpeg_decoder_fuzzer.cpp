// Feeds arbitrary bytes to the MPEG audio source and the probe.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_reading.h"
#include "mpeg_probe.h"
#include "mpeg_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    audio::MemorySource probeBytes(data, size);
    audio::MpegProbeResult probe;
    // The result is ignored: a rejected input is fine, and only a crash or sanitizer report
    // counts.
    audio::ProbeMpegAudio(probeBytes, &probe);

    std::string error;
    auto src = audio::OpenMpegSource(std::make_unique<audio::MemorySource>(data, size), &error);
    if (!src) return 0;
    const int channels = src->format().channels;
    // The buffer below holds 1000 frames of two channels, so a larger count would overrun it.
    if (channels < 1 || channels > 2) __builtin_trap();
    std::vector<float> buf(1000 * 2);
    // The cap bounds one input at 100 million frames if the source never ends.
    for (int i = 0; i < 100000; ++i) {
        const long n = src->read(buf.data(), 1000);
        if (n <= 0) break;
        for (long k = 0; k < n * channels; ++k)
            if (!(buf[k] >= -1.0f && buf[k] <= 1.0f)) __builtin_trap();  // also catches NaN
    }
    return 0;
}
