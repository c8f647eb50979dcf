// WMA (and whatever else the system's decoders take) through the Media
// Foundation source reader, decoded to 16-bit PCM as a PcmSource.
#pragma once

#include <memory>
#include <string>

#include "outside/audio/pcm_source.h"

namespace transmute {

// Null with *error set when no decoder on the machine opens the file. The
// calling thread must stay the one that reads (COM is set up on it).
std::unique_ptr<audio::PcmSource> OpenMediaFoundationSource(const std::wstring& path, std::string* error);

}  // namespace transmute
