/*
 * Checks the WAVE reader from outside: files mostly built in memory by MakeWav, or written by sox,
 * are opened and read to the end by ReadAll, and the decoded floats are compared with the input or
 * with fixed expectations. The parameterised suite covers encodings and chunk layouts; the other
 * tests cover down-mixing, float data out of range, truncated data and files that must be refused.
 * A null source in Decoded means the open failed, so the tests that look at samples assert the
 * source first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "byte_stream.h"
#include "tests/test_signals.h"
#include "wav/wav_reader.h"

namespace audio {
namespace {

// The source is kept next to its samples so that a test can still ask for the format and the frame
// count after reading. The error holds the message of a failed open or of a failed read.
struct Decoded {
    std::unique_ptr<PcmSource> source;
    std::vector<float> samples;
    std::string error;
};

Decoded ReadAll(const std::string& bytes) {
    Decoded d;
    d.source = OpenWav(std::make_unique<MemorySource>(bytes.data(), bytes.size()), &d.error);
    if (!d.source) return d;
    // Room for 1000 frames of two channels, the most the reader delivers whatever the file holds.
    std::vector<float> chunk(1000 * 2);
    for (;;) {
        // Zero marks the end and a negative count an error. A short count is neither, so the loop
        // goes on until one of them comes.
        const long got = d.source->read(chunk.data(), 1000);
        if (got <= 0) {
            if (got < 0) d.error = d.source->error();
            break;
        }
        d.samples.insert(d.samples.end(), chunk.begin(), chunk.begin() + got * d.source->format().channels);
    }
    return d;
}

struct FormatCase {
    const char* name;
    test::WavSpec layout;
    float tolerance;  // half a quantisation step of the format
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

// Writes a known signal in the case's format, reads it back and bounds the largest error of any
// sample. The 0.99 peak stays clear of +1, which integer formats cannot hold. At 8 bits, 0.99 is
// stored as round(254.72) = 255 and read as 127 / 128 = 0.9922, an error of 0.0022 against the
// allowed 1 / 256 = 0.0039.
TEST_P(WavFormats, DeliversTheSamplesItWasGiven) {
    const FormatCase& c = GetParam();
    // A ramp over the whole range, different in each channel.
    std::vector<float> in;
    const int frames = 3001;  // odd: the data chunk gets a pad byte at 8 bits mono
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < c.layout.channels; ++ch)
            in.push_back(std::sin(0.01f * i * (ch + 1)) * 0.99f);
    const std::string bytes = test::MakeWav(c.layout, in);
    Decoded d = ReadAll(bytes);
    ASSERT_TRUE(d.source) << d.error;
    EXPECT_EQ(d.source->format().sampleRate, c.layout.rate);
    EXPECT_EQ(d.source->format().channels, c.layout.channels);
    EXPECT_EQ(d.source->totalFrames(), static_cast<uint64_t>(frames));
    // Must hold before the loop below, which indexes both vectors by the size of the input.
    ASSERT_EQ(d.samples.size(), in.size());
    float worst = 0.0f;
    for (size_t i = 0; i < in.size(); ++i) worst = std::max(worst, std::fabs(d.samples[i] - in[i]));
    EXPECT_LE(worst, c.tolerance);
}

test::WavSpec Spec(uint16_t tag, int bits, int channels, int rate) {
    test::WavSpec s;
    s.formatTag = tag;
    s.bits = bits;
    s.channels = channels;
    s.rate = rate;
    return s;
}

test::WavSpec Extensible(test::WavSpec s, uint32_t mask) {
    s.extensible = true;
    s.channelMask = mask;
    return s;
}

// Puts an odd-sized chunk ahead of the format and another chunk behind the data, so the reader
// finds the format only if it skips the pad byte, and must not take the trailing chunk for
// samples.
test::WavSpec WithChunks(test::WavSpec s) {
    s.oddChunkBefore = true;
    s.chunkAfterData = true;
    return s;
}

// The 8- and 16-bit tolerances are half a step: 1 / 256 for steps of 1 / 128, and 1 / 65536 for
// steps of 1 / 32768. From 24 bits up the limit is a small fixed bound that leaves room for float
// rounding. The last argument names each test after its case, so the names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavFormats,
    ::testing::Values(FormatCase{"pcm8_mono_8000", Spec(1, 8, 1, 8000), 1.0f / 256},
                      FormatCase{"pcm16_stereo_44100", Spec(1, 16, 2, 44100), 1.0f / 65536},
                      FormatCase{"pcm16_mono_48000", Spec(1, 16, 1, 48000), 1.0f / 65536},
                      FormatCase{"pcm24_stereo_96000", Spec(1, 24, 2, 96000), 1e-6f},
                      FormatCase{"pcm32_mono_22050", Spec(1, 32, 1, 22050), 1e-6f},
                      FormatCase{"float32_stereo_48000", Spec(3, 32, 2, 48000), 1e-7f},
                      FormatCase{"float64_mono_32000", Spec(3, 64, 1, 32000), 1e-7f},
                      FormatCase{"extensible_pcm24", Extensible(Spec(1, 24, 2, 48000), 0x3), 1e-6f},
                      FormatCase{"extensible_float", Extensible(Spec(3, 32, 1, 11025), 0x4), 1e-7f},
                      FormatCase{"odd_chunk_and_chunk_after_data", WithChunks(Spec(1, 8, 1, 12345)), 1.0f / 256}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Feeds one channel at a time, so that each output value shows that channel's gain by itself, then
// all six together to check the sum.
TEST(WavReader, MixesSurroundDownToStereoWithoutClipping) {
    // 5.1 (FL FR FC LFE BL BR) at full scale in every channel but one.
    test::WavSpec layout = Extensible(Spec(3, 32, 6, 48000), 0x3F);
    struct Case {
        int channel;  // the channel that carries +1 (all others 0)
        float left, right;
    };
    // norm is 1 / 2.4142 = 0.4142, so a front channel arrives at 0.4142 on its own side and the
    // centre at 0.7071 * 0.4142 = 0.2929 on both. The LFE channel is left out of the mix.
    const float side = 0.70710678f, norm = 1.0f / (1.0f + side + side);  // FL + FC + BL feed the left
    const Case cases[] = {{0, norm, 0}, {1, 0, norm}, {2, side * norm, side * norm}, {3, 0, 0}, {4, side * norm, 0}, {5, 0, side * norm}};
    for (const Case& c : cases) {
        std::vector<float> in(6 * 10, 0.0f);
        for (int f = 0; f < 10; ++f) in[f * 6 + c.channel] = 1.0f;
        Decoded d = ReadAll(test::MakeWav(layout, in));
        ASSERT_TRUE(d.source) << d.error;
        ASSERT_EQ(d.source->format().channels, 2);
        ASSERT_EQ(d.samples.size(), 20u);
        EXPECT_NEAR(d.samples[0], c.left, 1e-6) << "channel " << c.channel;
        EXPECT_NEAR(d.samples[1], c.right, 1e-6) << "channel " << c.channel;
    }
    // Everything at full scale: the mix stays within [-1, 1], rounding included.
    for (float level : {1.0f, -1.0f}) {
        Decoded d = ReadAll(test::MakeWav(layout, std::vector<float>(6 * 10, level)));
        ASSERT_TRUE(d.source);
        for (float s : d.samples) EXPECT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    }
}

TEST(WavReader, TwelveChannelsWhoseGainsRoundAboveOneStayWithinFullScale) {
    // Twelve channels at -1 whose gains, scaled to sum to one, round to a
    // little more than one (found by the reader's fuzz target).
    const char kFile[] = "\x52\x49\x46\x46\x24\x00\x24\xc7\x57\x41\x56\x45\x66\x6d\x74\x20\x2b\x00\x00\x00\x01\x00\x0c\x00\x00\x63\x08\x00\x20\x00\x65\x00\x0c\x00\x01\x00\x66\x6d\x74\xe5\xef\xff\xff\x01\x00\x00\x0a\x00\x00\x00\x00\x4d\x3e\x3e\x3e\x3e\x3e\x3e\x3e\xc7\x57\x41\x56\x45\x64\x61\x74\x61\x66\x6d\x74\x20\x2b\x00\x00\x00\x61\x00\x74\x6d\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xd8\xaa\x00";
    // The explicit length keeps the zero bytes inside the data, and the minus one drops the
    // terminator that the literal adds.
    Decoded d = ReadAll(std::string(kFile, sizeof kFile - 1));
    ASSERT_TRUE(d.source) << d.error;
    // Without this an empty result would pass, as the loop would have nothing to check.
    ASSERT_FALSE(d.samples.empty());
    for (float s : d.samples) EXPECT_TRUE(s >= -1.0f && s <= 1.0f) << s;
}

TEST(WavReader, FloatGarbageBecomesFiniteAndInRange) {
    test::WavSpec layout = Spec(3, 32, 1, 48000);
    std::string bytes = test::MakeWav(layout, std::vector<float>(4, 0.0f));
    const float values[4] = {NAN, INFINITY, -7.0f, 0.25f};
    // Four 4-byte samples are the last 16 bytes of the file: no chunk follows the data and its
    // even size needs no padding. Writing them here gets round MakeWav, which clamps its input to
    // [-1, 1].
    std::memcpy(&bytes[bytes.size() - 16], values, 16);
    Decoded d = ReadAll(bytes);
    ASSERT_TRUE(d.source) << d.error;
    ASSERT_EQ(d.samples.size(), 4u);
    EXPECT_EQ(d.samples[0], 0.0f);
    // Infinity counts as garbage and becomes silence, unlike the finite -7, which is clamped to
    // full scale.
    EXPECT_EQ(d.samples[1], 0.0f);
    EXPECT_EQ(d.samples[2], -1.0f);
    EXPECT_EQ(d.samples[3], 0.25f);
}

TEST(WavReader, TruncatedDataDeliversWhatIsThere) {
    std::vector<float> in(2 * 1000, 0.5f);
    std::string bytes = test::MakeWav(Spec(1, 16, 2, 48000), in);
    // The data chunk's size field still says 4000 bytes, but 2998 are left: 749 whole frames of 4
    // bytes, and 2 bytes that must not turn into a frame.
    bytes.resize(bytes.size() - 4 * 250 - 2);  // 250 frames and half a frame missing
    Decoded d = ReadAll(bytes);
    ASSERT_TRUE(d.source) << d.error;
    EXPECT_EQ(d.source->totalFrames(), 749u);
    EXPECT_EQ(d.samples.size(), 2u * 749);
}

// Files that are not playable: an error, never a crash or a hang.
TEST(WavReader, RejectsBadFiles) {
    const std::string good = test::MakeWav(Spec(1, 16, 2, 48000), std::vector<float>(200, 0.1f));
    // Each call patches a fresh copy of the good file, so a case differs from a playable file only
    // in the bytes it names.
    auto patched = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::string s = good;
        size_t i = offset;
        for (uint8_t b : bytes) s[i++] = static_cast<char>(b);
        return s;
    };
    std::string random(4096, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (char& c : random) c = static_cast<char>(rng());
    std::string randomWithHeader = "RIFF\x10\0\0\0WAVE" + random;
    // Offsets in the fixture: "fmt " chunk at 12, its body at 20; "data" at 36.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"riff header only", good.substr(0, 12)},
        {"cut inside the format chunk", good.substr(0, 30)},
        {"no data chunk", good.substr(0, 36)},
        {"zero-length data", test::MakeWav(Spec(1, 16, 2, 48000), {})},
        {"zero channels", patched(22, {0, 0})},
        {"sixty-five thousand channels", patched(22, {0xFF, 0xFF})},
        {"zero sample rate", patched(24, {0, 0, 0, 0})},
        {"absurd sample rate", patched(24, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"zero block alignment", patched(32, {0, 0})},
        {"block alignment too small for the bits", patched(32, {2, 0})},
        {"zero bits", patched(34, {0, 0})},
        {"unknown encoding", patched(20, {0x55, 0})},
        {"format chunk too short", patched(16, {8, 0, 0, 0})},
        {"random bytes", random},
        {"random bytes after a RIFF header", randomWithHeader},
    };
    // A refusal needs both a null source and a message; the case's name tells which file broke the
    // rule.
    for (const auto& c : cases) {
        Decoded d = ReadAll(c.bytes);
        EXPECT_FALSE(d.source) << c.name;
        EXPECT_FALSE(d.error.empty()) << c.name;
    }
}

// Needs sox on the path: if the shell cannot find it, the exit status is not zero and the test
// fails with the shell's message.
TEST(WavReader, ReadsWhatSoxWrites) {
    // sox as the judge of the container: the same tone in four encodings.
    test::TempDir dir;
    const char* encodings[] = {"-b 8 -e unsigned-integer", "-b 16 -e signed-integer", "-b 24 -e signed-integer",
                               "-b 32 -e floating-point"};
    std::vector<float> reference;
    for (const char* e : encodings) {
        // The same name serves all four encodings; each run of sox replaces the file of the one
        // before.
        const std::string path = dir.file("tone.wav");
        std::string out;
        ASSERT_EQ(0, test::Run(std::string("sox -n -r 44100 -c 2 ") + e + " " + path + " synth 0.1 sine 440 vol 0.5 2>&1", &out)) << out;
        Decoded d = ReadAll(test::ReadFile(path));
        ASSERT_TRUE(d.source) << e << ": " << d.error;
        EXPECT_EQ(d.source->format().sampleRate, 44100);
        EXPECT_EQ(d.source->format().channels, 2);
        // 0.1 s at 44100 Hz is 4410 frames of two channels. The equal sizes also allow the
        // comparison below to index both vectors.
        ASSERT_EQ(d.samples.size(), 2u * 4410) << e;
        // The first encoding, 8 bits, becomes the reference for the other three. As the coarsest
        // of the four it sets the tolerance.
        if (reference.empty()) {
            reference = d.samples;
            continue;
        }
        double worst = 0.0;
        for (size_t i = 0; i < reference.size(); ++i) worst = std::max(worst, std::fabs(double(d.samples[i]) - reference[i]));
        EXPECT_LT(worst, 2.0 / 128) << e;  // within the 8-bit file's steps (sox dithers)
    }
}

}  // namespace
}  // namespace audio
