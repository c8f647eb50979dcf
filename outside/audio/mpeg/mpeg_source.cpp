/*
 * Delivers a scanned MPEG stream as clamped float PCM with the encoder's delay and padding cut
 * off. open() reads the first frame to fix the output format and the trim amounts, and must
 * succeed before read() is used. read() then pulls frames through decodeNext(), which decodes one,
 * drops any start skip and appends the rest to the queue. read() takes samples from there, always
 * keeping back the possible padding until the stream has ended.
 */
#include "mpeg_source.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "audio_tags.h"
#include "frame_scanner.h"
#include "mpeg_frame_decoder.h"
#include "pcm_queue.h"
#include "simd.h"
#include "vbr_header.h"

namespace audio {

namespace {

// out[i] = in[i] limited to [-1, 1] (decoded peaks may overshoot full scale).
// The vector form keeps the scalar one's results, NaN included: maxps and
// minps return their second operand when either is NaN.
void ClampCopy(const float* in, size_t n, float* out) {
    // Shared by both loops: for n = 10 the vector loop handles 0..7 and the scalar loop finishes 8
    // and 9.
    size_t i = 0;
#if AUDIO_HAVE_SSE2
    const __m128 lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(1.0f);
    for (; i + 4 <= n; i += 4) _mm_storeu_ps(out + i, _mm_min_ps(hi, _mm_max_ps(lo, _mm_loadu_ps(in + i))));
#endif
    for (; i < n; ++i) {
        const float v = in[i];
        out[i] = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v;
    }
}

class MpegSource final : public PcmSource {
public:
    MpegSource(std::unique_ptr<ByteSource> bytes, const TagScan& tags)
        : bytes_(std::move(bytes)), scanner_(*bytes_, tags.audioStart, tags.audioEnd), audioEnd_(tags.audioEnd) {}

    bool open(std::string* error) {
        FrameRef first;
        if (!scanner_.next(&first)) {
            *error = "no MPEG audio frames found";
            return false;
        }
        format_.sampleRate = first.header.sampleRate;
        format_.channels = first.header.channels;
        queue_.setChannels(format_.channels);
        const uint64_t spf = first.header.samplesPerFrame;
        VbrHeader vbr;
        if (ReadVbrHeader(first.header, first.data, first.bytes, &vbr)) {
            if (vbr.hasGapless) {
                // The decoder's own delay shifts the audio later, so it lengthens the start skip
                // and shortens the end trim by the same amount, never below zero.
                skip_ = static_cast<uint64_t>(vbr.encoderDelay) + kDecoderDelay;
                endTrim_ = vbr.encoderPadding > kDecoderDelay ? vbr.encoderPadding - kDecoderDelay : 0;
                if (vbr.frames) {
                    const uint64_t all = vbr.frames * spf;
                    const uint64_t trim = static_cast<uint64_t>(vbr.encoderDelay) + vbr.encoderPadding;
                    remaining_ = all > trim ? all - trim : 0;
                }
            }
            // An information frame is not queued for decoding, as pendingFirst_ stays false.
            // Without a frame count the total is left at 0.
            total_ = vbr.frames ? (remaining_ != kUnlimited ? remaining_ : vbr.frames * spf) : 0;
        } else {
            pendingFirst_ = true;
            // This frame is real audio that the scanner has already passed, so its bytes are kept
            // here until decodeNext() plays it first.
            first_ = std::vector<uint8_t>(first.data, first.data + first.bytes);
            firstRef_ = first;
            const uint64_t audioBytes = audioEnd_ > first.offset ? audioEnd_ - first.offset : 0;
            // An estimate that takes each frame to be as long as the first: 417000 bytes at 417 a
            // frame give 1000 frames.
            if (first.header.frameBytes > 0) total_ = audioBytes / first.header.frameBytes * spf;
        }
        return true;
    }

    PcmFormat format() const override { return format_; }
    uint64_t totalFrames() const override { return total_; }
    std::string error() const override { return error_; }

    long read(float* dst, long maxFrames) override {
        if (!dst || maxFrames <= 0) return 0;
        const int nch = format_.channels;
        long done = 0;
        while (done < maxFrames && remaining_ > 0) {
            // The encoder's padding is the last endTrim_ frames of the
            // stream, wherever it really ends (frames lost to damage do not
            // move it): that many are held back and dropped at the end.
            const size_t held = static_cast<size_t>(endTrim_);
            const size_t pending = queue_.frames();
            if (pending <= held) {
                if (ended_) {
                    // Frames decoded before a read failure go out first.
                    if (!error_.empty() && done == 0) return -1;
                    // Whatever is left in the queue now is at most endTrim_ frames of padding, and
                    // it is never delivered. After a read failure, the -1 comes on a later call
                    // that has nothing to hand out.
                    break;
                }
                if (!decodeNext()) {
                    ended_ = true;
                    if (scanner_.readFailed()) error_ = "the file could not be read to its end";
                }
                // One decode may add no frames at all while the start skip lasts, so the queue is
                // checked again.
                continue;
            }
            size_t n = std::min(static_cast<size_t>(maxFrames - done), pending - held);
            if (n > remaining_) n = static_cast<size_t>(remaining_);
            queue_.take(dst + done * nch, n);
            done += static_cast<long>(n);
            // kUnlimited is a marker, not a count, and must not be decremented.
            if (remaining_ != kUnlimited) remaining_ -= n;
        }
        return done;
    }

private:
    static constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

    bool decodeNext() {
        FrameRef f;
        if (pendingFirst_) {
            pendingFirst_ = false;
            f = firstRef_;
            // Points the saved reference at the owned copy instead of the address the scanner
            // gave.
            f.data = first_.data();
        } else if (!scanner_.next(&f)) {
            return false;
        }
        float pcm[MpegFrameDecoder::kMaxSamples];
        // The status can be ignored: a damaged frame leaves silence in pcm, which keeps the timing
        // intact.
        decoder_.decode(f, pcm);
        const int frames = f.header.samplesPerFrame;
        const int inCh = f.header.channels;
        const int outCh = format_.channels;
        // Append this frame, less any start skip.
        size_t first = 0;
        if (skip_ > 0) {
            // The skip may span frames: 1500 with 1152-sample frames drops the first whole and 348
            // samples of the second.
            first = static_cast<size_t>(std::min<uint64_t>(skip_, static_cast<uint64_t>(frames)));
            skip_ -= first;
        }
        // Decoded peaks may overshoot full scale; the source delivers [-1, 1].
        auto clamp = [](float v) { return v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v; };
        float* out = queue_.grow(static_cast<size_t>(frames) - first);
        // The channel count may change mid-stream, but the output keeps the first frame's. Mono is
        // doubled for stereo output, and stereo is averaged for mono: 1.0 and 0.5 give 0.75.
        if (inCh == outCh) {
            ClampCopy(pcm + first * inCh, (static_cast<size_t>(frames) - first) * inCh, out);
            return true;
        }
        for (size_t i = first; i < static_cast<size_t>(frames); ++i) {
            if (outCh == 2) {
                *out++ = clamp(pcm[i]);
                *out++ = clamp(pcm[i]);
            } else {
                *out++ = clamp(0.5f * (pcm[i * 2] + pcm[i * 2 + 1]));
            }
        }
        return true;
    }

    // Must be declared before scanner_, which is constructed from *bytes_ and so needs it
    // initialised first and destroyed last.
    std::unique_ptr<ByteSource> bytes_;
    FrameScanner scanner_;
    uint64_t audioEnd_;  // where the trailing tags begin
    MpegFrameDecoder decoder_;
    PcmFormat format_;
    uint64_t total_ = 0;
    uint64_t skip_ = 0;
    uint64_t remaining_ = kUnlimited;
    bool pendingFirst_ = false;
    std::vector<uint8_t> first_;
    FrameRef firstRef_;
    uint64_t endTrim_ = 0;
    bool ended_ = false;
    PcmQueue queue_;  // decoded, not yet read
    std::string error_;
};

}  // namespace

std::unique_ptr<PcmSource> OpenMpegSource(std::unique_ptr<ByteSource> bytes, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (!bytes) {
        *error = "no input";
        return nullptr;
    }
    // The tags are scanned before bytes is moved into the source, which needs the audio range to
    // set up its scanner.
    const TagScan tags = ScanTags(*bytes);
    auto source = std::make_unique<MpegSource>(std::move(bytes), tags);
    if (!source->open(error)) return nullptr;
    return source;
}

}  // namespace audio
