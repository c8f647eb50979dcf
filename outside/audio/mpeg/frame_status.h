// Outcome of decoding one frame, and the check word the layers share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace audio {

enum class FrameStatus {
    Ok,
    CrcMismatch,      // the check word disagrees: the frame's audio is silenced
    BadData,          // a field is out of range: the frame's audio is silenced
    MissingReservoir  // Layer III data starts in frames we never saw: silenced
};

// CRC-16 (polynomial 0x8005) over bitCount bits starting at data, MSB first.
inline uint16_t Crc16Bits(const uint8_t* data, size_t bitCount, uint16_t crc) {
    for (size_t i = 0; i < bitCount; ++i) {
        int bit = (data[i >> 3] >> (7 - (i & 7))) & 1;
        int top = (crc >> 15) & 1;
        crc = static_cast<uint16_t>(crc << 1);
        if (top ^ bit) crc ^= 0x8005;
    }
    return crc;
}

// The check over header bytes 2..3 and the protected bits that follow the
// check word (at frame + 6); true when it matches the stored word. A frame
// too short for its protected bits never matches.
inline bool FrameCrcMatches(const uint8_t* frame, size_t frameBytes, size_t protectedBits) {
    if (frameBytes < 6 || protectedBits > (frameBytes - 6) * 8) return false;
    uint16_t crc = Crc16Bits(frame + 2, 16, 0xFFFF);
    crc = Crc16Bits(frame + 6, protectedBits, crc);
    return crc == ((frame[4] << 8) | frame[5]);
}

}  // namespace audio
