// Small media files made in memory for the tests: MPEG audio streams of
// silent frames and BMP pictures.
#pragma once

#include <cstdint>
#include <string>

#include "authoring/BitmapFileLayout.h"

namespace synthetic {

// Four header bytes: MPEG-1 (version bits 3) layer II (layer bits 2) by default.
inline std::string FrameHeader(int versionBits, int layerBits, int bitrateIndex, int rateIndex, int padding = 0,
                               int mode = 0) {
    std::string h(4, '\0');
    h[0] = static_cast<char>(0xFF);
    h[1] = static_cast<char>(0xE0 | versionBits << 3 | layerBits << 1 | 1);
    h[2] = static_cast<char>(bitrateIndex << 4 | rateIndex << 2 | padding << 1);
    h[3] = static_cast<char>(mode << 6);
    return h;
}

// `frames` frames of MPEG-1 layer II at 48000 Hz (24 ms each), by default at
// 192 kbit/s (576 bytes a frame); 32 kbit/s (bit rate index 1) makes 96-byte frames.
inline std::string Mp2Stream(int frames, int bitrateIndex = 10) {
    const std::string header = FrameHeader(3, 2, bitrateIndex, 1);
    static const int kKbps[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    const size_t bytes = 144 * 1000 * static_cast<size_t>(kKbps[bitrateIndex]) / 48000;
    std::string stream;
    for (int i = 0; i < frames; ++i) stream += header + std::string(bytes - 4, '\0');
    return stream;
}

inline std::string Bmp(int32_t width, int32_t height) {
    const auto headers = bmp::Headers24(width, height);
    return std::string(headers.begin(), headers.end()) + std::string(bmp::ImageBytes24(width, height), '\x20');
}

}  // namespace synthetic
