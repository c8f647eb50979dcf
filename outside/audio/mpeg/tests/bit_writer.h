// Packs bit fields MSB first, for tests that build streams by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame_status.h"

class BitWriter {
public:
    void put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if ((count_ & 7) == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (count_ & 7));
            ++count_;
        }
    }
    size_t bits() const { return count_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t count_ = 0;
};

// The check word of a frame over header bytes 2..3 and protectedBits after
// the check word's place.
inline uint16_t CrcForTest(const uint8_t* frame, size_t protectedBits) {
    uint16_t crc = audio::Crc16Bits(frame + 2, 16, 0xFFFF);
    return audio::Crc16Bits(frame + 6, protectedBits, crc);
}
