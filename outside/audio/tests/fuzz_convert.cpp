// Any bytes through the whole path: open by content, resample, encode.
#include <cstddef>
#include <cstdint>

#include "byte_stream.h"
#include "pipeline.h"
#include "source_open.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto source = audio::OpenSource(std::make_unique<audio::MemorySource>(data, size), "wav", &error);
    if (!source) return 0;
    audio::CountingSink sink;
    audio::ConversionSettings settings;
    // The rate depends on the input's size alone, so a saved input repeats the same run.
    settings.bitrateKbps = size % 2 ? 128 : 224;
    const audio::ConversionResult r = audio::Convert(*source, sink, settings, nullptr, &error);
    // Output at 48 kHz consists of whole frames, of 384 bytes at 128 kbit/s and 672 at 224; a
    // remainder means a frame was cut short.
    if (r == audio::ConversionResult::Done && sink.count() % (3 * settings.bitrateKbps) != 0) __builtin_trap();
    return 0;
}
