// Our decode against ffmpeg's float decoders on files made by real encoders.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "audio_fixtures.h"
#include "bit_writer.h"
#include "byte_reading.h"
#include "frame_header.h"
#include "mpeg_source.h"

namespace {

using audiotest::Expand;
using audiotest::Quote;

struct EncodeCase {
    const char* name;
    int rate;
    int channels;     // of the signal handed to the encoder
    const char* tool; // command with {in} and {out}
};


audiotest::Decoded DecodeOurs(const std::string& path) {
    std::string error;
    auto src = audio::OpenMpegSource(audio::StdioSource::Open(path), &error);
    if (!src) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    return audiotest::Drain(*src);
}

class EncoderMatrix : public ::testing::TestWithParam<EncodeCase> {};

// Every layer, version, rate and channel mode the encoders here make.
const EncodeCase kCases[] = {
    {"lame_cbr_stereo_44k", 44100, 2, "lame --quiet -b 128 {in} {out}"},
    {"lame_cbr_forced_ms_48k", 48000, 2, "lame --quiet -b 160 -m f {in} {out}"},
    {"lame_cbr_plain_stereo_32k", 32000, 2, "lame --quiet -b 96 -m s {in} {out}"},
    {"lame_vbr_joint_44k", 44100, 2, "lame --quiet -V 2 {in} {out}"},
    {"lame_vbr_mono_48k", 48000, 1, "lame --quiet -V 4 -m m {in} {out}"},
    {"lame_crc_44k", 44100, 2, "lame --quiet -p -b 192 {in} {out}"},
    {"lame_mpeg2_22k_stereo", 22050, 2, "lame --quiet -b 64 {in} {out}"},
    {"lame_mpeg2_16k_vbr_mono", 16000, 1, "lame --quiet -V 3 -m m {in} {out}"},
    // ffmpeg and lame disagree on one band edge at 24 kHz (see the test
    // below); a band-limited signal keeps this comparison off that edge.
    {"lame_mpeg2_24k_lowpass", 24000, 2, "lame --quiet -b 64 --lowpass 5 {in} {out}"},
    {"lame_mpeg25_8k_mono", 8000, 1, "lame --quiet -b 16 -m m {in} {out}"},
    {"lame_mpeg25_11k_vbr", 11025, 2, "lame --quiet -V 5 {in} {out}"},
    {"lame_mpeg25_12k_stereo", 12000, 2, "lame --quiet -b 32 {in} {out}"},
    {"shine_44k", 44100, 2, "ffmpeg -nostdin -loglevel error -i {in} -c:a libshine -b:a 128k {out}"},
    {"twolame_stereo_48k", 48000, 2, "twolame --quiet -m s -b 192 {in} {out}"},
    {"twolame_joint_44k", 44100, 2, "twolame --quiet -m j -b 112 {in} {out}"},
    {"twolame_mono_32k", 32000, 1, "twolame --quiet -m m -b 64 {in} {out}"},
    {"twolame_crc_44k", 44100, 2, "twolame --quiet -p -b 224 {in} {out}"},
    {"twolame_lsf_24k", 24000, 2, "twolame --quiet -m j -b 96 {in} {out}"},
    {"twolame_lsf_16k_mono", 16000, 1, "twolame --quiet -m m -b 48 {in} {out}"},
    {"ffmpeg_mp2_22k", 22050, 2, "ffmpeg -nostdin -loglevel error -i {in} -c:a mp2 -b:a 96k {out}"},
};

TEST_P(EncoderMatrix, MatchesFfmpegWithin80Db) {
    const EncodeCase& c = GetParam();
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav");
    const std::string out = dir.file(std::string(c.name) + (std::strstr(c.tool, "lame ") || std::strstr(c.tool, "shine") ? ".mp3" : ".mp2"));
    audiotest::MakeSignal(wav, c.rate, c.channels, 3.0);
    ASSERT_EQ(0, audiotest::Run(Expand(c.tool, wav, out))) << c.tool;

    int refChannels = 0;
    const std::vector<float> ref = audiotest::FfmpegDecode(out, &refChannels);
    const audiotest::Decoded ours = DecodeOurs(out);
    ASSERT_FALSE(ours.failed);
    ASSERT_EQ(refChannels, ours.format.channels);
    ASSERT_GT(ref.size(), 0u);

    const audiotest::Match m = audiotest::Compare(ours.samples, ref, refChannels);
    RecordProperty("snr_db", std::to_string(m.snrDb));
    EXPECT_GE(m.snrDb, 80.0) << "lag " << m.lag;
    // Both drop the encoder's delay and padding alike: same start, same length,
    // except that ffmpeg may skip a first frame it does not trust.
    const long frameLen = ours.format.sampleRate >= 32000 ? 1152 : 576;
    EXPECT_TRUE(m.lag == 0 || m.lag == frameLen || m.lag == 1152) << m.lag;
    EXPECT_EQ(ours.samples.size() / ours.format.channels, ref.size() / refChannels + m.lag);
}

INSTANTIATE_TEST_SUITE_P(Encoders, EncoderMatrix, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EncodeCase>& i) { return std::string(i.param.name); });

// At 24 kHz the encoder codes long band 17 as ending at line 332 (as the
// format's table has it) while ffmpeg's decoder ends it at 330; our decode
// follows the encoder and so stays closer to the source than ffmpeg's.
TEST(MpegDecode, Band17EdgeAt24kHzFollowsTheEncoder) {
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav"), mp3 = dir.file("full.mp3");
    audiotest::MakeSignal(wav, 24000, 1, 3.0);
    ASSERT_EQ(0, audiotest::Run("lame --quiet -V 2 -m m " + Quote(wav) + " " + Quote(mp3)));
    int ch = 0;
    const std::vector<float> ref = audiotest::FfmpegDecode(mp3, &ch);
    const std::vector<float> src = audiotest::FfmpegDecode(wav, &ch);
    const audiotest::Decoded ours = DecodeOurs(mp3);
    const audiotest::Match oursToSource = audiotest::Compare(ours.samples, src, 1, 10, 0);
    const audiotest::Match ffmpegToSource = audiotest::Compare(ref, src, 1, 10, 0);
    EXPECT_EQ(0, oursToSource.lag);
    EXPECT_GT(oursToSource.snrDb, ffmpegToSource.snrDb);
}

// Layer I: no encoder here makes it, so the test packs valid frames of
// random allocations, scale factors and samples and lets ffmpeg judge.
std::vector<uint8_t> PackLayer1(int frames, int mode, int modeExt, bool crc, uint32_t seed) {
    std::mt19937 rng(seed);
    const int nch = mode == 3 ? 1 : 2;
    const int bound = mode == 1 ? (modeExt + 1) * 4 : 32;
    const int slots = 12 * 448000 / 44100;
    const size_t frameBytes = static_cast<size_t>(slots) * 4;
    std::vector<uint8_t> out;
    for (int f = 0; f < frames; ++f) {
        int alloc[2][32] = {};
        int budget = static_cast<int>(frameBytes * 8) - 32 - (crc ? 16 : 0);
        budget -= 4 * (bound * nch + (32 - bound));
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch) {
                int a = static_cast<int>(rng() % (sb < 12 ? 8 : 4));
                int cost = a ? 12 * (a + 1) + 6 * (sb < bound ? 1 : nch) : 0;
                if (cost > budget) a = 0, cost = 0;
                budget -= cost;
                alloc[ch][sb] = a;
                if (sb >= bound) alloc[1][sb] = a;
            }
        }
        BitWriter w;
        w.put(0xFFF, 12);
        w.put(1, 1);               // MPEG-1
        w.put(3, 2);               // Layer I
        w.put(crc ? 0 : 1, 1);     // protection absent?
        w.put(14, 4);              // 448 kbit/s
        w.put(0, 2);               // 44.1 kHz
        w.put(0, 1);               // no padding
        w.put(0, 1);
        w.put(static_cast<uint32_t>(mode), 2);
        w.put(static_cast<uint32_t>(modeExt), 2);
        w.put(0, 4);
        if (crc) w.put(0, 16);  // filled in below
        const size_t allocStart = w.bits();
        for (int sb = 0; sb < 32; ++sb)
            for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch) w.put(static_cast<uint32_t>(alloc[ch][sb]), 4);
        const size_t allocBits = w.bits() - allocStart;
        for (int sb = 0; sb < 32; ++sb)
            for (int ch = 0; ch < nch; ++ch)
                if (alloc[ch][sb]) w.put(20 + rng() % 30, 6);
        for (int s = 0; s < 12; ++s)
            for (int sb = 0; sb < 32; ++sb)
                for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch)
                    if (alloc[ch][sb]) {
                        const int bits = alloc[ch][sb] + 1;
                        w.put(rng() % ((1u << bits) - 1), bits);  // all ones is forbidden
                    }
        std::vector<uint8_t> frame = w.take();
        frame.resize(frameBytes, 0);
        if (crc) {
            uint16_t sum = CrcForTest(frame.data(), allocBits);
            frame[4] = static_cast<uint8_t>(sum >> 8);
            frame[5] = static_cast<uint8_t>(sum);
        }
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

TEST(MpegDecode, Layer1MatchesFfmpeg) {
    struct { const char* name; int mode, modeExt; bool crc; } cases[] = {
        {"stereo", 0, 0, false}, {"joint_bound8", 1, 1, false}, {"mono_crc", 3, 0, true}, {"dual", 2, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        audiotest::TempDir dir;
        const std::string path = dir.file("packed.mp1");
        audiotest::WriteBytes(path, PackLayer1(120, c.mode, c.modeExt, c.crc, 7));
        int ch = 0;
        const std::vector<float> ref = audiotest::FfmpegDecode(path, &ch);
        const audiotest::Decoded ours = DecodeOurs(path);
        ASSERT_EQ(ch, ours.format.channels);
        const audiotest::Match m = audiotest::Compare(ours.samples, ref, ch, 800, 768);
        RecordProperty(std::string("snr_db_") + c.name, std::to_string(m.snrDb));
        EXPECT_GE(m.snrDb, 80.0);
        EXPECT_EQ(0, m.lag % 384);
    }
}

// Intensity stereo: turning the intensity bit on in a joint-stereo stream
// makes the upper bands of the right channel intensity coded from its scale
// factors; both decoders must agree on what that means. No encoder here
// writes intensity stereo itself.
TEST(MpegDecode, IntensityStereoMatchesFfmpeg) {
    // MPEG-1 only: in the MPEG-2 scheme the bit also changes how the right
    // channel's scale factors are coded, so a flipped bit would not leave a
    // valid stream behind.
    {
        audiotest::TempDir dir;
        const std::string wav = dir.file("in.wav"), mp3 = dir.file("in.mp3"), is = dir.file("is.mp3");
        audiotest::MakeSignal(wav, 44100, 2, 3.0);
        ASSERT_EQ(0, audiotest::Run("lame --quiet -b 96 -m j " + Quote(wav) + " " + Quote(mp3)));
        std::vector<uint8_t> bytes = audiotest::ReadBytes(mp3);
        int changed = 0;
        for (size_t i = 0; i + 4 <= bytes.size();) {
            audio::FrameHeader h;
            if (!audio::ParseFrameHeader(audio::ReadBE32(&bytes[i]), &h) || h.frameBytes <= 0) { ++i; continue; }
            if (h.mode == audio::kJointStereo) {
                bytes[i + 3] |= 0x10;
                ++changed;
            }
            i += static_cast<size_t>(h.frameBytes);
        }
        ASSERT_GT(changed, 20);
        audiotest::WriteBytes(is, bytes);
        int ch = 0;
        const std::vector<float> ref = audiotest::FfmpegDecode(is, &ch);
        const audiotest::Decoded ours = DecodeOurs(is);
        const audiotest::Match m = audiotest::Compare(ours.samples, ref, 2);
        EXPECT_GE(m.snrDb, 80.0);
        EXPECT_EQ(0, m.lag);
    }
}

// Free format: ffmpeg reads no free-format stream, so the reference is the
// same stream with the matching standard bit-rate index written into every
// header (the frames already have the standard lengths).
TEST(MpegDecode, FreeFormatMatchesTheSameFramesAtAStandardRate) {
    struct { const char* name; const char* tool; const char* ext; int index; } cases[] = {
        {"layer2", "twolame --quiet --freeformat -b 192", ".mp2", 10},
        {"layer3", "lame --quiet --freeformat -b 192", ".mp3", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        audiotest::TempDir dir;
        const std::string wav = dir.file("in.wav"), free = dir.file(std::string("free") + c.ext),
                          fixed = dir.file(std::string("fixed") + c.ext);
        audiotest::MakeSignal(wav, 44100, 2, 3.0);
        ASSERT_EQ(0, audiotest::Run(std::string(c.tool) + " " + Quote(wav) + " " + Quote(free)));
        std::vector<uint8_t> bytes = audiotest::ReadBytes(free);
        ASSERT_GT(bytes.size(), 4u);
        // Walk the frames by their length (a byte pattern inside the audio
        // data may look like a header): unpadded length from the first two.
        const uint32_t stream = audio::ReadBE32(bytes.data()) & audio::kStreamMask;
        size_t second = 1;
        while (second + 4 <= bytes.size() && (audio::ReadBE32(&bytes[second]) & audio::kStreamMask) != stream) ++second;
        const size_t unpadded = second - ((bytes[2] >> 1) & 1);
        int patched = 0;
        for (size_t i = 0; i + 4 <= bytes.size(); ++patched) {
            ASSERT_EQ(stream, audio::ReadBE32(&bytes[i]) & audio::kStreamMask) << "frame at " << i;
            const size_t length = unpadded + ((bytes[i + 2] >> 1) & 1);
            bytes[i + 2] = static_cast<uint8_t>((bytes[i + 2] & 0x0F) | (c.index << 4));
            i += length;
        }
        ASSERT_GT(patched, 100);
        audiotest::WriteBytes(fixed, bytes);
        int ch = 0;
        const std::vector<float> ref = audiotest::FfmpegDecode(fixed, &ch);
        const audiotest::Decoded ours = DecodeOurs(free);
        ASSERT_EQ(2, ch);
        const audiotest::Match m = audiotest::Compare(ours.samples, ref, 2);
        EXPECT_GE(m.snrDb, 80.0);
        EXPECT_EQ(ours.samples.size() / 2, ref.size() / 2 + m.lag);
    }
}

}  // namespace
