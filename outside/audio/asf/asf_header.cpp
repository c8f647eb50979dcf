/*
 * Turns the header of an ASF file into an AsfHeader. ParseAsfHeader checks the leading object,
 * loads the header into memory and walks its child objects, handing each known one to a reader
 * together with the number of bytes really present. The readers share nothing but the output
 * record and skip an object too short for their fields. A Damaged result can therefore still carry
 * what was read before the fault.
 */
#include "asf_header.h"

#include <algorithm>
#include <cstring>

#include "audio_tags.h"

namespace audio {

namespace {

// A GUID as it lies in the file: the first three fields little-endian.
struct Guid {
    uint8_t b[16];
    // The last eight bytes are stored high byte first, unlike the other fields: 0x75B22630 lies as
    // 30 26 B2 75, but 0xA6D9... begins with A6 D9.
    constexpr Guid(uint32_t d1, uint16_t d2, uint16_t d3, uint64_t d4)
        : b{uint8_t(d1), uint8_t(d1 >> 8), uint8_t(d1 >> 16), uint8_t(d1 >> 24), uint8_t(d2), uint8_t(d2 >> 8),
            uint8_t(d3), uint8_t(d3 >> 8), uint8_t(d4 >> 56), uint8_t(d4 >> 48), uint8_t(d4 >> 40),
            uint8_t(d4 >> 32), uint8_t(d4 >> 24), uint8_t(d4 >> 16), uint8_t(d4 >> 8), uint8_t(d4)} {}
    bool at(const uint8_t* p) const { return std::memcmp(p, b, 16) == 0; }
};

constexpr Guid kHeaderObject(0x75B22630, 0x668E, 0x11CF, 0xA6D900AA0062CE6Cull);
constexpr Guid kFileProperties(0x8CABDCA1, 0xA947, 0x11CF, 0x8EE400C00C205365ull);
constexpr Guid kStreamProperties(0xB7DC0791, 0xA9B7, 0x11CF, 0x8EE600C00C205365ull);
constexpr Guid kContentDescription(0x75B22633, 0x668E, 0x11CF, 0xA6D900AA0062CE6Cull);
constexpr Guid kAudioMedia(0xF8699E40, 0x5B4D, 0x11CF, 0xA8FD00805F5C442Bull);
constexpr Guid kVideoMedia(0xBC19EFC0, 0x5B4D, 0x11CF, 0xA8FD00805F5C442Bull);

constexpr size_t kHeaderObjectBytes = 30;
constexpr size_t kObjectHead = 24;  // GUID and 64-bit size
// Limits the memory that a size field in the file can demand. A header declaring more than these
// 32 MiB is read up to the limit and reported as damaged.
constexpr uint64_t kMaxHeaderRead = 32u << 20;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint64_t Le64(const uint8_t* p) { return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32); }

void ReadFileProperties(const uint8_t* o, size_t n, AsfHeader* out) {
    // The last field read starts at 100 and takes four bytes.
    if (n < 104) return;
    out->hasFileProperties = true;
    out->dataPackets = Le64(o + 56);
    out->playDuration = Le64(o + 64);
    out->prerollMs = Le64(o + 80);
    out->maxBitrate = Le32(o + 100);
}

void ReadStreamProperties(const uint8_t* o, size_t n, AsfHeader* out) {
    if (n < 78) return;
    if (kVideoMedia.at(o + 24)) out->hasVideo = true;
    if (!kAudioMedia.at(o + 24)) return;
    const uint32_t typeBytes = Le32(o + 64);
    // The format fields below end at byte 16 of the record. Comparing with n - 78, which cannot
    // wrap after the check above, avoids a sum that could overflow.
    if (typeBytes < 16 || typeBytes > n - 78) return;
    const uint8_t* w = o + 78;  // the audio format record
    AsfAudioStream s;
    s.streamNumber = Le16(o + 72) & 0x7F;
    s.formatTag = Le16(w);
    s.channels = Le16(w + 2);
    s.sampleRate = static_cast<int>(std::min<uint32_t>(Le32(w + 4), 1u << 30));
    // Multiplied in 64 bits and capped so that the int stays positive; 12000 bytes per second give
    // 96000.
    s.bitrate = static_cast<int>(std::min<uint64_t>(uint64_t(Le32(w + 8)) * 8, 1u << 30));
    s.bitsPerSample = Le16(w + 14);
    out->audio.push_back(s);
}

void ReadContentDescription(const uint8_t* o, size_t n, AsfHeader* out) {
    if (n < 34) return;
    const size_t titleBytes = Le16(o + 24), authorBytes = Le16(o + 26);
    size_t at = 34;
    if (titleBytes <= n - at) out->title = Utf16BytesToUtf16(o + at, titleBytes, false);
    at += titleBytes;
    // The author follows the title directly. A title length past the end puts at beyond n, and the
    // first test then keeps n - at from wrapping.
    if (at <= n && authorBytes <= n - at) out->author = Utf16BytesToUtf16(o + at, authorBytes, false);
}

}  // namespace

AsfParse ParseAsfHeader(ByteSource& src, AsfHeader* out) {
    *out = AsfHeader{};
    uint8_t head[kHeaderObjectBytes];
    if (ReadAt(src, 0, head, sizeof head) != sizeof head || !kHeaderObject.at(head)) return AsfParse::NotAsf;
    const uint64_t declared = Le64(head + 16);
    const uint32_t objects = Le32(head + 24);
    if (declared < kHeaderObjectBytes) return AsfParse::Damaged;
    const uint64_t available = std::min({declared, src.size(), kMaxHeaderRead});
    const std::vector<uint8_t> header = ReadRange(src, 0, static_cast<size_t>(available));

    bool damaged = declared > header.size();
    size_t pos = kHeaderObjectBytes;
    // The second condition ensures that a whole GUID and size can be read at pos.
    for (uint32_t i = 0; i < objects && pos + kObjectHead <= header.size(); ++i) {
        const uint8_t* o = header.data() + pos;
        const uint64_t size = Le64(o + 16);
        if (size < kObjectHead) {  // would not move on
            damaged = true;
            break;
        }
        // An object that claims more than the header holds is read as far
        // as it goes, and is the last one read.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(size, header.size() - pos));
        if (kFileProperties.at(o)) ReadFileProperties(o, n, out);
        else if (kStreamProperties.at(o)) ReadStreamProperties(o, n, out);
        else if (kContentDescription.at(o)) ReadContentDescription(o, n, out);
        if (n < size) {
            damaged = true;
            break;
        }
        pos += n;
    }
    // Without file properties there is no duration, so the header counts as damaged even if its
    // sizes agree.
    if (!out->hasFileProperties) return AsfParse::Damaged;
    return damaged ? AsfParse::Damaged : AsfParse::Ok;
}

}  // namespace audio
