/*
 * Finds where the audio lies between the tags of a file and collects a title and an artist on the
 * way. ScanTags first peels trailing tags off the end, moving audioEnd down each time, and then
 * steps over ID3v2 tags at the front, with audioEnd as their limit. The tag readers return the
 * length of the tag they recognised, or 0 for none, and fill in only text fields that are still
 * empty. Sizes read from the file are checked against the bytes at hand before they are used. The
 * converters at the end turn the various text encodings into UTF-16 and stop at the first zero
 * character.
 */
#include "audio_tags.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace audio {

namespace {

// Limits only what is loaded into memory; the tag readers still return the full tag length, so
// positions in the file stay right.
constexpr size_t kMaxTagRead = 1 << 20;  // text frames beyond the first MiB are ignored

// Four bytes of seven bits each, most significant first: 00 00 02 01 is 2 * 128 + 1 = 257. The
// result is below 2^28.
uint32_t SyncSafe(const uint8_t* p) {
    return (uint32_t(p[0] & 0x7F) << 21) | (uint32_t(p[1] & 0x7F) << 14) | (uint32_t(p[2] & 0x7F) << 7) |
           (p[3] & 0x7F);
}
uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t Le32(const uint8_t* p) { return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]; }

// Besides the letters, this wants major version 2 to 4 and four size bytes with a clear top bit,
// which makes a chance match in audio data less likely.
bool IsId3v2Header(const uint8_t* p) {
    return p[0] == 'I' && p[1] == 'D' && p[2] == '3' && p[3] != 0xFF && p[4] != 0xFF && p[3] >= 2 &&
           p[3] <= 4 && !(p[6] & 0x80) && !(p[7] & 0x80) && !(p[8] & 0x80) && !(p[9] & 0x80);
}

// Removes the 0x00 stuffed after every 0xFF.
std::vector<uint8_t> Unsynchronise(const uint8_t* p, size_t n) {
    std::vector<uint8_t> out;
    out.reserve(n);
    // Only one zero goes per 0xFF: FF 00 00 becomes FF 00. An 0xFF as the last byte is kept.
    for (size_t i = 0; i < n; ++i) {
        out.push_back(p[i]);
        if (p[i] == 0xFF && i + 1 < n && p[i + 1] == 0x00) ++i;
    }
    return out;
}

std::u16string TrimTrailing(std::u16string s) {
    while (!s.empty() && (s.back() == u' ' || s.back() == 0)) s.pop_back();
    return s;
}

// The first byte selects the encoding and the rest is text. An unknown encoding gives an empty
// string, so a later frame or tag can still supply the field. Where a frame holds several strings
// separated by zeros, only the first survives.
std::u16string DecodeText(const uint8_t* p, size_t n) {
    if (n == 0) return {};
    const uint8_t enc = p[0];
    ++p;
    --n;
    std::u16string s;
    switch (enc) {
        case 0: s = Latin1ToUtf16(p, n); break;
        case 1:
            // A byte order mark decides the order and is dropped; without one the text is read as
            // little-endian.
            if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) s = Utf16BytesToUtf16(p + 2, n - 2, true);
            else if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) s = Utf16BytesToUtf16(p + 2, n - 2, false);
            else s = Utf16BytesToUtf16(p, n, false);
            break;
        case 2: s = Utf16BytesToUtf16(p, n, true); break;
        case 3: s = Utf8ToUtf16(p, n); break;
        default: return {};
    }
    size_t nul = s.find(char16_t(0));
    if (nul != std::u16string::npos) s.resize(nul);
    return TrimTrailing(s);
}

// Reads the text frames we keep from one ID3v2 tag body.
void ParseId3v2(const uint8_t* hdr, const std::vector<uint8_t>& rawBody, TagScan* out) {
    const int major = hdr[3];
    const uint8_t flags = hdr[5];
    std::vector<uint8_t> body = rawBody;
    // Up to version 2.3 the stuffing covers the whole tag and frame sizes count the bytes without
    // it, so it must go before any frame is located. Version 2.4 is handled frame by frame below,
    // because its sizes include the stuffing.
    if (major < 4 && (flags & 0x80)) body = Unsynchronise(rawBody.data(), rawBody.size());
    size_t pos = 0;
    if (major >= 3 && (flags & 0x40) && body.size() >= 4) {  // extended header
        // In 64 bits: a 32-bit sum (and, on 32-bit builds, pos + headLen
        // below) could wrap round and put the first frame before the body.
        const uint64_t ext = major == 4 ? SyncSafe(body.data()) : uint64_t(Be32(body.data())) + 4;
        // Version 2.4 counts the size field itself, 2.3 does not, hence the 4 added above: a
        // stored 6 means 10 bytes there. The clamp makes an oversized header end the parse with no
        // frames read.
        pos = static_cast<size_t>(std::min<uint64_t>(ext, body.size()));
    }
    // Version 2.2 frames have a three-letter id, a three-byte size and no flags; later ones have
    // four, four and two flag bytes.
    const size_t idLen = major == 2 ? 3 : 4;
    const size_t headLen = major == 2 ? 6 : 10;
    while (pos + headLen <= body.size()) {
        const uint8_t* f = body.data() + pos;
        if (f[0] == 0) break;  // padding
        uint32_t size;
        uint8_t formatFlags = 0;
        if (major == 2) size = (uint32_t(f[3]) << 16) | (uint32_t(f[4]) << 8) | f[5];
        else if (major == 3) size = Be32(f + 4);
        else size = SyncSafe(f + 4);
        if (major >= 3) formatFlags = f[9];
        pos += headLen;
        // The loop condition guarantees pos <= body.size() here, so the subtraction cannot wrap,
        // whereas pos + size could on a 32-bit build. A frame cut off by the read limit also ends
        // the loop here.
        if (size > body.size() - pos) break;
        const uint8_t* data = body.data() + pos;
        // Advanced before the frame is judged, so that every continue below lands on the next
        // frame.
        pos += size;

        std::string id(reinterpret_cast<const char*>(f), idLen);
        const bool isTitle = id == "TIT2" || id == "TT2";
        const bool isArtist = id == "TPE1" || id == "TP1";
        if (!isTitle && !isArtist) continue;

        std::vector<uint8_t> content(data, data + size);
        if (major == 3) {
            if (formatFlags & 0xC0) continue;  // compressed or encrypted
            // A grouping byte precedes the text and would otherwise be taken for the encoding
            // byte.
            if (formatFlags & 0x20) {
                if (content.empty()) continue;
                content.erase(content.begin());
            }
        } else if (major == 4) {
            if (formatFlags & 0x0C) continue;  // compressed or encrypted
            if (formatFlags & 0x40) {          // grouping identity
                if (content.empty()) continue;
                content.erase(content.begin());
            }
            if (formatFlags & 0x01) {  // data length indicator
                if (content.size() < 4) continue;
                content.erase(content.begin(), content.begin() + 4);
            }
            // Done last, after the grouping byte and the four length bytes are off the front, so
            // that the encoding byte comes first in what is decoded.
            if ((formatFlags & 0x02) || (flags & 0x80)) content = Unsynchronise(content.data(), content.size());
        }
        std::u16string text = DecodeText(content.data(), content.size());
        // The first non-empty text wins; an empty frame does not block a later one.
        if (isTitle && out->title.empty()) out->title = text;
        if (isArtist && out->artist.empty()) out->artist = text;
    }
}

// Reads an ID3v2 tag whose 10-byte header is at offset; returns its full
// length (header, body and footer) or 0 when it does not fit the file.
uint64_t ReadId3v2At(ByteSource& src, uint64_t offset, uint64_t limit, TagScan* out) {
    uint8_t h[10];
    if (ReadAt(src, offset, h, 10) != 10 || !IsId3v2Header(h)) return 0;
    const uint64_t bodySize = SyncSafe(h + 6);
    // The stored size leaves out the 10-byte header and the optional 2.4 footer: a size of 257
    // with a footer makes 277 in total.
    const uint64_t total = 10 + bodySize + ((h[3] == 4 && (h[5] & 0x10)) ? 10 : 0);
    // The limit is the end of the region being searched, so a leading tag cannot reach into
    // trailing tags already cut off.
    if (offset + total > limit) return 0;
    out->hasId3v2 = true;
    std::vector<uint8_t> body = ReadRange(src, offset + 10, static_cast<size_t>(std::min<uint64_t>(bodySize, kMaxTagRead)));
    ParseId3v2(h, body, out);
    return total;
}

// An APE tag ending at end (its footer's last byte); returns its length.
uint64_t ApeTagBefore(ByteSource& src, uint64_t start, uint64_t end, TagScan* out) {
    if (end < start + 32) return 0;
    uint8_t f[32];
    if (ReadAt(src, end - 32, f, 32) != 32 || std::memcmp(f, "APETAGEX", 8) != 0) return 0;
    const uint64_t size = Le32(f + 12);  // items and footer
    const uint32_t items = Le32(f + 16);
    const uint32_t flags = Le32(f + 20);
    // The size field covers items and footer but not the optional 32-byte header that the top flag
    // bit announces: size 200 with a header takes 232 bytes.
    const uint64_t total = size + ((flags & 0x80000000u) ? 32 : 0);
    // Both tests protect the subtractions below: size - 32 and end - size cannot wrap.
    if (size < 32 || total > end - start) return 0;
    std::vector<uint8_t> body = ReadRange(src, end - size, static_cast<size_t>(std::min<uint64_t>(size - 32, kMaxTagRead)));
    size_t pos = 0;
    // An item is a value size, flags, a zero-terminated key and then the value. The item count
    // comes from the file, so the buffer's end bounds the loop as well.
    for (uint32_t i = 0; i < items && pos + 8 < body.size(); ++i) {
        const uint32_t valueSize = Le32(body.data() + pos);
        const uint32_t itemFlags = Le32(body.data() + pos + 4);
        size_t keyStart = pos + 8, keyEnd = keyStart;
        while (keyEnd < body.size() && body[keyEnd] != 0) ++keyEnd;
        // Stops at a key without its terminator or a value that runs past the buffer. The first
        // test has to come first, as it keeps the subtraction from wrapping.
        if (keyEnd >= body.size() || valueSize > body.size() - keyEnd - 1) break;
        std::string key(reinterpret_cast<const char*>(body.data() + keyStart), keyEnd - keyStart);
        // Keys are compared without regard to case, so "Title" and "TITLE" both match.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const uint8_t* value = body.data() + keyEnd + 1;
        if (((itemFlags >> 1) & 3) == 0) {  // UTF-8 text
            if (key == "title" && out->title.empty()) out->title = TrimTrailing(Utf8ToUtf16(value, valueSize));
            if (key == "artist" && out->artist.empty()) out->artist = TrimTrailing(Utf8ToUtf16(value, valueSize));
        }
        pos = keyEnd + 1 + valueSize;
    }
    return total;
}

// A Lyrics3 v2 block ending at end; returns its length.
uint64_t Lyrics3Before(ByteSource& src, uint64_t start, uint64_t end) {
    if (end < start + 15) return 0;
    uint8_t t[15];
    if (ReadAt(src, end - 15, t, 15) != 15 || std::memcmp(t + 6, "LYRICS200", 9) != 0) return 0;
    // Six decimal digits before the marker give the length of what precedes these 15 bytes: 000256
    // makes a block of 271.
    uint64_t size = 0;
    for (int i = 0; i < 6; ++i) {
        if (t[i] < '0' || t[i] > '9') return 0;
        size = size * 10 + (t[i] - '0');
    }
    const uint64_t total = size + 15;
    return total <= end - start ? total : 0;
}

}  // namespace

std::u16string Latin1ToUtf16(const uint8_t* p, size_t n) {
    std::u16string s;
    for (size_t i = 0; i < n && p[i]; ++i) s += static_cast<char16_t>(p[i]);
    return s;
}

std::u16string Cp1252ToUtf16(const uint8_t* p, size_t n) {
    static const char16_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string s;
    // Only 0x80..0x9F goes through the table; other bytes equal their UTF-16 value.
    for (size_t i = 0; i < n && p[i]; ++i)
        s += (p[i] >= 0x80 && p[i] < 0xA0) ? k80[p[i] - 0x80] : static_cast<char16_t>(p[i]);
    return s;
}

std::u16string Utf8ToUtf16(const uint8_t* p, size_t n) {
    std::u16string s;
    size_t i = 0;
    while (i < n && p[i]) {
        const uint8_t b = p[i];
        int extra;
        uint32_t c;
        if (b < 0x80) { extra = 0; c = b; }
        else if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; }
        else { s += char16_t(0xFFFD); ++i; continue; }
        // A sequence cut off by the end of the input becomes one replacement character and ends
        // the text.
        if (static_cast<size_t>(extra) > n - i - 1) { s += char16_t(0xFFFD); break; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // A zero byte fails this test too, so a broken sequence cannot carry the read past the
            // terminator.
            if ((p[i + k] & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Moves on by one byte only, so that a valid character right after a broken lead byte is
        // still read.
        if (!ok) { s += char16_t(0xFFFD); ++i; continue; }
        i += extra + 1;
        if (c >= 0x10000 && c < 0x110000) {
            // U+1F600 leaves 0xF600 here: the upper ten bits 0x3D give D83D, the lower ten 0x200
            // give DE00.
            c -= 0x10000;
            s += static_cast<char16_t>(0xD800 + (c >> 10));
            s += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else if (c < 0x10000) {
            s += static_cast<char16_t>(c);
        } else {
            s += char16_t(0xFFFD);
        }
    }
    return s;
}

std::u16string Utf16BytesToUtf16(const uint8_t* p, size_t n, bool bigEndian) {
    std::u16string s;
    // An odd last byte is ignored.
    for (size_t i = 0; i + 1 < n; i += 2) {
        char16_t c = bigEndian ? static_cast<char16_t>((p[i] << 8) | p[i + 1])
                               : static_cast<char16_t>((p[i + 1] << 8) | p[i]);
        if (c == 0) break;
        s += c;
    }
    return s;
}

TagScan ScanTags(ByteSource& src) {
    TagScan t;
    const uint64_t size = src.size();
    t.audioEnd = size;
    // Text by kind of tag; the richer kinds win: ID3v2 (front, then end),
    // APE, ID3v1.
    TagScan endV2, ape, v1;

    // Trailing tags, in any order, each at most once per kind.
    for (int round = 0; round < 4; ++round) {
        // Each tag found moves audioEnd down and starts a new round, so the next search looks
        // directly before it. The hasId3v1 test stops a second "TAG" from being cut off.
        if (t.audioEnd >= 128 && !t.hasId3v1) {
            uint8_t v1Tag[128];
            if (ReadAt(src, t.audioEnd - 128, v1Tag, 128) == 128 && std::memcmp(v1Tag, "TAG", 3) == 0) {
                t.hasId3v1 = true;
                t.audioEnd -= 128;
                // The fields are 30 bytes wide, filled up with zeros or spaces: the conversion
                // stops at a zero and the trim removes the spaces.
                v1.title = TrimTrailing(Cp1252ToUtf16(v1Tag + 3, 30));
                v1.artist = TrimTrailing(Cp1252ToUtf16(v1Tag + 33, 30));
                continue;
            }
        }
        if (uint64_t n = ApeTagBefore(src, 0, t.audioEnd, &ape)) {
            t.hasApe = true;
            t.audioEnd -= n;
            continue;
        }
        if (uint64_t n = Lyrics3Before(src, 0, t.audioEnd)) { t.audioEnd -= n; continue; }
        if (t.audioEnd >= 10) {
            uint8_t f[10];
            if (ReadAt(src, t.audioEnd - 10, f, 10) == 10 && f[0] == '3' && f[1] == 'D' && f[2] == 'I' &&
                f[3] == 4 && !(f[6] & 0x80) && !(f[7] & 0x80) && !(f[8] & 0x80) && !(f[9] & 0x80)) {
                // The footer repeats the size, which excludes both the 10-byte header and the
                // 10-byte footer.
                const uint64_t total = 20 + uint64_t(SyncSafe(f + 6));
                if (total <= t.audioEnd) {
                    // The header found at the computed start must lead to the same total; one that
                    // does not announce a footer comes out 10 bytes short and is not accepted.
                    if (ReadId3v2At(src, t.audioEnd - total, t.audioEnd, &endV2) == total) {
                        t.hasId3v2 = true;
                        t.audioEnd -= total;
                        continue;
                    }
                }
            }
        }
        // Reached when no kind matched in this round, so what lies before audioEnd is taken as
        // audio.
        break;
    }

    // Leading ID3v2 tags; some writers put several in a row. Text from the
    // front tag wins over the trailing ones.
    TagScan front;
    uint64_t pos = 0;
    // Tags in a row share one result, so the earliest text is kept. The condition also keeps the
    // 10-byte skip below within audioEnd.
    for (int k = 0; k < 8 && pos + 10 <= t.audioEnd; ++k) {
        uint64_t n = ReadId3v2At(src, pos, t.audioEnd, &front);
        if (n == 0) {
            // A header whose size runs past the file: skip the header only
            // and let the frame search step over whatever follows.
            uint8_t h[10];
            if (ReadAt(src, pos, h, 10) == 10 && IsId3v2Header(h)) pos += 10;
            break;
        }
        pos += n;
    }
    if (front.hasId3v2) t.hasId3v2 = true;
    // The order of this list is the priority. Title and artist are chosen separately, so the title
    // may come from an ID3v2 tag and the artist from ID3v1.
    for (const TagScan* kind : {&front, &endV2, &ape, &v1}) {
        if (t.title.empty()) t.title = kind->title;
        if (t.artist.empty()) t.artist = kind->artist;
    }
    // pos never passes audioEnd, so the audio range may be empty but not negative.
    t.audioStart = pos;
    return t;
}

}  // namespace audio
