/*
 * Fills the two header structures from a width and a height, then writes them out field by field
 * through a small byte writer, so the result does not depend on the byte order of the machine.
 * Headers24 chains these steps. Both structures take their image size from ImageBytes24, which
 * keeps the two sizes in agreement.
 */
#include "authoring/BitmapFileLayout.h"

namespace bmp {

namespace {

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(uint8_t* out) : out_(out) {}
    void U16(uint32_t v) { Bytes(v, 2); }
    void U32(uint32_t v) { Bytes(v, 4); }
    void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }

private:
    // Lowest byte first: 0x4D42 with n = 2 gives 0x42, 0x4D, the letters BM. The buffer needs room
    // for n more bytes.
    void Bytes(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) *out_++ = static_cast<uint8_t>(v >> (8 * i));
    }
    uint8_t* out_;
};

}  // namespace

FileHeader MakeFileHeader24(int32_t width, int32_t height) {
    FileHeader h{};
    h.type = kSignature;
    h.fileSize = kHeadersSize + ImageBytes24(width, height);
    h.pixelOffset = kHeadersSize;
    return h;
}

InfoHeader MakeInfoHeader24(int32_t width, int32_t height) {
    InfoHeader h{};
    h.headerSize = sizeof(InfoHeader);
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bitsPerPixel = 24;
    h.compression = 0;
    h.imageSize = ImageBytes24(width, height);
    return h;
}

// The calls follow the order of the structure members and add up to 14 + 40 = 54 bytes, which
// fills the array exactly.
std::array<uint8_t, kHeadersSize> SerializeHeaders(const FileHeader& file, const InfoHeader& info) {
    std::array<uint8_t, kHeadersSize> bytes{};
    LittleEndianWriter w(bytes.data());
    w.U16(file.type);
    w.U32(file.fileSize);
    w.U16(file.reserved1);
    w.U16(file.reserved2);
    w.U32(file.pixelOffset);
    w.U32(info.headerSize);
    w.I32(info.width);
    w.I32(info.height);
    w.U16(info.planes);
    w.U16(info.bitsPerPixel);
    w.U32(info.compression);
    w.U32(info.imageSize);
    w.I32(info.xPixelsPerMeter);
    w.I32(info.yPixelsPerMeter);
    w.U32(info.coloursUsed);
    w.U32(info.coloursImportant);
    return bytes;
}

std::array<uint8_t, kHeadersSize> Headers24(int32_t width, int32_t height) {
    return SerializeHeaders(MakeFileHeader24(width, height), MakeInfoHeader24(width, height));
}

}  // namespace bmp
