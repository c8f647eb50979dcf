// RIFF WAVE reader: integer PCM of 8 to 32 bits, 32- and 64-bit float, the
// extensible format; more than two channels are mixed down to stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "byte_stream.h"
#include "pcm_source.h"

namespace audio {

// True when the first bytes of a stream are those of a WAVE file.
bool LooksLikeWav(const uint8_t* head, size_t size);

// nullptr with *error set when the stream is not a WAVE file this reader can play.
std::unique_ptr<PcmSource> OpenWav(std::unique_ptr<ByteSource> bytes, std::string* error);

// Sample rates any reader of this library accepts.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 768000;

}  // namespace audio
