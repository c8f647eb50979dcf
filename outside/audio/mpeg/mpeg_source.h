// The MPEG audio reader as a PcmSource: tags skipped, the information frame
// read, the encoder's delay and padding removed, damaged frames silenced.
#pragma once

#include <memory>
#include <string>

#include "outside/audio/pcm_source.h"
#include "byte_reading.h"

namespace audio {

// Null when the bytes hold no MPEG audio stream; *error then says why.
std::unique_ptr<PcmSource> OpenMpegSource(std::unique_ptr<ByteSource> bytes, std::string* error);

}  // namespace audio
