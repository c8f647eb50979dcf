// Any log, fed whole or in pieces whose sizes the input chooses, gives the
// same scene, and the progress stays within 0 to 10000.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "authoring/SceneLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t piece = data[0] % 16 + 1;
    const uint32_t tracks = data[1];
    const char* log = reinterpret_cast<const char*>(data + 2);
    const size_t length = size - 2;

    const int32_t whole = scenelog::LastSceneInLog(std::string_view(log, length));
    scenelog::SceneLogScanner scanner;
    for (size_t at = 0; at < length; at += piece) scanner.Feed(log + at, length - at < piece ? length - at : piece);
    if (scanner.Finish() != whole) std::abort();

    const int32_t progress = scenelog::ProgressOfScene(whole, tracks);
    if (progress < 0 || progress > 10000) std::abort();
    return 0;
}
