// Damaged and hostile input: the decoder resynchronises, errors out or
// skips, and never reads out of bounds (the native tree runs under ASan).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

#include "audio_fixtures.h"
#include "byte_reading.h"
#include "mpeg_probe.h"
#include "mpeg_source.h"

namespace {

using audiotest::Quote;

audiotest::Decoded DecodeBytes(const std::vector<uint8_t>& bytes, bool* opened) {
    std::string error;
    auto src = audio::OpenMpegSource(std::make_unique<audio::MemorySource>(bytes.data(), bytes.size()), &error);
    *opened = src != nullptr;
    if (!src) return {};
    return audiotest::Drain(*src);
}

class DamagedStream : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new audiotest::TempDir;
        const std::string wav = dir_->file("in.wav");
        audiotest::MakeSignal(wav, 44100, 2, 4.0);
        struct { const char* name; const char* tool; } kinds[] = {
            {"l3.mp3", "lame --quiet -b 128"}, {"l2.mp2", "twolame --quiet -b 192"}};
        for (const auto& k : kinds) {
            const std::string out = dir_->file(k.name);
            ASSERT_EQ(0, audiotest::Run(std::string(k.tool) + " " + Quote(wav) + " " + Quote(out)));
        }
    }
    static void TearDownTestSuite() { delete dir_; }
    static std::vector<uint8_t> File(const char* name) { return audiotest::ReadBytes(dir_->file(name)); }
    static audiotest::TempDir* dir_;
};
audiotest::TempDir* DamagedStream::dir_ = nullptr;

// Garbage in the middle: the frames before and after still decode as in the
// clean file, and the stream keeps its length within the frames lost.
TEST_F(DamagedStream, DecodesPastOverwrittenBytes) {
    struct { const char* file; size_t at; size_t length; } cases[] = {
        {"l3.mp3", 20000, 3000}, {"l3.mp3", 40000, 1}, {"l2.mp2", 30000, 5000}, {"l2.mp2", 50000, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.at));
        const std::vector<uint8_t> clean = File(c.file);
        std::vector<uint8_t> bad = clean;
        std::mt19937 rng(static_cast<uint32_t>(c.at));
        for (size_t i = 0; i < c.length; ++i) bad[c.at + i] = static_cast<uint8_t>(rng());
        bool ok = false;
        const audiotest::Decoded a = DecodeBytes(clean, &ok);
        ASSERT_TRUE(ok);
        const audiotest::Decoded b = DecodeBytes(bad, &ok);
        ASSERT_TRUE(ok);
        ASSERT_FALSE(b.failed);
        const long frames = static_cast<long>(a.samples.size() / 2);
        const long damagedFrames = static_cast<long>(b.samples.size() / 2);
        const long lostAllowed = static_cast<long>(1152 * (c.length / 400 + 3));
        EXPECT_LE(std::labs(frames - damagedFrames), lostAllowed);
        // The last second lines up with the clean decode again.
        std::vector<float> tailA(a.samples.end() - 44100 * 2, a.samples.end());
        std::vector<float> tailB(b.samples.end() - 44100 * 2, b.samples.end());
        const audiotest::Match m = audiotest::Compare(tailB, tailA, 2, 50, 0);
        EXPECT_EQ(0, m.lag);
        EXPECT_GE(m.snrDb, 100.0);
    }
}

// Flipped bits in a frame's check word make that frame silent, not noise.
TEST_F(DamagedStream, CheckWordMismatchSilencesTheFrame) {
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav"), mp2 = dir.file("crc.mp2");
    audiotest::MakeSignal(wav, 48000, 2, 2.0);
    ASSERT_EQ(0, audiotest::Run("twolame --quiet -p -b 192 " + Quote(wav) + " " + Quote(mp2)));
    std::vector<uint8_t> bytes = audiotest::ReadBytes(mp2);
    const size_t frameBytes = 576;  // 192 kbit/s at 48 kHz
    const size_t target = 40;
    bytes[target * frameBytes + 4] ^= 0x5A;  // the stored check word
    bool ok = false;
    const audiotest::Decoded d = DecodeBytes(bytes, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(d.samples.size(), audiotest::Decoded(DecodeBytes(audiotest::ReadBytes(mp2), &ok)).samples.size());
    double inside = 0, before = 0;
    for (size_t i = target * 1152 * 2; i < (target + 1) * 1152 * 2; ++i) inside += std::fabs(d.samples[i]);
    for (size_t i = (target - 1) * 1152 * 2; i < target * 1152 * 2; ++i) before += std::fabs(d.samples[i]);
    EXPECT_GT(before, 1.0);
    // The frame's own samples are silent apart from the filter bank's tail
    // of the frame before.
    double lateInside = 0;
    for (size_t i = (target * 1152 + 600) * 2; i < (target + 1) * 1152 * 2; ++i) lateInside += std::fabs(d.samples[i]);
    EXPECT_LT(lateInside, 1e-3);
    EXPECT_LT(inside, before);
}

TEST_F(DamagedStream, TruncatedFileEndsCleanly) {
    for (const char* name : {"l3.mp3", "l2.mp2"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> clean = File(name);
        for (size_t keep : {size_t(4), size_t(300), clean.size() / 2 + 123, clean.size() - 1}) {
            std::vector<uint8_t> cut(clean.begin(), clean.begin() + keep);
            bool ok = false;
            const audiotest::Decoded d = DecodeBytes(cut, &ok);
            EXPECT_FALSE(d.failed);
            const double share = static_cast<double>(keep) / clean.size();
            const double decodedShare = ok ? static_cast<double>(d.samples.size()) / (4.0 * 44100 * 2) : 0.0;
            EXPECT_NEAR(share, decodedShare, 0.05) << keep;
        }
    }
}

// A file whose reads start failing part-way (a bad sector, a vanished
// network share): the failure is reported, not taken for the end of the
// stream.
class FailingSource final : public audio::ByteSource {
public:
    FailingSource(const std::vector<uint8_t>& bytes, uint64_t failFrom) : bytes_(bytes), failFrom_(failFrom) {}
    long long read(void* dst, size_t n) override {
        if (pos_ >= failFrom_) return -1;
        if (n > failFrom_ - pos_) n = static_cast<size_t>(failFrom_ - pos_);
        if (n > bytes_.size() - pos_) n = static_cast<size_t>(bytes_.size() - pos_);
        std::memcpy(dst, bytes_.data() + pos_, n);
        pos_ += n;
        return static_cast<long long>(n);
    }
    bool seek(uint64_t offset) override {
        if (offset > bytes_.size()) return false;
        pos_ = offset;
        return true;
    }
    uint64_t tell() const override { return pos_; }
    uint64_t size() const override { return bytes_.size(); }

private:
    const std::vector<uint8_t>& bytes_;
    uint64_t failFrom_;
    uint64_t pos_ = 0;
};

TEST(MpegReadError, IsReportedNotTakenForTheEnd) {
    // Long enough that the failure lies well behind the first read window.
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav");
    audiotest::MakeSignal(wav, 44100, 2, 10.0);
    struct { const char* name; const char* tool; } kinds[] = {
        {"l3.mp3", "lame --quiet -b 128"}, {"l2.mp2", "twolame --quiet -b 192"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = dir.file(k.name);
        ASSERT_EQ(0, audiotest::Run(std::string(k.tool) + " " + Quote(wav) + " " + Quote(path)));
        const std::vector<uint8_t> bytes = audiotest::ReadBytes(path);
        const uint64_t failFrom = bytes.size() * 3 / 4;
        std::string error;
        auto src = audio::OpenMpegSource(std::make_unique<FailingSource>(bytes, failFrom), &error);
        ASSERT_TRUE(src) << error;
        const audiotest::Decoded d = audiotest::Drain(*src);
        EXPECT_TRUE(d.failed) << "a read error ended the stream as if it were complete";
        EXPECT_FALSE(src->error().empty());
        // What was read before the failure was delivered first.
        EXPECT_GT(d.samples.size(), 44100u * 2 * 2);

        // The probe walks every header of a stream without an information
        // frame: one it could not read leaves it without a length.
        if (std::string(k.name) == "l2.mp2") {
            FailingSource probeBytes(bytes, failFrom);
            audio::MpegProbeResult probe;
            EXPECT_FALSE(audio::ProbeMpegAudio(probeBytes, &probe)) << "a partly read file got a length";
        }
    }
}

// Bytes that are not MPEG audio, or only look like it.
TEST(MpegHostileInput, RejectsOrSkipsWithoutHanging) {
    std::mt19937 rng(42);
    std::vector<uint8_t> random(256 * 1024);
    for (auto& b : random) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> ones(64 * 1024, 0xFF);
    std::vector<uint8_t> syncWords;  // valid-looking headers and nothing else
    for (int i = 0; i < 16 * 1024; ++i) syncWords.insert(syncWords.end(), {0xFF, 0xFB, 0x90, 0x64});
    std::vector<uint8_t> hugeTag = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    hugeTag.resize(4096, 0);
    std::vector<uint8_t> empty;

    struct { const char* name; const std::vector<uint8_t>* bytes; } cases[] = {
        {"random", &random}, {"all ones", &ones}, {"sync words", &syncWords}, {"huge tag", &hugeTag}, {"empty", &empty}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        bool ok = false;
        const audiotest::Decoded d = DecodeBytes(*c.bytes, &ok);
        EXPECT_FALSE(d.failed);
        // Whatever is found, it is less than a tenth of a second of sound.
        EXPECT_LT(d.samples.size(), 4410u * 2) << "decoded from junk";
        audio::MemorySource mem(c.bytes->data(), c.bytes->size());
        audio::MpegProbeResult probe;
        EXPECT_FALSE(audio::ProbeMpegAudio(mem, &probe) && probe.samples > 4410);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
}

// A real stream behind a tag header whose size runs past the end of the
// file: the header is skipped and the audio found behind it.
TEST_F(DamagedStream, HugeTagSizeBeforeAudio) {
    std::vector<uint8_t> bytes = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    const std::vector<uint8_t> mp3 = File("l3.mp3");
    bytes.insert(bytes.end(), mp3.begin(), mp3.end());
    bool ok = false;
    const audiotest::Decoded d = DecodeBytes(bytes, &ok);
    ASSERT_TRUE(ok);
    const audiotest::Decoded clean = DecodeBytes(mp3, &ok);
    EXPECT_EQ(clean.samples, d.samples);
}

}  // namespace
