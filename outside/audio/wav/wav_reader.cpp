/*
 * Turns a RIFF/WAVE byte stream into interleaved float samples in [-1, 1] with one or two
 * channels. OpenWav checks the header, walks the chunks until it has format and data, has
 * ParseFormat validate the format into a WavLayout, and hands layout and stream, placed on the
 * first sample, to a WavSource. There read() pulls whole frames into raw_ and convert() decodes
 * them, mixing more than two channels down with gains computed once at construction. WavSource
 * divides by the block alignment and channel count without checking them, so a layout must have
 * passed ParseFormat.
 */
#include "wav/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace audio {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 18;  // one per speaker position of the channel mask
// Bounds the size of raw_ however much a caller asks for; read() may therefore return fewer frames
// than requested before the end, and callers must loop.
constexpr long kMaxFramesPerRead = 8192;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would not fit.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

enum class SampleKind { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

// ParseFormat fills the fields that come from the format chunk; OpenWav adds the data offset and
// the frame count. blockAlign is the size in bytes of one frame, all channels together.
struct WavLayout {
    SampleKind kind;
    int channels;
    int sampleRate;
    int blockAlign;
    uint32_t channelMask;
    uint64_t dataOffset;
    uint64_t frames;
};

// Speaker positions of the channel mask, as they feed the left and right outputs.
struct SpeakerGain {
    uint32_t bit;
    float left, right;
};
constexpr float kSide = 0.70710678f;
// Must stay in rising order of the bits, because a WAVE file stores its channels in that order and
// buildMix() pairs them off by walking this table.
const SpeakerGain kSpeakers[] = {
    {0x1, 1, 0},           {0x2, 0, 1},           {0x4, kSide, kSide},    {0x8, 0, 0},         // FL FR FC LFE
    {0x10, kSide, 0},      {0x20, 0, kSide},      {0x40, 1, 0},           {0x80, 0, 1},        // BL BR FLC FRC
    {0x100, kSide, kSide}, {0x200, kSide, 0},     {0x400, 0, kSide},      {0x800, kSide, kSide},  // BC SL SR TC
    {0x1000, kSide, 0},    {0x2000, kSide, kSide}, {0x4000, 0, kSide},    {0x8000, kSide, 0},  // TFL TFC TFR TBL
    {0x10000, kSide, kSide}, {0x20000, 0, kSide},                                             // TBC TBR
};

// Supplies a speaker layout for files that name none. For a count without a usual layout it
// returns 0, and buildMix() then feeds each channel equally to both sides.
uint32_t DefaultMask(int channels) {
    switch (channels) {
        case 3: return 0x7;     // FL FR FC
        case 4: return 0x33;    // FL FR BL BR
        case 5: return 0x37;    // FL FR FC BL BR
        case 6: return 0x3F;    // 5.1
        case 7: return 0x13F;   // 5.1 + BC
        case 8: return 0x63F;   // 7.1
        default: return 0;
    }
}

// Decodes the data chunk front to back. position_ counts the frames delivered and never passes
// layout_.frames, so chunks behind the data are not read as sound.
class WavSource final : public PcmSource {
public:
    // The byte source must already stand on the first sample, since nothing here seeks.
    WavSource(std::unique_ptr<ByteSource> bytes, const WavLayout& layout)
        : bytes_(std::move(bytes)), layout_(layout), outChannels_(std::min(layout.channels, 2)) {
        if (layout_.channels > 2) buildMix();
    }

    PcmFormat format() const override { return PcmFormat{layout_.sampleRate, outChannels_}; }
    uint64_t totalFrames() const override { return layout_.frames; }
    std::string error() const override { return error_; }

    // Returns the number of frames written to dst, 0 at the end, or -1 on a read error. An error
    // is kept, so later calls fail as well. dst needs room for maxFrames times the output
    // channels, not the file's channels.
    long read(float* dst, long maxFrames) override {
        if (!error_.empty()) return -1;
        if (maxFrames <= 0) return 0;
        const uint64_t left = layout_.frames - position_;
        const long want = static_cast<long>(std::min<uint64_t>({left, static_cast<uint64_t>(maxFrames),
                                                                static_cast<uint64_t>(kMaxFramesPerRead)}));
        if (want == 0) return 0;
        raw_.resize(static_cast<size_t>(want) * layout_.blockAlign);
        const long long count = bytes_->readFully(raw_.data(), raw_.size());
        if (count < 0) {
            error_ = "read error";
            return -1;
        }
        const size_t got = static_cast<size_t>(count);
        // Rounds down, so the bytes of a frame cut off by the end of the file are dropped. For
        // example, 10 bytes of 4-byte frames give 2 frames.
        const long frames = static_cast<long>(got / layout_.blockAlign);
        if (frames == 0) {
            if (got == raw_.size()) return 0;
            // The data ended early (a truncated file): what was there has been delivered.
            layout_.frames = position_;
            return 0;
        }
        position_ += static_cast<uint64_t>(frames);
        // A short read means the data has ended early. Lowering the total makes the next call
        // return 0 without reading and lets totalFrames() report what was really there.
        if (got < raw_.size()) layout_.frames = position_;
        convert(frames, dst);
        return frames;
    }

private:
    float sample(const uint8_t* p) const {
        float v;
        switch (layout_.kind) {
            // Unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives 127 / 128.
            case SampleKind::Unsigned8: return (static_cast<int>(p[0]) - 128) * (1.0f / 128.0f);
            case SampleKind::Signed16: return static_cast<int16_t>(Le16(p)) * (1.0f / 32768.0f);
            case SampleKind::Signed24: {
                // The three bytes go into the top of the word, so that their sign bit lands on the
                // word's, and the shift back down spreads it. FF FF FF becomes 0xFFFFFF00 and then
                // -1; 00 00 80 gives -8388608, which is -1.0 after scaling.
                const int32_t s = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                                       (static_cast<uint32_t>(p[2]) << 24)) >> 8;
                return static_cast<float>(s) * (1.0f / 8388608.0f);
            }
            case SampleKind::Signed32:
                return static_cast<float>(static_cast<double>(static_cast<int32_t>(Le32(p))) * (1.0 / 2147483648.0));
            case SampleKind::Float32: {
                const uint32_t bits = Le32(p);
                std::memcpy(&v, &bits, sizeof v);
                break;
            }
            case SampleKind::Float64: {
                const uint64_t bits = static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                // Clamped while still a double: a value such as 1e300 does not fit a float, and
                // converting it first would be undefined.
                v = static_cast<float>(std::clamp(std::isfinite(d) ? d : 0.0, -1.0, 1.0));
                break;
            }
        }
        // Float data may hold anything: keep it finite and in range.
        if (!std::isfinite(v)) return 0.0f;
        return std::clamp(v, -1.0f, 1.0f);
    }

    // Decodes the first frames of raw_ into dst. One or two channels keep their layout; more are
    // summed into left and right with the gains from buildMix().
    void convert(long frames, float* dst) const {
        const int in = layout_.channels;
        // The width a sample takes up in the file, which can be more than its stated bits need.
        const int bytesPerSample = layout_.blockAlign / in;
        if (in <= 2 && layout_.kind == SampleKind::Signed16 && layout_.blockAlign == 2 * in) {
            // The common case in one tight loop: sample()'s arithmetic without
            // its per-sample dispatch.
            const uint8_t* p = raw_.data();
            const long n = frames * in;
            for (long i = 0; i < n; ++i) dst[i] = static_cast<int16_t>(Le16(p + 2 * i)) * (1.0f / 32768.0f);
            return;
        }
        for (long f = 0; f < frames; ++f) {
            const uint8_t* frame = raw_.data() + static_cast<size_t>(f) * layout_.blockAlign;
            if (in <= 2) {
                for (int c = 0; c < in; ++c) dst[f * in + c] = sample(frame + c * bytesPerSample);
            } else {
                float l = 0.0f, r = 0.0f;
                for (int c = 0; c < in; ++c) {
                    const float s = sample(frame + c * bytesPerSample);
                    l += s * mixLeft_[c];
                    r += s * mixRight_[c];
                }
                // The gains sum to at most one, but their rounding and the
                // sum's can carry a full-scale mix a step past it.
                dst[f * 2] = std::clamp(l, -1.0f, 1.0f);
                dst[f * 2 + 1] = std::clamp(r, -1.0f, 1.0f);
            }
        }
    }

    // Gains of each input channel into left and right, scaled so that the mix cannot clip.
    void buildMix() {
        // A mask of 0 means that the file does not say which speakers it has.
        uint32_t mask = layout_.channelMask ? layout_.channelMask : DefaultMask(layout_.channels);
        // Channels that the mask has no bit for keep this gain on both sides, so they are heard in
        // the middle instead of being lost.
        mixLeft_.assign(layout_.channels, kSide);
        mixRight_.assign(layout_.channels, kSide);
        int c = 0;
        // The n-th channel belongs to the n-th set bit. With mask 0x33, channels 0 and 1 are front
        // left and right, and channels 2 and 3 take bits 0x10 and 0x20, the back pair. Bits beyond
        // the number of channels are ignored.
        for (const SpeakerGain& s : kSpeakers) {
            if (c >= layout_.channels) break;
            if (mask & s.bit) {
                mixLeft_[c] = s.left;
                mixRight_[c] = s.right;
                ++c;
            }
        }
        float sumLeft = 0.0f, sumRight = 0.0f;
        for (int i = 0; i < layout_.channels; ++i) {
            sumLeft += mixLeft_[i];
            sumRight += mixRight_[i];
        }
        // One factor for both sides keeps the balance between them, and the floor of 1 prevents a
        // mix with small gains from being amplified. For 5.1 each side sums to 1 + 0.7071 + 0.7071
        // = 2.4142, which gives a factor of 0.4142.
        const float scale = 1.0f / std::max({sumLeft, sumRight, 1.0f});
        for (int i = 0; i < layout_.channels; ++i) {
            mixLeft_[i] *= scale;
            mixRight_[i] *= scale;
        }
    }

    std::unique_ptr<ByteSource> bytes_;
    // Not const, because read() lowers the frame count when the data ends early.
    WavLayout layout_;
    int outChannels_;
    uint64_t position_ = 0;
    std::vector<uint8_t> raw_;
    std::vector<float> mixLeft_, mixRight_;
    std::string error_;
};

// size is the length the chunk claims, and f must hold at least the smaller of that and 40 bytes.
// On failure *error is set and the layout must not be used. dataOffset and frames are left to the
// caller.
bool ParseFormat(const uint8_t* f, uint32_t size, WavLayout* layout, std::string* error) {
    auto fail = [error](const char* text) {
        *error = text;
        return false;
    };
    if (size < 16) return fail("the format chunk is too short");
    uint16_t tag = Le16(f);
    const int channels = Le16(f + 2);
    const uint32_t rate = Le32(f + 4);
    const int blockAlign = Le16(f + 12);
    const int bits = Le16(f + 14);
    uint32_t mask = 0;
    if (tag == kFormatExtensible) {
        static const uint8_t kGuidTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        // The fields read below reach up to byte 40.
        if (size < 40) return fail("the extensible format chunk is too short");
        mask = Le32(f + 20);
        if (Le16(f + 26) != 0 || std::memcmp(f + 28, kGuidTail, sizeof kGuidTail) != 0)
            return fail("unknown extensible sub-format");
        // From here on the sub-format stands in for the tag, so plain and extensible files pass
        // the same checks.
        tag = Le16(f + 24);
    }
    if (channels < 1 || channels > kMaxChannels) return fail("unsupported number of channels");
    if (rate < static_cast<uint32_t>(kMinSampleRate) || rate > static_cast<uint32_t>(kMaxSampleRate))
        return fail("unsupported sample rate");
    // Rules out a zero frame size, by which read() and OpenWav divide, and makes each channel's
    // share a whole number of bytes.
    if (blockAlign <= 0 || blockAlign % channels != 0) return fail("inconsistent block alignment");
    // The container, not the bit count, selects the integer decoder. 20 bits in a 6-byte stereo
    // frame need (20 + 7) / 8 = 3 bytes, fit the 3-byte container and are read as 24-bit samples.
    const int container = blockAlign / channels;
    if (bits < 1 || (bits + 7) / 8 > container) return fail("inconsistent sample size");
    if (tag == kFormatPcm) {
        switch (container) {
            case 1: layout->kind = SampleKind::Unsigned8; break;
            case 2: layout->kind = SampleKind::Signed16; break;
            case 3: layout->kind = SampleKind::Signed24; break;
            case 4: layout->kind = SampleKind::Signed32; break;
            default: return fail("unsupported sample size");
        }
    } else if (tag == kFormatFloat) {
        if (container == 4 && bits == 32) layout->kind = SampleKind::Float32;
        else if (container == 8 && bits == 64) layout->kind = SampleKind::Float64;
        else return fail("unsupported float sample size");
    } else {
        return fail("unsupported WAVE encoding");
    }
    layout->channels = channels;
    layout->sampleRate = static_cast<int>(rate);
    layout->blockAlign = blockAlign;
    layout->channelMask = mask;
    return true;
}

}  // namespace

// Bytes 4 to 7, the RIFF size, are not looked at, so a file whose size field is wrong still
// qualifies.
bool LooksLikeWav(const uint8_t* head, size_t size) {
    return size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// Takes ownership of the bytes, which are released when the open fails. Returns null with a
// message in *error then; error itself may be null.
std::unique_ptr<PcmSource> OpenWav(std::unique_ptr<ByteSource> bytes, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    uint8_t head[12];
    if (!bytes || bytes->readFully(head, 12) != 12 || !LooksLikeWav(head, 12)) {
        *error = "not a WAVE file";
        return nullptr;
    }
    const uint64_t fileSize = bytes->size();
    WavLayout layout{};
    bool haveFormat = false, haveData = false;
    uint64_t dataSize = 0;
    uint64_t pos = 12;
    // Walk the chunks; each one advances by at least its 8-byte header.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        uint8_t chunk[8];
        if (!bytes->seek(pos) || bytes->readFully(chunk, 8) != 8) break;
        const uint32_t size = Le32(chunk + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            uint8_t fmt[40] = {};
            // A longer format chunk is read only as far as its known fields; the step to the next
            // chunk still uses the full size.
            const uint32_t want = std::min<uint32_t>(size, sizeof fmt);
            if (bytes->readFully(fmt, want) != static_cast<long long>(want)) {
                *error = "the format chunk is cut off";
                return nullptr;
            }
            if (!ParseFormat(fmt, size, &layout, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            layout.dataOffset = body;
            // A data chunk longer than the file (cut off, or still being written): take what is there.
            dataSize = std::min<uint64_t>(size, fileSize - body);
            haveData = true;
        }
        // Summed in 64 bits, so a huge claimed size ends the loop instead of wrapping back. A
        // 3-byte chunk at 12 has its body at 20 and the next chunk at 20 + 3 + 1 = 24.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) {
        *error = "no format chunk";
        return nullptr;
    }
    if (!haveData) {
        *error = "no data chunk";
        return nullptr;
    }
    // Drops an incomplete last frame; the divisor is above zero because ParseFormat has accepted
    // it.
    layout.frames = dataSize / static_cast<uint64_t>(layout.blockAlign);
    if (layout.frames == 0) {
        *error = "the file holds no audio";
        return nullptr;
    }
    // The walk can leave the stream elsewhere, for example behind a format chunk that follows the
    // data, and WavSource reads from wherever the stream stands.
    if (!bytes->seek(layout.dataOffset)) {
        *error = "cannot reach the audio data";
        return nullptr;
    }
    return std::make_unique<WavSource>(std::move(bytes), layout);
}

}  // namespace audio
