/*
 * Drives Convert from a generated tone into test sinks and checks the result code, the bytes, the
 * progress reports and how far the source was read, then covers opening sources by content or name
 * and cutting out a range. ToneSource yields the same samples for the same parameters, so a second
 * instance can serve as the reference for a converted or trimmed one. RecordingHooks watches from
 * inside a conversion and can end it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "byte_stream.h"
#include "mp2/mp2_encoder.h"
#include "pipeline.h"
#include "source_open.h"
#include "source_range.h"
#include "tests/test_signals.h"

namespace audio {
namespace {

// A generated source that can fail after a given number of frames.
class ToneSource final : public PcmSource {
public:
    // The default failAfter is the largest 64-bit value, which no test gets near, so such a source
    // doesn't fail.
    ToneSource(int rate, int channels, uint64_t frames, bool declareLength, uint64_t failAfter = ~0ull)
        : rate_(rate), channels_(channels), frames_(frames), declare_(declareLength), failAfter_(failAfter) {}
    PcmFormat format() const override { return {rate_, channels_}; }
    // An undeclared length is reported as 0, the value that stands for unknown.
    uint64_t totalFrames() const override { return declare_ ? frames_ : 0; }
    long read(float* dst, long maxFrames) override {
        // Tested before the end of the data. With failAfter 10000, exactly 10000 frames are
        // delivered and the next read returns -1.
        if (pos_ >= failAfter_) return -1;
        // Neither subtraction can wrap: pos_ is below failAfter_ after the check above, and it
        // never passes frames_. At the end n becomes 0, which tells the caller there is no more.
        const uint64_t n = std::min<uint64_t>({static_cast<uint64_t>(maxFrames), frames_ - pos_, failAfter_ - pos_});
        // The value depends only on the absolute sample index, so the chunk size of the reader
        // doesn't change the signal. Sample 100, for example, is 0.25 * 3 / 97 however the reads
        // are split.
        for (uint64_t i = 0; i < n * channels_; ++i) dst[i] = 0.25f * static_cast<float>(((pos_ * channels_ + i) % 97)) / 97.0f;
        pos_ += n;
        return static_cast<long>(n);
    }
    std::string error() const override { return "the disc is gone"; }
    uint64_t position() const { return pos_; }

private:
    int rate_, channels_;
    uint64_t frames_;
    bool declare_;
    uint64_t failAfter_;
    uint64_t pos_ = 0;
};

// Keeps every progress report in order and requests a stop once stopAfter_ of them have arrived; a
// negative stopAfter_ never stops. The source and sink are borrowed and must outlive the hooks.
// Unless both are given, maxHeld_ stays 0.
class RecordingHooks : public ConversionHooks {
public:
    explicit RecordingHooks(const ToneSource* source = nullptr, const CountingSink* sink = nullptr)
        : source_(source), sink_(sink) {}
    bool stopRequested() override { return stopAfter_ >= 0 && static_cast<int>(progress_.size()) >= stopAfter_; }
    void waitWhilePaused() override { ++pauseChecks_; }
    void progress(uint64_t done, uint64_t total) override {
        progress_.emplace_back(done, total);
        if (source_ && sink_) {
            // Source frames read but not yet in the output: what the pipeline holds.
            const uint64_t written = sink_->count() / 576 * 1152;  // 192 kbit/s frames
            // The unsigned difference would wrap when the output count is ahead, which can happen
            // because a 44.1 kHz source gives more frames at 48 kHz than were read.
            maxHeld_ = std::max(maxHeld_, source_->position() > written ? source_->position() - written : 0);
        }
    }
    std::vector<std::pair<uint64_t, uint64_t>> progress_;
    int stopAfter_ = -1;
    int pauseChecks_ = 0;
    uint64_t maxHeld_ = 0;

private:
    const ToneSource* source_;
    const CountingSink* sink_;
};

TEST(Pipeline, ReportsProgressUpToTheEnd) {
    ToneSource source(48000, 2, 48000 * 3, true);
    CountingSink sink;
    RecordingHooks hooks;
    std::string error;
    ASSERT_EQ(ConversionResult::Done, Convert(source, sink, {}, &hooks, &error)) << error;
    // Progress counts MPEG frames, not samples: 144000 / 1152 is exactly 125, which makes 72000
    // bytes of output.
    const uint64_t frames = (48000 * 3 + 1151) / 1152;
    EXPECT_EQ(sink.count(), frames * 576);
    ASSERT_FALSE(hooks.progress_.empty());
    for (size_t i = 1; i < hooks.progress_.size(); ++i) EXPECT_GE(hooks.progress_[i].first, hooks.progress_[i - 1].first);
    EXPECT_EQ(hooks.progress_.back().first, frames);
    EXPECT_EQ(hooks.progress_.back().second, frames);
    EXPECT_EQ(hooks.progress_.front().second, frames) << "the total is known from the start";
    EXPECT_GT(hooks.pauseChecks_, 0);
}

// At 48 kHz the encoder runs in line; resampling, on a thread of its own.
TEST(Pipeline, StopsWhenAsked) {
    for (int rate : {48000, 44100}) {
        ToneSource source(rate, 2, static_cast<uint64_t>(rate) * 10, true);
        CountingSink sink;
        RecordingHooks hooks;
        hooks.stopAfter_ = 3;
        EXPECT_EQ(ConversionResult::Stopped, Convert(source, sink, {}, &hooks, nullptr)) << rate;
        // The source holds ten seconds. Two leave room for what was read ahead before the third
        // report.
        EXPECT_LT(source.position(), static_cast<uint64_t>(rate) * 2) << rate << ": it must not read on after the stop";
    }
}

// Memory stays bounded whatever the length: output leaves while input arrives.
TEST(Pipeline, StreamsALongSourceOfUnknownLength) {
    ToneSource source(44100, 1, 44100 * 10, false);  // length not declared
    CountingSink sink;
    RecordingHooks hooks(&source, &sink);
    std::string error;
    ASSERT_EQ(ConversionResult::Done, Convert(source, sink, {}, &hooks, &error)) << error;
    // Ten seconds make about 417 MPEG frames, so reports have to come throughout the run and not
    // just at its end.
    EXPECT_GT(hooks.progress_.size(), 100u);
    // The limit is 18432 frames, against 441000 in the source.
    EXPECT_LT(hooks.maxHeld_, 4u * 4608) << "the pipeline buffers a few chunks, not the file";
    EXPECT_EQ(hooks.progress_.front().second, 0u) << "unknown total";
}

// A disk that fills up: keeps `room` bytes and refuses every write after them.
class FillingSink final : public ByteSink {
public:
    explicit FillingSink(size_t room) : room_(room) {}
    bool write(const void*, size_t n) override {
        // A write is taken whole or not at all; this check also keeps room_ from wrapping below
        // zero.
        if (n > room_) return false;
        room_ -= n;
        return true;
    }

private:
    size_t room_;
};

// The encoder runs on a thread of its own: the stream must be byte for byte
// the one an encoder fed in line gives, at 48 kHz and through the resampler.
TEST(Pipeline, OutputIsTheSameAsEncodingInLine) {
    for (int rate : {48000, 44100}) {
        // The odd 333 frames leave the last MPEG frame partly filled: at 48 kHz, 96333 samples are
        // 83 frames and 717 samples. The end of the stream is therefore compared too.
        ToneSource source(rate, 2, static_cast<uint64_t>(rate) * 2 + 333, true);
        MemorySink threaded;
        std::string error;
        ASSERT_EQ(ConversionResult::Done, Convert(source, threaded, {}, nullptr, &error)) << error;

        // Convert has used up the first source, so the reference run needs a new one with the same
        // parameters.
        std::unique_ptr<PcmSource> prepared =
            PrepareForEncoder(std::make_unique<ToneSource>(rate, 2, static_cast<uint64_t>(rate) * 2 + 333, true));
        // The defaults here have to mean the same as the empty settings given to Convert, or the
        // streams would differ for that reason alone.
        mp2::EncoderConfig config;
        mp2::Encoder encoder(config);
        MemorySink inLine;
        std::vector<float> chunk(1000 * 2);
        // Reads of 1000 frames don't line up with the 1152 of an MPEG frame. A failed read ends
        // the loop just as the end of the data does.
        for (long got; (got = prepared->read(chunk.data(), 1000)) > 0;)
            ASSERT_TRUE(encoder.write(chunk.data(), static_cast<size_t>(got), inLine));
        ASSERT_TRUE(encoder.finish(inLine));
        // Sizes are compared on their own so that a failure prints both numbers; the next check
        // yields only true or false.
        EXPECT_EQ(threaded.bytes().size(), inLine.bytes().size()) << rate;
        EXPECT_TRUE(threaded.bytes() == inLine.bytes()) << rate << " Hz: the streams differ";
    }
}

TEST(Pipeline, ReportsFailures) {
    {
        // The source breaks off after 10000 of its 48000 frames, and its own error text must reach
        // the caller unchanged.
        ToneSource source(48000, 2, 48000, true, 10000);
        CountingSink sink;
        std::string error;
        EXPECT_EQ(ConversionResult::SourceFailed, Convert(source, sink, {}, nullptr, &error));
        EXPECT_EQ(error, "the disc is gone");
    }
    {
        class FullDisk : public ByteSink {
        public:
            bool write(const void*, size_t) override { return false; }
        } sink;
        ToneSource source(48000, 2, 48000, true);
        std::string error;
        EXPECT_EQ(ConversionResult::OutputFailed, Convert(source, sink, {}, nullptr, &error));
        EXPECT_FALSE(error.empty());
    }
    for (int rate : {48000, 44100}) {
        // A disk that fills up part way: the conversion ends there, without
        // reading the rest of a long source.
        FillingSink sink(100000);
        ToneSource source(rate, 2, static_cast<uint64_t>(rate) * 60, true);
        std::string error;
        EXPECT_EQ(ConversionResult::OutputFailed, Convert(source, sink, {}, nullptr, &error)) << rate;
        EXPECT_FALSE(error.empty());
        EXPECT_LT(source.position(), static_cast<uint64_t>(rate) * 10) << rate;
    }
    // 32 and 80 are valid for one channel but not for the two of this source; the others are valid
    // for neither. The sink must stay untouched.
    for (int bitrate : {0, 32, 80, 100, 448}) {
        ToneSource source(48000, 2, 48000, true);
        CountingSink sink;
        ConversionSettings settings;
        settings.bitrateKbps = bitrate;
        EXPECT_EQ(ConversionResult::BadSettings, Convert(source, sink, settings, nullptr, nullptr)) << bitrate;
        EXPECT_EQ(sink.count(), 0u);
    }
    {
        // A declared length of 0 looks the same as an unknown one, so the total alone doesn't show
        // that the source is empty.
        ToneSource source(48000, 2, 0, true);
        CountingSink sink;
        EXPECT_EQ(ConversionResult::SourceFailed, Convert(source, sink, {}, nullptr, nullptr)) << "nothing to convert";
    }
}

TEST(SourceOpen, ChoosesByContentThenByExtension) {
    test::WavSpec layout;
    const std::string wav = test::MakeWav(layout, std::vector<float>(200, 0.1f));
    std::string error;
    // Content wins over a misleading name.
    EXPECT_TRUE(OpenSource(std::make_unique<MemorySource>(wav.data(), wav.size()), "mp3", &error)) << error;
    // Nothing known, by content or name.
    const std::string text = "just some text, not audio at all";
    EXPECT_FALSE(OpenSource(std::make_unique<MemorySource>(text.data(), text.size()), "txt", &error));
    EXPECT_EQ(error, "unsupported input format");
    // A name that promises WAVE, but a broken file: that reader's error.
    EXPECT_FALSE(OpenSource(std::make_unique<MemorySource>(text.data(), text.size()), "wav", &error));
    EXPECT_EQ(error, "not a WAVE file");
    // Emptiness is reported ahead of the error of the reader that the name would choose.
    EXPECT_FALSE(OpenSource(std::make_unique<MemorySource>("", 0), "wav", &error));
    EXPECT_EQ(error, "the file is empty");
    // The last dot counts, but only within the last path component, after either kind of slash;
    // the result is in lower case.
    const struct {
        const char* path;
        const char* ext;
    } names[] = {{"C:\\Music\\Song.WAV", "wav"}, {"/a.b/c", ""}, {"x.tar.gz", "gz"}, {"noext", ""}, {"dir\\.hidden", "hidden"}};
    for (const auto& n : names) EXPECT_EQ(ExtensionOf(n.path), n.ext) << n.path;
}

}  // namespace
}  // namespace audio

namespace audio {
namespace {

TEST(SourceRange, DeliversThePartAskedFor) {
    // An end of 0 means up to the end of the source, and an end past it is cut back. The end is
    // exclusive: 1000 to 2000 gives 1000 frames. A start beyond the source gives nothing.
    const struct {
        uint64_t start, end;
        uint64_t expectFirst, expectCount;
    } cases[] = {{0, 0, 0, 48000}, {1000, 0, 1000, 47000}, {1000, 2000, 1000, 1000}, {0, 99999, 0, 48000}, {60000, 0, 0, 0}};
    for (const auto& c : cases) {
        auto tone = std::make_unique<ToneSource>(48000, 1, 48000, true);
        // The same tone as a reference, to find where the part starts.
        ToneSource reference(48000, 1, 48000, true);
        std::vector<float> all(48000);
        ASSERT_EQ(reference.read(all.data(), 48000), 48000);
        RangeSource range(std::move(tone), c.start, c.end);
        EXPECT_EQ(range.totalFrames(), c.expectCount) << c.start << ".." << c.end;
        // 700 doesn't divide the expected counts, so the last read comes up short: a part of 1000
        // frames arrives as 700 and 300.
        std::vector<float> got, chunk(700);
        for (long n; (n = range.read(chunk.data(), 700)) > 0;) got.insert(got.end(), chunk.begin(), chunk.begin() + n);
        ASSERT_EQ(got.size(), c.expectCount) << c.start << ".." << c.end;
        for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], all[c.expectFirst + i]);
    }
    // Ten million units of 100 ns are one second. Negative times count as 0, and 441 frames at
    // 44100 Hz add 100000 units.
    EXPECT_EQ(FramesOf100ns(10000000, 44100), 44100u);
    EXPECT_EQ(FramesOf100ns(-5, 44100), 0u);
    EXPECT_EQ(DurationIn100ns(44100 * 3 + 441, 44100), 30100000);
    // 2^40 * 10000000 exceeds a signed 64-bit integer, so the expected value is built from whole
    // seconds and the remainder.
    EXPECT_EQ(DurationIn100ns(1ull << 40, 48000), static_cast<int64_t>((1ull << 40) / 48000 * 10000000 + (1ull << 40) % 48000 * 10000000 / 48000));
}

}  // namespace
}  // namespace audio
