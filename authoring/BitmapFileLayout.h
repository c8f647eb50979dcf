// The layout of the 24-bit uncompressed BMP files the menu pages and the data
// pictures are written as: the two headers, the row size, the file size.
// Portable: the headers are serialised little-endian field by field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bmp {

#pragma pack(push, 1)
struct FileHeader {
    uint16_t type;       // "BM"
    uint32_t fileSize;   // both headers and the pixels
    uint16_t reserved1;
    uint16_t reserved2;
    uint32_t pixelOffset;
};

struct InfoHeader {
    uint32_t headerSize;
    int32_t width;
    int32_t height;      // positive: rows stored bottom-up
    uint16_t planes;
    uint16_t bitsPerPixel;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xPixelsPerMeter;
    int32_t yPixelsPerMeter;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
};
#pragma pack(pop)

static_assert(sizeof(FileHeader) == 14, "BMP file header is 14 bytes");
static_assert(offsetof(FileHeader, fileSize) == 2 && offsetof(FileHeader, pixelOffset) == 10, "file header fields");
static_assert(sizeof(InfoHeader) == 40, "BMP information header is 40 bytes");
static_assert(offsetof(InfoHeader, width) == 4 && offsetof(InfoHeader, height) == 8, "size fields");
static_assert(offsetof(InfoHeader, bitsPerPixel) == 14 && offsetof(InfoHeader, imageSize) == 20, "format fields");
static_assert(offsetof(InfoHeader, coloursImportant) == 36, "last field");

constexpr uint32_t kHeadersSize = sizeof(FileHeader) + sizeof(InfoHeader);  // 54
constexpr uint16_t kSignature = 0x4D42;                                      // "BM" little-endian

// Bytes of one stored row: 24 bits per pixel, padded to a multiple of 4.
constexpr uint32_t RowBytes24(int32_t width) {
    return ((static_cast<uint32_t>(width) * 24 + 31) / 32) * 4;
}
constexpr uint32_t ImageBytes24(int32_t width, int32_t height) {
    return RowBytes24(width) * static_cast<uint32_t>(height);
}

FileHeader MakeFileHeader24(int32_t width, int32_t height);
InfoHeader MakeInfoHeader24(int32_t width, int32_t height);

// Both headers as they stand at the start of the file.
std::array<uint8_t, kHeadersSize> SerializeHeaders(const FileHeader& file, const InfoHeader& info);
std::array<uint8_t, kHeadersSize> Headers24(int32_t width, int32_t height);

}  // namespace bmp
