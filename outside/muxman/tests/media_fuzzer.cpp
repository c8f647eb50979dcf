// Any bytes as an audio file or a picture: the probes answer without a fault,
// and what they call MPEG audio is made of frames that lie inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "outside/muxman/BmpProbe.h"
#include "outside/muxman/MpegAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    muxman::MemorySource source(std::string(reinterpret_cast<const char*>(data), size));
    const muxman::MpegAudioInfo audio = muxman::ScanMpegAudio(source);
    if (audio.isMpegAudio && (audio.frames == 0 || audio.frames * 21 > size)) std::abort();  // 21: the shortest frame
    muxman::ProbeBmp(source);
    return 0;
}
