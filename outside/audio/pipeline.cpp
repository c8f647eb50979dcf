/*
 * Pulls PCM from a caller's source, brings it to 48 kHz stereo and pushes it in chunks to an
 * encoder that writes the sink. Convert checks the format and settings first, then wraps the input
 * in PrepareForEncoder's adaptors and loops until a read returns 0. Hooks run between chunks on
 * the calling thread, and finish() must follow the last push before the result is judged.
 */
#include "pipeline.h"

#include <vector>

#include "encoding_worker.h"
#include "mp2/mp2_encoder.h"
#include "mp2/mp2_tables.h"
#include "resample/resampler.h"

namespace audio {

namespace {

constexpr long kChunkFrames = 4608;  // four MPEG frames

// Borrows a source owned by the caller, so the adaptors can own their upstream.
class BorrowedSource final : public PcmSource {
public:
    explicit BorrowedSource(PcmSource& s) : s_(s) {}
    PcmFormat format() const override { return s_.format(); }
    uint64_t totalFrames() const override { return s_.totalFrames(); }
    long read(float* dst, long maxFrames) override { return s_.read(dst, maxFrames); }
    std::string error() const override { return s_.error(); }

private:
    PcmSource& s_;
};

}  // namespace

// Resampling comes before the channel copy, so a mono source is filtered as one plane instead of
// two identical ones.
std::unique_ptr<PcmSource> PrepareForEncoder(std::unique_ptr<PcmSource> source) {
    if (source->format().sampleRate != kOutputRate)
        source = std::make_unique<ResamplingSource>(std::move(source), kOutputRate);
    if (source->format().channels == 1) source = std::make_unique<MonoToStereoSource>(std::move(source));
    return source;
}

ConversionResult Convert(PcmSource& input, ByteSink& sink, const ConversionSettings& settings,
                         ConversionHooks* hooks, std::string* error) {
    // Gives later failure paths a string to write to when the caller passes null.
    std::string ignored;
    if (!error) error = &ignored;
    const PcmFormat in = input.format();
    if (in.channels < 1 || in.channels > 2 || in.sampleRate <= 0) {
        *error = "the source format is not usable";
        return ConversionResult::SourceFailed;
    }
    mp2::EncoderConfig config;
    config.sampleRate = kOutputRate;
    config.channels = 2;
    config.bitrateKbps = settings.bitrateKbps;
    // Taken from the input's own format, since the prepared source reports two channels even for
    // mono.
    config.duplicatedMono = in.channels == 1;
    if (!mp2::IsValidConfig(config, error)) return ConversionResult::BadSettings;

    std::unique_ptr<PcmSource> source = PrepareForEncoder(std::make_unique<BorrowedSource>(input));
    // Encoding gets a thread of its own when the source side has work of
    // weight to overlap with it (resampling); a source already at the output
    // rate is read faster than handing its blocks over costs under Wine.
    const bool ownThread = in.sampleRate != kOutputRate;
    EncodingWorker encoder(config, sink, ownThread);
    const uint64_t expected = source->totalFrames();
    // Rounds up, so a partial last frame counts: 1153 samples give 2 frames of 1152. An unknown
    // length of 0 stays 0.
    const uint64_t expectedMpegFrames = (expected + mp2::kFrameSamples - 1) / mp2::kFrameSamples;
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * 2);
    for (;;) {
        if (hooks) {
            // Waiting comes before the stop check, so a stop requested during a pause ends the
            // conversion without another read.
            hooks->waitWhilePaused();
            if (hooks->stopRequested()) return ConversionResult::Stopped;
        }
        const long got = source->read(chunk.data(), kChunkFrames);
        if (got < 0) {
            *error = source->error();
            if (error->empty()) *error = "read error";
            return ConversionResult::SourceFailed;
        }
        // Only 0 ends the stream; a short read is encoded and the loop goes on.
        if (got == 0) break;
        if (!encoder.push(chunk.data(), got)) {
            *error = "cannot write the output";
            return ConversionResult::OutputFailed;
        }
        if (hooks) hooks->progress(encoder.framesWritten(), expectedMpegFrames);
    }
    if (!encoder.finish()) {
        *error = "cannot write the output";
        return ConversionResult::OutputFailed;
    }
    if (encoder.framesWritten() == 0) {
        *error = "the source holds no audio";
        return ConversionResult::SourceFailed;
    }
    // The estimate may be unknown or off, so the final report uses the real count for both values.
    if (hooks) hooks->progress(encoder.framesWritten(), encoder.framesWritten());
    return ConversionResult::Done;
}

}  // namespace audio
