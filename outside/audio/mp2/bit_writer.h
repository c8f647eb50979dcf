// Writes fields most significant bit first into a fixed buffer. The fields
// gather at the top of a 64-bit word whose upper four bytes are stored after
// every field, whole or not, so that no field needs a branch; bits past the
// end of the buffer are dropped.
#pragma once

#include <cstdint>
#include <cstring>

namespace audio::mp2 {

class BitWriter {
public:
    // The buffer must hold `bytes` + kSlack bytes: a store may reach past the
    // end, into bytes that are never kept.
    static constexpr int kSlack = 4;
    BitWriter(uint8_t* buffer, int bytes) : buf_(buffer), bytes_(bytes) { std::memset(buf_, 0, bytes + kSlack); }

    // bits: 1..32; value must fit in them.
    void put(uint32_t value, int bits) {
        pending_ |= static_cast<uint64_t>(value) << (64 - count_ - bits);  // count_ + bits <= 39
        count_ += bits;
        if (byte_ <= bytes_) StoreBigEndian(buf_ + byte_, static_cast<uint32_t>(pending_ >> 32));
        const int whole = count_ >> 3;
        byte_ += whole;
        pending_ <<= 8 * whole;
        count_ &= 7;
    }
    int bitsWritten() const { return byte_ * 8 + count_; }

private:
    static void StoreBigEndian(uint8_t* p, uint32_t word) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        word = __builtin_bswap32(word);
        std::memcpy(p, &word, sizeof word);
#else
        p[0] = static_cast<uint8_t>(word >> 24);
        p[1] = static_cast<uint8_t>(word >> 16);
        p[2] = static_cast<uint8_t>(word >> 8);
        p[3] = static_cast<uint8_t>(word);
#endif
    }

    uint8_t* buf_;
    int bytes_;
    int byte_ = 0;          // where the bits not yet whole bytes go
    uint64_t pending_ = 0;  // those bits, from the top
    int count_ = 0;         // how many, below 8 between calls
};

}  // namespace audio::mp2
