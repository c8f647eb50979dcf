// Layer III Huffman decoding: the code books and table-driven lookup.
#pragma once

#include <cstdint>
#include <vector>

#include "bit_reader.h"

namespace audio {
namespace l3 {

struct CodeBook {
    int size;               // values per axis (x and y run 0..size-1); 0 = unused
    const uint16_t* codes;  // code word of entry i, right-aligned
    const uint8_t* lengths; // its length in bits
};

// Books 0..15 by number (16 = the book of tables 16..23, 17 = of 24..31,
// 18 = quadruple table A, 19 = quadruple table B).
constexpr int kCodeBookCount = 20;
constexpr int kBook16 = 16;
constexpr int kBook24 = 17;
constexpr int kQuadA = 18;
constexpr int kQuadB = 19;
extern const CodeBook kCodeBooks[kCodeBookCount];

// Multi-level lookup tables built once from the code books.
class HuffmanDecoder {
public:
    static const HuffmanDecoder& Instance();

    // Decodes one symbol of book b (index into kCodeBooks). Returns
    // x << 4 | y for the pair books (no division by the book's size in the
    // decoding loop), the quadruple bits for the quadruple books; -1 when
    // the bits match no code (cannot happen with complete books, but data
    // may be bad).
    int decode(int book, BitReader& br) const {
        const Root& r = roots_[book];
        int bits = r.bits;
        uint32_t e = pool_[r.offset + br.peek(bits)];
        while (!(e & kLeaf)) {
            if (e == 0) { br.skip(1); return -1; }
            br.skip(bits);
            bits = (e >> 24) & 31;
            e = pool_[(e & 0xFFFFFF) + br.peek(bits)];
        }
        br.skip((e >> 24) & 31);
        return static_cast<int>(e & 0xFFFF);
    }

    // The same for a code at the top of `window` (left-aligned bits, 25 of
    // them at least valid: enough for the longest code and both sign bits);
    // adds the code's length to *used instead of consuming bits.
    int decodeWindow(int book, uint32_t window, int* used) const {
        const Root& r = roots_[book];
        int bits = r.bits;
        int at = 0;
        uint32_t e = pool_[r.offset + (window >> (32 - bits))];
        while (!(e & kLeaf)) {
            if (e == 0) { *used += at + 1; return -1; }
            at += bits;
            bits = (e >> 24) & 31;
            e = pool_[(e & 0xFFFFFF) + ((window << at) >> (32 - bits))];
        }
        *used += at + ((e >> 24) & 31);
        return static_cast<int>(e & 0xFFFF);
    }

    // The longest code of any pair book, in bits.
    static constexpr int kMaxPairCodeBits = 19;

private:
    HuffmanDecoder();
    static constexpr uint32_t kLeaf = 0x80000000u;
    struct Root { uint32_t offset = 0; int bits = 1; };
    struct Code { uint32_t code; int len; int value; };
    uint32_t build(const std::vector<Code>& codes, int bits);

    Root roots_[kCodeBookCount];
    std::vector<uint32_t> pool_;
};

// Book used by a table_select value 0..31, and its escape bit count.
struct TableChoice { int book; int linbits; };
TableChoice ChooseTable(int tableSelect);

}  // namespace l3
}  // namespace audio
