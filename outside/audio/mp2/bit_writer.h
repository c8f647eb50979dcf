// Writes fields most significant bit first into a fixed buffer.
#pragma once

#include <cstdint>
#include <cstring>

namespace audio::mp2 {

class BitWriter {
public:
    BitWriter(uint8_t* buffer, int bytes) : buf_(buffer), bytes_(bytes) { std::memset(buf_, 0, bytes); }

    void put(uint32_t value, int bits) {
        while (bits > 0) {
            const int byte = pos_ >> 3;
            const int free = 8 - (pos_ & 7);
            const int take = bits < free ? bits : free;
            const uint32_t part = (value >> (bits - take)) & ((1u << take) - 1);
            if (byte < bytes_) buf_[byte] |= static_cast<uint8_t>(part << (free - take));
            pos_ += take;
            bits -= take;
        }
    }
    int bitsWritten() const { return pos_; }

private:
    uint8_t* buf_;
    int bytes_;
    int pos_ = 0;
};

}  // namespace audio::mp2
