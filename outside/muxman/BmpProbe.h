// Recognising a BMP picture by its headers and reading its size. Portable.
#pragma once

#include <cstdint>
#include <string>

#include "outside/muxman/ByteSource.h"

namespace muxman {

struct BmpFacts {
    bool isBmp = false;
    std::string problem;
    int32_t width = 0;
    int32_t height = 0;  // rows, whichever way they are stored
    int bitsPerPixel = 0;
};

BmpFacts ProbeBmp(ByteSource& source);

}  // namespace muxman
