/*
 * Picks a reader for a byte stream by asking the sniffer in each row of a table, then hands the
 * stream over to that row's opener. The file name extension counts only when no sniffer accepts
 * the bytes, so a misnamed file still opens by its content. The first matching row wins in both
 * passes. Each failure before the opener runs sets the error text and returns nullptr.
 */
#include "source_open.h"

#include <cctype>
#include <cstring>

#include "wav/wav_reader.h"

namespace audio {

namespace {

const char* const kWavExtensions[] = {"wav", "wave", nullptr};

// Readers of further formats add a row here.
const SourceFormat kFormats[] = {
    {"WAVE", kWavExtensions, &LooksLikeWav, &OpenWav},
};

bool HasExtension(const SourceFormat& f, const std::string& ext) {
    for (const char* const* e = f.extensions; *e; ++e)
        if (ext == *e) return true;
    return false;
}

}  // namespace

const SourceFormat* SourceFormats(size_t* count) {
    *count = sizeof kFormats / sizeof kFormats[0];
    return kFormats;
}

std::string ExtensionOf(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t sep = path.find_last_of("/\\");
    // A dot before the last separator belongs to a directory: "a.b/c" has its dot at 1 and its
    // separator at 3, so the result is empty.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return std::string();
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::unique_ptr<PcmSource> OpenSource(std::unique_ptr<ByteSource> bytes, const std::string& extension,
                                      std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (!bytes) {
        *error = "no input";
        return nullptr;
    }
    uint8_t head[kSniffBytes] = {};
    const long long got = bytes->readFully(head, sizeof head);
    // The opener has to read from the first byte again, so a stream that cannot go back to 0 after
    // sniffing is refused.
    if (got < 0 || !bytes->seek(0)) {
        *error = "cannot read the input";
        return nullptr;
    }
    if (got == 0) {
        *error = "the file is empty";
        return nullptr;
    }
    size_t count = 0;
    const SourceFormat* formats = SourceFormats(&count);
    const SourceFormat* chosen = nullptr;
    for (size_t i = 0; i < count && !chosen; ++i)
        if (formats[i].sniff(head, static_cast<size_t>(got))) chosen = &formats[i];
    for (size_t i = 0; i < count && !chosen; ++i)
        if (HasExtension(formats[i], extension)) chosen = &formats[i];
    if (!chosen) {
        *error = "unsupported input format";
        return nullptr;
    }
    return chosen->open(std::move(bytes), error);
}

}  // namespace audio
