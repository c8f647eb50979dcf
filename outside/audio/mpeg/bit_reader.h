// MSB-first bit reader over a bounded byte range. Reading past the end
// yields zero bits and sets overrun(), so damaged frames cannot read out of
// bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace audio {

class BitReader {
public:
    BitReader() = default;
    BitReader(const uint8_t* data, size_t bytes) { reset(data, bytes); }

    void reset(const uint8_t* data, size_t bytes) {
        data_ = data;
        bits_ = bytes * 8;
        pos_ = 0;
    }

    // Up to 32 bits.
    uint32_t read(int n) {
        uint32_t v = peek(n);
        pos_ += n;
        return v;
    }
    bool readBit() { return read(1) != 0; }

    // Up to 32 bits without consuming them.
    uint32_t peek(int n) const {
        if (n == 0) return 0;
        // Up to 25 bits lie within the 4 bytes from the current one: one
        // 32-bit load where those bytes are all inside the range (the 64-bit
        // window costs pairs of registers and a loop on 32-bit targets).
        const size_t byte = pos_ >> 3;
        if (n <= 25 && byte + 4 <= (bits_ >> 3)) {
            const uint32_t w = load32(data_ + byte) << (pos_ & 7);
            return w >> (32 - n);
        }
        uint64_t w = window64(pos_);
        return static_cast<uint32_t>(w >> (64 - n));
    }

    // The next bits at the top of a word: at least the top 25 are the
    // stream's (zeros past the end), without consuming them.
    uint32_t peekWindow() const {
        const size_t byte = pos_ >> 3;
        if (byte + 4 <= (bits_ >> 3)) return load32(data_ + byte) << (pos_ & 7);
        return static_cast<uint32_t>(window64(pos_) >> 32);
    }

    void skip(size_t n) { pos_ += n; }
    size_t position() const { return pos_; }
    void seek(size_t bitPos) { pos_ = bitPos; }
    size_t totalBits() const { return bits_; }
    bool overrun() const { return pos_ > bits_; }
    size_t remaining() const { return pos_ >= bits_ ? 0 : bits_ - pos_; }

private:
    static uint32_t load32(const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, sizeof(v));
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        return __builtin_bswap32(v);
#else
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
#endif
    }

    // 64 bits starting at bit position p, zeros past the end.
    uint64_t window64(size_t p) const {
        size_t byte = p >> 3;
        size_t bytes = bits_ >> 3;
        uint64_t w = 0;
        if (byte + 8 <= bytes) {
            for (int i = 0; i < 8; ++i) w = (w << 8) | data_[byte + i];
        } else {
            for (int i = 0; i < 8; ++i) {
                w <<= 8;
                if (byte + i < bytes) w |= data_[byte + i];
            }
        }
        int shift = static_cast<int>(p & 7);
        if (shift) {
            uint8_t next = byte + 8 < bytes ? data_[byte + 8] : 0;
            w = (w << shift) | (next >> (8 - shift));
        }
        return w;
    }

    const uint8_t* data_ = nullptr;
    size_t bits_ = 0;
    size_t pos_ = 0;
};

}  // namespace audio
