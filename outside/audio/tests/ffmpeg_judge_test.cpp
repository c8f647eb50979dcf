// ffmpeg and ffprobe, outside programs, judge the MP2 files of the pipeline:
// they must decode without a complaint, at 48 kHz in two channels, at the bit
// rate asked for in every frame, as long as the source within one frame, and
// close enough to the source.
#include <gtest/gtest.h>

#include <sstream>

#include "byte_stream.h"
#include "measure/signal_compare.h"
#include "pipeline.h"
#include "source_open.h"
#include "tests/test_signals.h"

namespace audio {
namespace {

// What ffprobe says of a file. packetBytes holds one size per packet, from which the tests check
// the bit rate of each frame.
struct Probe {
    int sampleRate = 0;
    int channels = 0;
    std::string codec;
    std::vector<int> packetBytes;
};

Probe RunProbe(const std::string& path) {
    Probe p;
    std::string out;
    EXPECT_EQ(0, test::Run("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels "
                           "-of default=nw=1 '" + path + "' 2>&1", &out));
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 matches only at the start of the line; the number given to substr
        // is the length of the prefix, 11 for "codec_name=".
        if (line.rfind("codec_name=", 0) == 0) p.codec = line.substr(11);
        if (line.rfind("sample_rate=", 0) == 0) p.sampleRate = std::stoi(line.substr(12));
        if (line.rfind("channels=", 0) == 0) p.channels = std::stoi(line.substr(9));
    }
    out.clear();
    EXPECT_EQ(0, test::Run("ffprobe -v error -show_entries packet=size -of csv=p=0 '" + path + "' 2>&1", &out));
    std::istringstream sizes(out);
    for (std::string line; std::getline(sizes, line);)
        if (!line.empty()) p.packetBytes.push_back(std::stoi(line));
    return p;
}

// The whole way a file takes: WAVE bytes, the reader, the pipeline, an MP2 file.
void ConvertWav(const std::string& wavBytes, int bitrate, const std::string& mp2Path) {
    std::string error;
    auto source = OpenSource(std::make_unique<MemorySource>(wavBytes.data(), wavBytes.size()), "wav", &error);
    ASSERT_TRUE(source) << error;
    auto sink = StdioSink::Create(mp2Path);
    ASSERT_TRUE(sink);
    ConversionSettings settings;
    settings.bitrateKbps = bitrate;
    // The ASSERT macros leave a function with a plain return, which is why this helper returns
    // void and takes the path from its caller.
    ASSERT_EQ(ConversionResult::Done, Convert(*source, *sink, settings, nullptr, &error)) << error;
    // ffprobe and ffmpeg open the file by its path next, so it must be closed, and closed without
    // an error, before this returns.
    ASSERT_TRUE(sink->close());
}

// Decodes with ffmpeg; any message on its error output is a decoding fault.
measure::Pcm Decode(const std::string& mp2Path, const std::string& wavPath) {
    std::string out;
    // With -v error a clean run prints nothing, so the output can be compared with the empty
    // string. -nostdin keeps ffmpeg off the test's input, -y lets a loop reuse one output name,
    // and float samples add no rounding to 16 bits to the measured noise.
    EXPECT_EQ(0, test::Run("ffmpeg -nostdin -v error -y -i '" + mp2Path + "' -c:a pcm_f32le '" + wavPath + "' 2>&1", &out));
    EXPECT_EQ(out, "") << "ffmpeg reported decoding errors";
    measure::Pcm pcm;
    std::string error;
    EXPECT_TRUE(measure::ReadWavFile(wavPath, &pcm, &error)) << error;
    return pcm;
}

struct QualityCase {
    const char* signal;  // "sweep" or "pink"
    int bitrate;
    double floorDb;      // set a little below what the encoder reaches
};

// GoogleTest finds this function by argument-dependent lookup and uses it to name the parameter in
// its messages; without it a struct is shown as raw bytes.
void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.signal << " at " << c.bitrate << " kbit/s"; }

class Mp2Quality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(Mp2Quality, FfmpegDecodesItCloseToTheSource) {
    const QualityCase c = GetParam();
    const double seconds = 6.0;
    measure::Pcm source;
    source.sampleRate = 48000;
    source.channels = 2;
    source.samples = std::string(c.signal) == "sweep" ? test::SineSweep(48000, seconds, 20, 20000, 0.5f, 2)
                                                      : test::PinkNoise(48000, seconds, 0.5f, 2, 11);
    test::WavSpec layout;
    layout.formatTag = 3;
    layout.bits = 32;
    test::TempDir dir;
    const std::string mp2 = dir.file("out.mp2");
    ConvertWav(test::MakeWav(layout, source.samples), c.bitrate, mp2);

    const Probe probe = RunProbe(mp2);
    EXPECT_EQ(probe.codec, "mp2");
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_EQ(probe.channels, 2);
    // An empty list would let the loop below pass without checking a single frame.
    ASSERT_FALSE(probe.packetBytes.empty());
    // A frame of 1152 samples lasts 24 ms at 48 kHz, so it takes bitrate * 24 / 8 = 3 * bitrate
    // bytes: 576 at 192 kbit/s.
    for (int bytes : probe.packetBytes) ASSERT_EQ(bytes, 3 * c.bitrate) << "a frame at another bit rate";

    const measure::Pcm decoded = Decode(mp2, dir.file("decoded.wav"));
    EXPECT_EQ(decoded.sampleRate, 48000);
    ASSERT_EQ(decoded.channels, 2);
    // Six seconds are 288000 frames, exactly 250 times 1152. A decoded length of 250 coded frames
    // gives 0 here, and one coded frame more gives 1152, which already fails.
    const long long difference = static_cast<long long>(decoded.frames()) - static_cast<long long>(source.frames());
    EXPECT_GE(difference, 0);
    EXPECT_LT(difference, 1152) << "the duration must be within one frame";

    const measure::Comparison cmp = measure::Compare(source, decoded, 2000, 2400);
    // The lag must match to the sample: a stream shifted by one sample fails here even if its SNR
    // is high.
    EXPECT_EQ(cmp.lag, 481) << "the delay of analysis and synthesis filterbanks";
    EXPECT_GT(cmp.snrDb, c.floorDb) << c.signal << " at " << c.bitrate << " kbit/s";
    RecordProperty("snr_db", std::to_string(cmp.snrDb));
    std::printf("%s %d kbit/s: SNR %.2f dB\n", c.signal, c.bitrate, cmp.snrDb);
}

// The sweep holds one frequency at a time and has the same floor at each rate. Pink noise spreads
// over the whole spectrum and competes for bits everywhere, so its floors are far lower and rise
// with the rate.
INSTANTIATE_TEST_SUITE_P(Rates, Mp2Quality,
                         ::testing::Values(QualityCase{"sweep", 128, 80.0}, QualityCase{"sweep", 192, 80.0},
                                           QualityCase{"sweep", 224, 80.0}, QualityCase{"pink", 128, 9.0},
                                           QualityCase{"pink", 192, 11.5}, QualityCase{"pink", 224, 13.0}),
                         [](const ::testing::TestParamInfo<QualityCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so signal and rate are joined without
                             // a separator, as in "sweep128".
                             return std::string(info.param.signal) + std::to_string(info.param.bitrate);
                         });

// Every stereo Layer II rate decodes cleanly.
TEST(Mp2Stream, EveryStereoRateDecodes) {
    test::TempDir dir;
    test::WavSpec layout;
    const std::string wav = test::MakeWav(layout, test::PinkNoise(48000, 0.5, 0.3f, 2, 12));
    // Layer II allows 32, 48, 56 and 80 kbit/s for a single channel only, so a stereo list leaves
    // them out.
    for (int br : {64, 96, 112, 128, 160, 192, 224, 256, 320, 384}) {
        const std::string mp2 = dir.file("r" + std::to_string(br) + ".mp2");
        ConvertWav(wav, br, mp2);
        const Probe probe = RunProbe(mp2);
        for (int bytes : probe.packetBytes) EXPECT_EQ(bytes, 3 * br) << br;
        const measure::Pcm decoded = Decode(mp2, dir.file("d.wav"));
        // Half a second is 24000 samples, or 20.83 coded frames. The last one is filled up, which
        // makes 21 * 1152 = 24192 samples at every rate.
        EXPECT_EQ(decoded.frames(), 21u * 1152) << br;
    }
}

// A 44.1 kHz mono file: resampled and doubled; sox's resampler is the reference.
TEST(Mp2Stream, MonoAt44100ComesOutAsStereoAt48000) {
    test::TempDir dir;
    test::WavSpec layout;
    layout.channels = 1;
    layout.rate = 44100;
    const std::string in = dir.file("in.wav");
    ASSERT_TRUE(test::WriteFile(in, test::MakeWav(layout, test::SineSweep(44100, 4.0, 50, 15000, 0.5f, 1))));
    const std::string mp2 = dir.file("out.mp2");
    ConvertWav(test::ReadFile(in), 192, mp2);
    std::string out;
    // The reference is made stereo and 48 kHz as well, in 32-bit float, so it can be compared with
    // the decoded file sample by sample.
    ASSERT_EQ(0, test::Run("sox '" + in + "' -e floating-point -b 32 -c 2 '" + dir.file("ref.wav") + "' rate -v 48000 2>&1", &out)) << out;
    measure::Pcm reference;
    std::string error;
    ASSERT_TRUE(measure::ReadWavFile(dir.file("ref.wav"), &reference, &error)) << error;
    const measure::Pcm decoded = Decode(mp2, dir.file("decoded.wav"));
    ASSERT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.sampleRate, 48000);
    // Four seconds are 192000 samples at 48 kHz; 167 whole coded frames hold 192384, which is 384
    // more. The difference is taken without its sign because the two resamplers may also round the
    // length differently.
    EXPECT_LT(std::llabs(static_cast<long long>(decoded.frames()) - static_cast<long long>(reference.frames())), 1152);
    const measure::Comparison cmp = measure::Compare(reference, decoded, 2000, 4800);
    // The lag is the one of the test without resampling, so the resampler may not shift the signal
    // against sox by even one sample.
    EXPECT_EQ(cmp.lag, 481);
    EXPECT_GT(cmp.snrDb, 50.0);
    std::printf("44.1 kHz mono sweep: SNR %.2f dB against sox\n", cmp.snrDb);
}

}  // namespace
}  // namespace audio
