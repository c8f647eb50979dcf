// Opens the source file of a task for conversion: MPEG audio through our
// decoder, WMA through the system's Media Foundation decoders, everything
// else through the audio library's readers.
#pragma once

#include <memory>
#include <string>

#include "outside/audio/pcm_source.h"
#include "win_file_stream.h"

namespace transmute {

// Null with *error set when the file cannot be decoded. The returned source
// keeps `file` alive (the conversion reports progress from its position).
std::unique_ptr<audio::PcmSource> OpenTaskSource(std::unique_ptr<WinFileSource> file, const std::wstring& path,
                                                 const std::string& extension, std::string* error);

}  // namespace transmute
