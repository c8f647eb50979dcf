/*
 * Picks the decoder for a task's input by looking at its first bytes, with the file extension as a
 * fallback. The order of the tests matters: a WAVE header goes straight to the general reader,
 * then an ASF header or WMA name, then MPEG. The file object moves on into the chosen reader,
 * except for WMA, where the decoder opens the path itself and a wrapper holds the file beside it.
 */
#include "input_open.h"

#include <cstring>

#include "frame_header.h"
#include "mpeg_source.h"
#include "outside/audio/source_open.h"
#include "outside/audio/wav/wav_reader.h"
#include "wma_source.h"

namespace transmute {

namespace {

const char* const kMpegExtensions[] = {"mp3", "mp2", "mp1", "mpa", "mpga", nullptr};
const char* const kWmaExtensions[] = {"wma", "asf", nullptr};

// The comparison is exact, so an extension matches only in lower case and without its dot. A null
// pointer ends the list.
bool Named(const std::string& ext, const char* const* list) {
    for (; *list; ++list)
        if (ext == *list) return true;
    return false;
}

bool LooksLikeMpeg(const uint8_t* head, size_t n) {
    // An ID3 tag may stand before the first MPEG frame, so it counts as well as a frame header.
    if (n >= 3 && std::memcmp(head, "ID3", 3) == 0) return true;
    audio::FrameHeader h;
    return n >= 4 && audio::ParseFrameHeader(audio::ReadBE32(head), &h);
}

bool LooksLikeAsf(const uint8_t* head, size_t n) {
    static const uint8_t kHeaderGuid[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                            0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    return n >= 16 && std::memcmp(head, kHeaderGuid, 16) == 0;
}

// Keeps the task's file open beside a source that reads the file by path.
class KeepFileOpen final : public audio::PcmSource {
public:
    KeepFileOpen(std::unique_ptr<audio::PcmSource> inner, std::unique_ptr<WinFileSource> file)
        : inner_(std::move(inner)), file_(std::move(file)) {}
    audio::PcmFormat format() const override { return inner_->format(); }
    uint64_t totalFrames() const override { return inner_->totalFrames(); }
    long read(float* dst, long maxFrames) override { return inner_->read(dst, maxFrames); }
    std::string error() const override { return inner_->error(); }

private:
    std::unique_ptr<audio::PcmSource> inner_;
    std::unique_ptr<WinFileSource> file_;
};

}  // namespace

std::unique_ptr<audio::PcmSource> OpenTaskSource(std::unique_ptr<WinFileSource> file, const std::wstring& path,
                                                 const std::string& extension, std::string* error) {
    uint8_t head[audio::kSniffBytes] = {};
    const long long got = file->readFully(head, sizeof head);
    // The reader chosen below must start at the first byte again, not behind the sniffed ones.
    if (got < 0 || !file->seek(0)) {
        *error = "cannot read the input";
        return nullptr;
    }
    const size_t n = static_cast<size_t>(got);
    if (!audio::LooksLikeWav(head, n)) {
        // The ASF header decides regardless of the name, but a WMA name counts only when the bytes
        // do not look like MPEG: an ID3 tag in a file named wma leads to the MPEG reader.
        if (LooksLikeAsf(head, n) || (!LooksLikeMpeg(head, n) && Named(extension, kWmaExtensions))) {
            std::unique_ptr<audio::PcmSource> wma = OpenMediaFoundationSource(path, error);
            if (!wma) return nullptr;
            return std::make_unique<KeepFileOpen>(std::move(wma), std::move(file));
        }
        if (LooksLikeMpeg(head, n) || Named(extension, kMpegExtensions)) return audio::OpenMpegSource(std::move(file), error);
    }
    return audio::OpenSource(std::move(file), extension, error);
}

}  // namespace transmute
