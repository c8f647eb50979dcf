// Any bytes: the WAVE reader opens them or says why not, and reads to the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_stream.h"
#include "wav/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto source = audio::OpenWav(std::make_unique<audio::MemorySource>(data, size), &error);
    if (!source) return 0;
    const audio::PcmFormat f = source->format();
    if (f.channels < 1 || f.channels > 2 || f.sampleRate < audio::kMinSampleRate) __builtin_trap();
    std::vector<float> buf(1024 * 2);
    uint64_t frames = 0;
    for (long got; (got = source->read(buf.data(), 1024)) > 0;) {
        for (long i = 0; i < got * f.channels; ++i)
            if (!(buf[i] >= -1.0f && buf[i] <= 1.0f)) __builtin_trap();
        frames += static_cast<uint64_t>(got);
    }
    if (frames > size) __builtin_trap();  // never more frames than bytes
    return 0;
}
