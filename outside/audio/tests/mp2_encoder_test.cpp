/*
 * Runs the MP2 encoder over generated signals and checks its byte stream: which settings it
 * accepts, the frame headers, padding, channel mode, and agreement between the default and the
 * scalar kernel. Most tests pass PCM through Encode, which feeds one fresh encoder and returns the
 * collected bytes, and then hand those bytes to test::ParseFrames to get one header per frame. The
 * PCM must be interleaved with as many channels as the config says, since Encode derives the frame
 * count from that.
 */
#include <gtest/gtest.h>

#include "byte_stream.h"
#include "mp2/mp2_encoder.h"
#include "tests/mp2_stream.h"
#include "tests/test_signals.h"

namespace audio::mp2 {
namespace {

// Piece sizes run 1, 10, 37, 118, 361, 1090 and so on, so writes cut the 1152-sample MPEG frames
// at changing offsets. The checks here don't abort: after a refused write the bytes gathered so
// far are still returned.
std::vector<uint8_t> Encode(const std::vector<float>& pcm, const EncoderConfig& config) {
    MemorySink sink;
    Encoder encoder(config);
    // Uneven pieces, as a real source delivers them.
    size_t frames = pcm.size() / config.channels, pos = 0, piece = 1;
    while (pos < frames) {
        const size_t n = std::min(piece, frames - pos);
        EXPECT_TRUE(encoder.write(pcm.data() + pos * config.channels, n, sink));
        pos += n;
        piece = piece * 3 + 7;
    }
    // Needed after the last write, because samples that don't fill a whole MPEG frame still have
    // to come out. Empty input skips the loop and reaches this call with nothing written.
    EXPECT_TRUE(encoder.finish(sink));
    return sink.bytes();
}

// The three lists don't overlap and together hold the fourteen bit rates of MPEG-1 Layer II, so
// each rate is tried with one and with two channels.
TEST(Mp2Encoder, AcceptsTheLayer2RatesPerChannelCount) {
    const int stereoOnly[] = {224, 256, 320, 384};
    const int monoOnly[] = {32, 48, 56, 80};
    const int both[] = {64, 96, 112, 128, 160, 192};
    EncoderConfig c;
    for (int br : stereoOnly) {
        c.bitrateKbps = br;
        c.channels = 2;
        EXPECT_TRUE(IsValidConfig(c, nullptr)) << br;
        c.channels = 1;
        EXPECT_FALSE(IsValidConfig(c, nullptr)) << br;
    }
    for (int br : monoOnly) {
        c.bitrateKbps = br;
        c.channels = 1;
        EXPECT_TRUE(IsValidConfig(c, nullptr)) << br;
        c.channels = 2;
        EXPECT_FALSE(IsValidConfig(c, nullptr)) << br;
    }
    for (int br : both) {
        c.bitrateKbps = br;
        for (int ch : {1, 2}) {
            c.channels = ch;
            EXPECT_TRUE(IsValidConfig(c, nullptr)) << br << " " << ch;
        }
    }
    // Zero, a negative value, a near miss (193 beside 192) and rates that belong to other layers
    // (40, 448).
    for (int br : {0, 1, 40, 100, 193, 448, -192}) {
        c.bitrateKbps = br;
        c.channels = 2;
        // A new string for each rate, so a message left by the previous one can't satisfy the
        // check below.
        std::string why;
        EXPECT_FALSE(IsValidConfig(c, &why)) << br;
        EXPECT_FALSE(why.empty());
    }
    // Back to a valid rate, with two channels left over from the loop, so that the sample rate is
    // the only reason to refuse.
    c.bitrateKbps = 192;
    c.sampleRate = 22050;
    EXPECT_FALSE(IsValidConfig(c, nullptr));
}

// Every allowed rate and channel count: one header per 1152 samples, each
// with the rate asked for, at 48 kHz frames never need a padding byte.
TEST(Mp2Encoder, WritesWellFormedFramesAtEveryRate) {
    const std::vector<float> stereo = test::PinkNoise(48000, 0.3, 0.5f, 2, 1);
    const std::vector<float> mono = test::PinkNoise(48000, 0.3, 0.5f, 1, 2);
    const size_t frames = 14400;  // 0.3 s: 12.5 MPEG frames
    for (int br : {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}) {
        for (int ch : {1, 2}) {
            EncoderConfig c;
            c.bitrateKbps = br;
            c.channels = ch;
            // Leaves out the pairs Layer II forbids, such as 32 kbit/s with two channels; ten mono
            // and ten stereo streams remain.
            if (!IsValidConfig(c, nullptr)) continue;
            const std::vector<uint8_t> stream = Encode(ch == 2 ? stereo : mono, c);
            std::vector<test::FrameHeader> headers;
            ASSERT_TRUE(test::ParseFrames(stream, &headers)) << br << " kbit/s, " << ch << " channels";
            // Rounds up: 14400 samples make 12 full frames and a half, so 13 headers are due.
            EXPECT_EQ(headers.size(), (frames + 1151) / 1152);
            for (const auto& h : headers) {
                EXPECT_EQ(h.bitrateKbps, br);
                EXPECT_EQ(h.sampleRate, 48000);
                EXPECT_FALSE(h.padding);
                // 144000 * br / 48000 is a whole number, for example 576 bytes at 192 kbit/s.
                EXPECT_EQ(h.bytes, 3 * br);
                // One channel must be marked as such; two may be plain or joint stereo, but not
                // dual channel.
                if (ch == 1) EXPECT_EQ(h.mode, 3);
                else EXPECT_TRUE(h.mode == 0 || h.mode == 1);
            }
        }
    }
}

TEST(Mp2Encoder, PadsFramesAt44100SoTheRateIsExact) {
    EncoderConfig c;
    c.sampleRate = 44100;
    c.bitrateKbps = 128;
    const std::vector<uint8_t> stream = Encode(test::PinkNoise(44100, 2.0, 0.3f, 2, 3), c);
    std::vector<test::FrameHeader> headers;
    ASSERT_TRUE(test::ParseFrames(stream, &headers));
    ASSERT_EQ(headers.size(), (88200u + 1151) / 1152);
    // 417.96 bytes a frame on average: the bytes of n frames never drift from n times that by one byte.
    const double exact = 144000.0 * 128 / 44100;
    long long total = 0;
    int padded = 0;
    // With 417 bytes in every frame the total would be 0.96 short after one frame and 1.92 after
    // two, so missing padding fails at the second frame. Over all 77 frames it takes 73 or 74
    // padded ones to stay within the limit.
    for (size_t i = 0; i < headers.size(); ++i) {
        total += headers[i].bytes;
        padded += headers[i].padding;
        EXPECT_LT(std::abs(static_cast<double>(total) - exact * static_cast<double>(i + 1)), 1.0) << "frame " << i;
    }
    EXPECT_GT(padded, 0);
}

// The channel mode is the same in every frame; intensity coding where the rate is low.
TEST(Mp2Encoder, ChoosesOneChannelModePerStream) {
    const std::vector<float> one = test::PinkNoise(48000, 1.0, 0.5f, 1, 4);
    std::vector<float> duplicated;
    for (float v : one) {
        duplicated.push_back(v);
        duplicated.push_back(v);
    }
    const std::vector<float> independent = test::PinkNoise(48000, 1.0, 0.5f, 2, 6);
    struct Case {
        const char* name;
        const std::vector<float>* pcm;
        int bitrate;
        bool monoHint;
        bool allowJoint;
        int mode;              // of every frame
        // A lower extension means more sharing: 0 shares from subband 4 upwards, 3 only from
        // subband 16.
        int lowestBound;       // mode extension of the frame with the most sharing
        int highestBound;
    };
    // The last row repeats the signal and rate of the second with joint stereo disallowed, so its
    // mode 0 can only come from that switch.
    const Case cases[] = {
        {"mono source at 192", &duplicated, 192, true, true, 1, 0, 0},
        {"one signal in both channels at 128", &duplicated, 128, false, true, 1, 0, 0},
        {"independent channels at 192", &independent, 192, false, true, 0, 0, 0},
        {"independent channels at 384", &independent, 384, false, true, 0, 0, 0},
        {"dense noise at 64 needs sharing below bound 16", &independent, 64, false, true, 1, 0, 2},
        {"joint stereo switched off", &duplicated, 128, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EncoderConfig config;
        config.bitrateKbps = c.bitrate;
        config.duplicatedMono = c.monoHint;
        config.allowJointStereo = c.allowJoint;
        std::vector<test::FrameHeader> headers;
        ASSERT_TRUE(test::ParseFrames(Encode(*c.pcm, config), &headers)) << c.name;
        // Opposite ends of the two-bit field, so the first header replaces both.
        int lowest = 3, highest = 0;
        for (const auto& h : headers) {
            ASSERT_EQ(h.mode, c.mode) << c.name;
            lowest = std::min(lowest, h.modeExtension);
            highest = std::max(highest, h.modeExtension);
        }
        // The extension has a meaning only in joint stereo; the plain stereo rows leave their
        // bound columns unused.
        if (c.mode == 1) {
            EXPECT_LE(lowest, c.lowestBound) << c.name;
            EXPECT_LE(highest, std::max(c.highestBound, 3)) << c.name;
            // Equal columns pin the value: with 0 and 0, every frame must carry extension 0.
            if (c.lowestBound == c.highestBound) EXPECT_EQ(highest, c.highestBound) << c.name;
        }
    }
}

// The vector forms of the signal loops against the scalar references through
// the whole encoder: the same bytes, in every channel mode and frame size.
TEST(Mp2Encoder, VectorFormGivesTheScalarBytes) {
    const std::vector<float> stereo48 = test::PinkNoise(48000, 0.5, 0.5f, 2, 21);
    const std::vector<float> sweep = test::SineSweep(44100, 0.5, 40, 18000, 0.6f, 2);
    const std::vector<float> mono = test::Sine(32000, 0.5, 997, 0.4f, 1);
    std::vector<float> tones = test::Sine(48000, 0.5, 440, 0.3f, 2);
    // Both signals have the same rate, length and channel count, so one index serves both.
    for (size_t i = 0; i < tones.size(); ++i) tones[i] += 0.2f * stereo48[i];
    struct Case {
        const char* name;
        const std::vector<float>* pcm;
        int rate, channels, bitrate;
        bool monoHint;
    };
    const Case cases[] = {
        {"stereo at 192", &stereo48, 48000, 2, 192, false},
        {"joint stereo at 64", &stereo48, 48000, 2, 64, false},
        {"joint stereo at 128, tones in noise", &tones, 48000, 2, 128, false},
        {"stereo at 384", &tones, 48000, 2, 384, false},
        {"padded frames at 44100", &sweep, 44100, 2, 160, false},
        {"a mono hint", &sweep, 44100, 2, 192, true},
        {"one channel at 32000", &mono, 32000, 1, 96, false},
    };
    for (const Case& c : cases) {
        EncoderConfig config;
        config.sampleRate = c.rate;
        config.channels = c.channels;
        config.bitrateKbps = c.bitrate;
        config.duplicatedMono = c.monoHint;
        const std::vector<uint8_t> fast = Encode(*c.pcm, config);
        // Only the kernel changes between the two runs; any difference in the bytes comes from it.
        config.kernel = Kernel::Scalar;
        const std::vector<uint8_t> scalar = Encode(*c.pcm, config);
        // Two empty streams would compare equal, so emptiness is ruled out first. The equal sizes
        // asserted next keep scalar[first] in range.
        ASSERT_FALSE(fast.empty()) << c.name;
        ASSERT_EQ(fast.size(), scalar.size()) << c.name;
        // Counts the matching bytes instead of comparing whole vectors, so that a failure names
        // the position.
        size_t first = 0;
        while (first < fast.size() && fast[first] == scalar[first]) ++first;
        EXPECT_EQ(first, fast.size()) << c.name << ": first difference at byte " << first;
    }
}

// Finishing an encoder that got no samples must succeed without writing even a frame of silence.
TEST(Mp2Encoder, NothingInNothingOut) {
    EncoderConfig c;
    EXPECT_TRUE(Encode({}, c).empty());
}

}  // namespace
}  // namespace audio::mp2
