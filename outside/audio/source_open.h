// Opens an audio stream by its content (and, where the content says nothing
// certain, by its file name extension) as a PcmSource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "byte_stream.h"
#include "pcm_source.h"

namespace audio {

// A format the library can read: how to recognise it and how to open it.
struct SourceFormat {
    const char* name;
    // Lower-case extensions without the dot, ending with nullptr.
    const char* const* extensions;
    // Whether the first bytes (up to kSniffBytes) belong to this format.
    bool (*sniff)(const uint8_t* head, size_t size);
    std::unique_ptr<PcmSource> (*open)(std::unique_ptr<ByteSource> bytes, std::string* error);
};

constexpr size_t kSniffBytes = 64;

// The formats in the order they are tried.
const SourceFormat* SourceFormats(size_t* count);

// The lower-case extension of a path without the dot ("" when it has none).
std::string ExtensionOf(const std::string& path);

// Opens by content first; a stream no format recognises is opened by the
// format its extension names. nullptr with *error set on failure.
std::unique_ptr<PcmSource> OpenSource(std::unique_ptr<ByteSource> bytes, const std::string& extension,
                                      std::string* error);

}  // namespace audio
