/*
 * Flattens each code book into lookup tables held in one shared pool, so a decoder can resolve
 * several bits per step instead of walking a tree. The constructor runs once, through Instance(),
 * and build() calls itself for codes longer than the current index width. After that the pool is
 * only read, by decode() and decodeWindow(). ChooseTable() maps a table number to a book and its
 * escape bit count.
 */
#include "layer3_huffman.h"

#include <algorithm>
#include <map>

namespace audio {
namespace l3 {

namespace {
constexpr int kFirstLevelBits = 8;
constexpr int kSubLevelBits = 6;
}  // namespace

const HuffmanDecoder& HuffmanDecoder::Instance() {
    static const HuffmanDecoder d;
    return d;
}

HuffmanDecoder::HuffmanDecoder() {
    pool_.push_back(0);  // offset 0 is never a valid sub-table
    for (int b = 0; b < kCodeBookCount; ++b) {
        const CodeBook& book = kCodeBooks[b];
        if (book.size == 0) continue;
        int entries = (b == kQuadA || b == kQuadB) ? 16 : book.size * book.size;
        std::vector<Code> codes;
        int maxLen = 0;
        const bool quad = b == kQuadA || b == kQuadB;
        for (int i = 0; i < entries; ++i) {
            // Pair entries are stored row by row: with size 16, entry 35 is x = 2, y = 3 and
            // becomes 0x23.
            const int value = quad ? i : (i / book.size) << 4 | (i % book.size);
            codes.push_back({book.codes[i], book.lengths[i], value});
            maxLen = std::max(maxLen, static_cast<int>(book.lengths[i]));
        }
        int bits = std::min(maxLen, kFirstLevelBits);
        roots_[b].bits = bits;
        roots_[b].offset = build(codes, bits);
    }
}

// Lays out a table indexed by the next `bits` bits; longer codes go to
// sub-tables grouped by their first `bits` bits.
uint32_t HuffmanDecoder::build(const std::vector<Code>& codes, int bits) {
    uint32_t base = static_cast<uint32_t>(pool_.size());
    pool_.resize(pool_.size() + (size_t(1) << bits), 0);
    std::map<uint32_t, std::vector<Code>> longer;
    for (const Code& c : codes) {
        if (c.len <= bits) {
            // A short code fills every slot that starts with it: code 101 in an 8-bit table takes
            // slots 160 to 191.
            uint32_t first = c.code << (bits - c.len);
            uint32_t count = 1u << (bits - c.len);
            for (uint32_t k = 0; k < count; ++k)
                pool_[base + first + k] = kLeaf | (uint32_t(c.len) << 24) | uint32_t(c.value);
        } else {
            int rest = c.len - bits;
            longer[c.code >> rest].push_back({c.code & ((1u << rest) - 1), rest, c.value});
        }
    }
    for (auto& group : longer) {
        int maxLen = 0;
        for (const Code& c : group.second) maxLen = std::max(maxLen, c.len);
        int subBits = std::min(maxLen, kSubLevelBits);
        // The recursion can reallocate pool_, so tables are addressed by offset, never by a kept
        // pointer.
        uint32_t sub = build(group.second, subBits);
        pool_[base + group.first] = (uint32_t(subBits) << 24) | sub;
    }
    return base;
}

// Tables 16 to 23 share one book and 24 to 31 another, differing only in escape bits: 20 gives
// kBook16 with 6.
TableChoice ChooseTable(int t) {
    static const int kLinbits16[8] = {1, 2, 3, 4, 6, 8, 10, 13};
    static const int kLinbits24[8] = {4, 5, 6, 7, 8, 9, 11, 13};
    if (t < 16) return {t, 0};
    if (t < 24) return {kBook16, kLinbits16[t - 16]};
    return {kBook24, kLinbits24[t - 24]};
}

}  // namespace l3
}  // namespace audio
