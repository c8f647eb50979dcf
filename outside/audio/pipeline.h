// The conversion of one source to a 48 kHz stereo MP2 stream, in bounded
// memory, with hooks for progress, pausing and stopping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "byte_stream.h"
#include "pcm_source.h"

namespace audio {

constexpr int kOutputRate = 48000;
constexpr int kDefaultBitrateKbps = 192;

struct ConversionSettings {
    int bitrateKbps = kDefaultBitrateKbps;
};

// Called between chunks of work on the converting thread.
class ConversionHooks {
public:
    virtual ~ConversionHooks() = default;
    // True to end the conversion now.
    virtual bool stopRequested() = 0;
    // Blocks while the conversion is paused; returns at once otherwise.
    virtual void waitWhilePaused() = 0;
    // Output frames written so far and the number expected (0 when unknown).
    virtual void progress(uint64_t done, uint64_t total) = 0;
};

enum class ConversionResult { Done, Stopped, SourceFailed, OutputFailed, BadSettings };

// Wraps a source in what the encoder needs: 48 kHz, two channels.
std::unique_ptr<PcmSource> PrepareForEncoder(std::unique_ptr<PcmSource> source);

// Converts `source` (any rate, one or two channels) into `sink`. The source
// and the hooks are used on the calling thread; the sink may be written by an
// encoding thread of the converter's own, which has ended when this returns.
ConversionResult Convert(PcmSource& source, ByteSink& sink, const ConversionSettings& settings,
                         ConversionHooks* hooks, std::string* error);

}  // namespace audio
