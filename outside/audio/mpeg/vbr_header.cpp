#include "vbr_header.h"

#include <cstring>

namespace audio {

bool ReadVbrHeader(const FrameHeader& h, const uint8_t* frame, size_t bytes, VbrHeader* out) {
    *out = VbrHeader{};
    if (h.layer != 3) return false;
    // Writers put the tag right after the side information, most of them
    // without counting a check word; look in both places.
    auto tagAt = [&](size_t at) {
        return at + 8 <= bytes &&
               (std::memcmp(frame + at, "Xing", 4) == 0 || std::memcmp(frame + at, "Info", 4) == 0);
    };
    size_t xingAt = 4 + static_cast<size_t>(h.sideInfoBytes());
    if (!tagAt(xingAt) && h.crc) xingAt += 2;
    if (tagAt(xingAt)) {
        const uint8_t* p = frame + xingAt;
        const uint32_t flags = ReadBE32(p + 4);
        size_t at = 8;
        out->present = true;
        out->variable = frame[xingAt] == 'X';
        if (flags & 1) {
            if (at + 4 > bytes - xingAt) return true;
            out->frames = ReadBE32(p + at);
            at += 4;
        }
        if (flags & 2) {
            if (at + 4 > bytes - xingAt) return true;
            out->bytes = ReadBE32(p + at);
            at += 4;
        }
        if (flags & 4) at += 100;  // seek table
        if (flags & 8) at += 4;    // quality
        // The LAME extension: 9 bytes of encoder name, then fixed fields;
        // delay and padding are 12 bits each at byte 21 of it.
        if (at + 24 <= bytes - xingAt) {
            const uint8_t* lame = p + at;
            if (std::memcmp(lame, "LAME", 4) == 0 || std::memcmp(lame, "Lavf", 4) == 0 ||
                std::memcmp(lame, "Lavc", 4) == 0) {
                const uint32_t v = (uint32_t(lame[21]) << 16) | (uint32_t(lame[22]) << 8) | lame[23];
                out->hasGapless = true;
                out->encoderDelay = static_cast<int>(v >> 12);
                out->encoderPadding = static_cast<int>(v & 0xFFF);
            }
        }
        return true;
    }
    const size_t vbriAt = 4 + 32;
    if (vbriAt + 18 <= bytes && std::memcmp(frame + vbriAt, "VBRI", 4) == 0) {
        const uint8_t* p = frame + vbriAt;
        out->present = true;
        out->vbri = true;
        out->variable = true;
        out->bytes = ReadBE32(p + 10);
        out->frames = ReadBE32(p + 14);
        return true;
    }
    return false;
}

}  // namespace audio
