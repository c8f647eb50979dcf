// Header-only durations against ffprobe's, and against our own decode.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixtures.h"
#include "byte_reading.h"
#include "frame_header.h"
#include "mpeg_probe.h"
#include "mpeg_source.h"

namespace {

using audiotest::Expand;
using audiotest::Quote;

struct ProbeCase {
    const char* name;
    int rate;
    int channels;
    double seconds;
    const char* tool;  // {in} {out}
    bool exactSamples; // the encoder's delay and padding are in the file
};

const ProbeCase kCases[] = {
    {"lame_cbr_info", 44100, 2, 3.3, "lame --quiet -b 128 {in} {out}", true},
    {"lame_vbr_xing", 48000, 2, 2.7, "lame --quiet -V 3 {in} {out}", true},
    {"lame_vbr_lsf_mono", 22050, 1, 4.1, "lame --quiet -V 5 -m m {in} {out}", true},
    {"lame_mpeg25", 8000, 1, 3.0, "lame --quiet -b 32 {in} {out}", true},
    // At 16 kbit/s and 8 kHz a frame is too small for the information tag.
    {"lame_mpeg25_untagged", 8000, 1, 3.0, "lame --quiet -b 16 {in} {out}", false},
    {"lame_no_tag_walked", 44100, 2, 3.0, "lame --quiet -t -b 160 {in} {out}", false},
    {"ffmpeg_no_xing_walked", 32000, 2, 2.5,
     "ffmpeg -nostdin -loglevel error -i {in} -c:a libmp3lame -b:a 96k -write_xing 0 {out}", false},
    {"twolame_walked", 48000, 2, 3.2, "twolame --quiet -b 192 {in} {out}", false},
    {"ffmpeg_mp2_lsf_walked", 24000, 1, 2.2, "ffmpeg -nostdin -loglevel error -i {in} -c:a mp2 -b:a 64k {out}", false},
};

class ProbeMatrix : public ::testing::TestWithParam<ProbeCase> {};


TEST_P(ProbeMatrix, DurationWithinOneFrameOfFfprobe) {
    const ProbeCase& c = GetParam();
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav");
    const std::string out = dir.file(std::string("x") + (std::string(c.tool).find("mp2") != std::string::npos ||
                                                             std::string(c.tool).find("twolame") != std::string::npos
                                                         ? ".mp2" : ".mp3"));
    audiotest::MakeSignal(wav, c.rate, c.channels, c.seconds);
    ASSERT_EQ(0, audiotest::Run(Expand(c.tool, wav, out)));

    auto file = audio::StdioSource::Open(out);
    ASSERT_TRUE(file);
    audio::MpegProbeResult r;
    ASSERT_TRUE(audio::ProbeMpegAudio(*file, &r));
    EXPECT_EQ(c.rate, r.sampleRate);
    EXPECT_EQ(c.channels, r.channels);
    const double frameSeconds = (r.layer == 3 && r.version != audio::MpegVersion::Mpeg1 ? 576.0 : 1152.0) / c.rate;
    // ffprobe counts whole frames (the encoder's delay and padding included);
    // we also know the playable length when the file records them.
    const double frameSpan = frameSeconds * static_cast<double>(r.frames);
    const double ffprobe = audiotest::FfprobeDuration(out);
    ASSERT_GT(ffprobe, 0);
    EXPECT_NEAR(ffprobe, frameSpan, frameSeconds + 1e-3);
    if (c.exactSamples) EXPECT_EQ(std::llround(c.seconds * c.rate), static_cast<long long>(r.samples));
    else EXPECT_EQ(r.frames * static_cast<uint64_t>(frameSeconds * c.rate + 0.5), r.samples);

    // The decoder delivers exactly what the probe announced.
    std::string error;
    auto src = audio::OpenMpegSource(audio::StdioSource::Open(out), &error);
    ASSERT_TRUE(src);
    const audiotest::Decoded d = audiotest::Drain(*src);
    EXPECT_EQ(r.samples, d.samples.size() / d.format.channels);
}

INSTANTIATE_TEST_SUITE_P(Files, ProbeMatrix, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProbeCase>& i) { return std::string(i.param.name); });

// A VBRI header (as Fraunhofer's encoder writes it) in front of a stream
// that has no other information frame; ffprobe reads it too.
TEST(MpegProbe, VbriFrameCount) {
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav"), raw = dir.file("raw.mp3"), vbri = dir.file("vbri.mp3");
    audiotest::MakeSignal(wav, 44100, 2, 3.0);
    ASSERT_EQ(0, audiotest::Run("lame --quiet -t -b 128 " + Quote(wav) + " " + Quote(raw)));
    std::vector<uint8_t> audio = audiotest::ReadBytes(raw);
    audio::FrameHeader h;
    ASSERT_TRUE(audio::ParseFrameHeader(audio::ReadBE32(audio.data()), &h));
    size_t frames = 0;
    for (size_t i = 0; i + 4 <= audio.size();) {
        audio::FrameHeader f;
        ASSERT_TRUE(audio::ParseFrameHeader(audio::ReadBE32(&audio[i]), &f));
        i += static_cast<size_t>(f.frameBytes);
        ++frames;
    }
    // The information frame: an unpadded header of the stream, zero side
    // information, "VBRI" 32 bytes after the header.
    std::vector<uint8_t> info(static_cast<size_t>(audio::FrameBytesFor(h, h.bitrateKbps) - (h.padding ? 1 : 0)), 0);
    info[0] = audio[0];
    info[1] = audio[1];
    info[2] = static_cast<uint8_t>(audio[2] & ~0x02);
    info[3] = audio[3];
    const uint8_t tag[] = {'V', 'B', 'R', 'I', 0, 1, 0, 0, 0, 50};
    std::copy(tag, tag + sizeof tag, info.begin() + 36);
    const uint32_t bytes = static_cast<uint32_t>(audio.size());
    for (int k = 0; k < 4; ++k) {
        info[36 + 10 + k] = static_cast<uint8_t>(bytes >> (24 - 8 * k));
        info[36 + 14 + k] = static_cast<uint8_t>(frames >> (24 - 8 * k));
    }
    info.insert(info.end(), audio.begin(), audio.end());
    audiotest::WriteBytes(vbri, info);

    audio::MemorySource src(info.data(), info.size());
    audio::MpegProbeResult r;
    ASSERT_TRUE(audio::ProbeMpegAudio(src, &r));
    EXPECT_EQ(frames, r.frames);
    EXPECT_EQ(frames * 1152, r.samples);
    EXPECT_NEAR(audiotest::FfprobeDuration(vbri), static_cast<double>(r.samples) / 44100, 1152.0 / 44100);
}

// An "Info" frame without a frame count, written at another bit rate than
// the constant-rate stream behind it: the walk judges the rate by the audio
// frames alone.
TEST(MpegProbe, InfoFrameAtAnotherRateLeavesAConstantStreamConstant) {
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav"), raw = dir.file("raw.mp3");
    audiotest::MakeSignal(wav, 44100, 2, 2.0);
    ASSERT_EQ(0, audiotest::Run("lame --quiet -t -b 128 " + Quote(wav) + " " + Quote(raw)));
    const std::vector<uint8_t> audio = audiotest::ReadBytes(raw);
    audio::FrameHeader h;
    ASSERT_TRUE(audio::ParseFrameHeader(audio::ReadBE32(audio.data()), &h));
    ASSERT_EQ(128, h.bitrateKbps);

    const int kIndex64 = 5;  // 64 kbit/s
    std::vector<uint8_t> info = {audio[0], audio[1], static_cast<uint8_t>((kIndex64 << 4) | (audio[2] & 0x0C)),
                                 audio[3]};
    audio::FrameHeader infoHeader;
    ASSERT_TRUE(audio::ParseFrameHeader(audio::ReadBE32(info.data()), &infoHeader));
    info.resize(static_cast<size_t>(infoHeader.frameBytes), 0);
    const size_t at = 4 + static_cast<size_t>(infoHeader.sideInfoBytes());
    std::copy_n("Info", 4, info.begin() + static_cast<std::ptrdiff_t>(at));  // flags 0: no counts
    info.insert(info.end(), audio.begin(), audio.end());

    audio::MemorySource src(info.data(), info.size());
    audio::MpegProbeResult r;
    ASSERT_TRUE(audio::ProbeMpegAudio(src, &r));
    EXPECT_FALSE(r.variableRate);
}

}  // namespace
