// Writes fields most significant bit first into a fixed buffer. Fields
// gather in a 64-bit word that goes out four bytes at a time; bits past the
// end of the buffer are dropped.
#pragma once

#include <cstdint>
#include <cstring>

namespace audio::mp2 {

class BitWriter {
public:
    BitWriter(uint8_t* buffer, int bytes) : buf_(buffer), bytes_(bytes) { std::memset(buf_, 0, bytes); }
    ~BitWriter() { flush(); }
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    // bits: 0..32; value must fit in them.
    void put(uint32_t value, int bits) {
        pending_ = (pending_ << bits) | value;
        count_ += bits;
        if (count_ >= 32) {
            count_ -= 32;
            store(static_cast<uint32_t>(pending_ >> count_), 4);
        }
    }
    int bitsWritten() const { return byte_ * 8 + count_; }
    // Writes the bits still held (padded with zeros to a whole byte).
    void flush() {
        if (count_ > 0) {
            const int bytes = (count_ + 7) / 8;
            store(static_cast<uint32_t>(pending_ << (8 * bytes - count_)), bytes);
            count_ = 0;
        }
    }

private:
    // The low `bytes` bytes of `word`, most significant first.
    void store(uint32_t word, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, ++byte_)
            if (byte_ < bytes_) buf_[byte_] = static_cast<uint8_t>(word >> (8 * i));
    }

    uint8_t* buf_;
    int bytes_;
    int byte_ = 0;       // next byte to store
    uint64_t pending_ = 0;
    int count_ = 0;      // bits of pending_ not yet stored, below 32 between calls
};

}  // namespace audio::mp2
