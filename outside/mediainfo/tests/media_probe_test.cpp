// Header-only probing of WAV, MPEG audio and WMA files made by real tools,
// judged by ffprobe; and the record it fills.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "audio_fixtures.h"
#include "media_info_layout.h"
#include "media_probe.h"

namespace {

using audiotest::Expand;
using audiotest::Quote;

// One way of making a file, with the kind the probe must report and how closely its duration must
// match the reference.
struct KindCase {
    const char* name;
    const char* ext;
    const char* tool;  // {in} {out}
    mediainfo::MediaKind kind;
    double tolerance;  // seconds against the reference
    // LAME records its delay and padding; ffprobe's container duration
    // counts them, ffmpeg's decode drops them as we do: compare with that.
    bool againstDecodedLength;
};

// 1152 / 44100.0 is the length of one 1152-sample frame at the test's rate, about 26 ms; WAV and
// WMA are held to 10 ms. mp3_untagged is written with -t, so there is no information frame with
// delay and padding to drop, and its duration is compared with ffprobe's.
const KindCase kKinds[] = {
    {"wav_s16", ".wav", "sox {in} -b 16 {out}", mediainfo::MediaKind::Wav, 0.010, false},
    {"wav_f32", ".wav", "ffmpeg -nostdin -loglevel error -i {in} -c:a pcm_f32le {out}", mediainfo::MediaKind::Wav, 0.010, false},
    {"wav_s24_extensible", ".wav", "ffmpeg -nostdin -loglevel error -i {in} -c:a pcm_s24le -rf64 never {out}",
     mediainfo::MediaKind::Wav, 0.010, false},
    {"mp3_cbr", ".mp3", "lame --quiet -b 128 {in} {out}", mediainfo::MediaKind::Mpeg, 1152 / 44100.0, true},
    {"mp3_vbr", ".mp3", "lame --quiet -V 2 {in} {out}", mediainfo::MediaKind::Mpeg, 1152 / 44100.0, true},
    {"mp3_untagged", ".mp3", "lame --quiet -t -b 128 {in} {out}", mediainfo::MediaKind::Mpeg, 1152 / 44100.0, false},
    {"mp2", ".mp2", "twolame --quiet -b 192 {in} {out}", mediainfo::MediaKind::Mpeg, 1152 / 44100.0, false},
    {"wma", ".wma", "ffmpeg -nostdin -loglevel error -i {in} -c:a wmav2 -b:a 128k {out}", mediainfo::MediaKind::Wma,
     0.010, false},
};

class KindMatrix : public ::testing::TestWithParam<KindCase> {};


// Probes a file and returns its record. A file that cannot be opened counts as NotAudio, and the
// record stays all zeros unless the probe gives Ok.
MediaInfoRecord ProbeFile(const std::string& path, mediainfo::ProbeStatus* status) {
    MediaInfoRecord record;
    std::memset(&record, 0, sizeof record);
    auto src = audio::StdioSource::Open(path);
    mediainfo::MediaFacts facts;
    *status = src ? mediainfo::ProbeMedia(*src, &facts) : mediainfo::ProbeStatus::NotAudio;
    if (*status == mediainfo::ProbeStatus::Ok) mediainfo::FillRecord(facts, &record);
    return record;
}

// Durations against ffprobe's, and the whole seconds the list shows: a file
// of 1 second reports 1, one of 2 seconds 2 (a second and a half: 1).
TEST_P(KindMatrix, DurationsAndWholeSeconds) {
    const KindCase& c = GetParam();
    audiotest::TempDir dir;
    for (double seconds : {1.0, 1.5, 2.0, 7.3}) {
        SCOPED_TRACE(seconds);
        const std::string wav = dir.file("in.wav"), out = dir.file(std::string("out") + c.ext);
        // Every length uses the same output name, and ffmpeg with -nostdin and no -y refuses to
        // overwrite an existing file, so the previous one has to go first.
        std::remove(out.c_str());
        audiotest::MakeSignal(wav, 44100, 2, seconds);
        ASSERT_EQ(0, audiotest::Run(Expand(c.tool, wav, out)));
        mediainfo::ProbeStatus status;
        const MediaInfoRecord record = ProbeFile(out, &status);
        ASSERT_EQ(mediainfo::ProbeStatus::Ok, status);
        mediainfo::MediaInfoDetails d;
        // The detailed layout has the same size as the record, so a plain copy gives access to the
        // fields that callers do not read.
        std::memcpy(&d, &record, sizeof d);
        EXPECT_EQ(static_cast<uint16_t>(c.kind), d.kind);
        EXPECT_EQ(44100, d.sampleRate);
        EXPECT_EQ(2, d.channels);
        double reference = audiotest::FfprobeDuration(out);
        if (c.againstDecodedLength) {
            int channels = 0;
            // The decoded samples are interleaved, so the count is divided by 2 channels and then
            // by the rate: 88200 values are 44100 frames, or 1 second.
            reference = audiotest::FfmpegDecode(out, &channels).size() / 2 / 44100.0;
        }
        // The record counts 100-ns units: 15000000 / 1e7 is 1.5 seconds. 1e-4 adds a tenth of a
        // millisecond to the tolerance of the case.
        EXPECT_NEAR(reference, d.duration100ns / 1e7, c.tolerance + 1e-4);
        // Cut, not rounded: 7.3 must give 7. For 1.0 and 2.0 this is stricter than the check
        // above, since a duration just one 100-ns unit short would already report a second less.
        EXPECT_EQ(static_cast<int64_t>(seconds), record.durationSeconds);
    }
}

// The case name becomes part of the test name, so gtest needs it to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Kinds, KindMatrix, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST(MediaProbe, TitleAndArtistReachTheRecord) {
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav");
    // 48000 Hz and one channel, unlike the matrix above, so the checks at the end of the loop
    // would catch values fixed at 44100 and 2.
    audiotest::MakeSignal(wav, 48000, 1, 2.0);
    // The literals are split after \x9F because a hex escape takes in every hex digit that
    // follows, and the next letter, e, is one.
    struct { const char* ext; const char* tool; } cases[] = {
        {".mp3", "lame --quiet --tt 'Caf\xC3\xA9 Song' --ta 'Stra\xC3\x9F" "e' {in} {out}"},
        {".wma", "ffmpeg -nostdin -loglevel error -i {in} -c:a wmav2 -metadata title='Caf\xC3\xA9 Song' "
                 "-metadata artist='Stra\xC3\x9F" "e' {out}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        const std::string out = dir.file(std::string("t") + c.ext);
        ASSERT_EQ(0, audiotest::Run(Expand(c.tool, wav, out)));
        mediainfo::ProbeStatus status;
        const MediaInfoRecord record = ProbeFile(out, &status);
        ASSERT_EQ(mediainfo::ProbeStatus::Ok, status);
        mediainfo::MediaInfoDetails d;
        std::memcpy(&d, &record, sizeof d);
        // The tags go in as UTF-8 and must come back as UTF-16: the two bytes C3 A9 become the
        // single unit 00E9. Building the string from the field relies on its NUL.
        EXPECT_EQ(std::u16string(u"Caf\u00e9 Song"), std::u16string(d.title));
        EXPECT_EQ(std::u16string(u"Stra\u00dfe"), std::u16string(d.artist));
        EXPECT_EQ(1, d.channels);
        EXPECT_EQ(48000, d.sampleRate);
    }
}

TEST(MediaProbe, NotAudioOrDamagedIsRefused) {
    audiotest::TempDir dir;
    const std::string wav = dir.file("in.wav"), png = dir.file("pic.png");
    audiotest::MakeSignal(wav, 44100, 2, 1.0);
    ASSERT_EQ(0, audiotest::Run("convert -size 64x64 xc:red " + Quote(png)));
    const std::vector<uint8_t> wavBytes = audiotest::ReadBytes(wav);
    // With a fixed seed mt19937 gives the same sequence everywhere, so each run tries the same
    // 100000 bytes and a failure can be repeated.
    std::mt19937 rng(5);
    std::vector<uint8_t> random(100000);
    for (auto& b : random) b = static_cast<uint8_t>(rng());
    const std::string text = "Just some text, not a sound at all.\r\n";
    // The cut WAV keeps its RIFF and WAVE marks, so it is refused for its format chunk and not for
    // its first bytes. NotAudio and Damaged both pass the check below.
    struct { const char* name; std::vector<uint8_t> bytes; } cases[] = {
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"random", random},
        {"png", audiotest::ReadBytes(png)},
        {"wav cut inside its format chunk", std::vector<uint8_t>(wavBytes.begin(), wavBytes.begin() + 30)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the empty case data() may be null, paired with a size of 0.
        audio::MemorySource src(c.bytes.data(), c.bytes.size());
        mediainfo::MediaFacts facts;
        EXPECT_NE(mediainfo::ProbeStatus::Ok, mediainfo::ProbeMedia(src, &facts));
    }
}

// Frames behind an information frame whose counts give an average far beyond
// any real bit rate (found by the fuzzer): the record's bit rate stays in range.
TEST(MediaProbe, AbsurdAverageBitRateStaysInRange) {
    const uint8_t bytes[] = {
        0xff, 0xff, 0xff, 0xfb, 0x04, 0xff, 0x0a, 0x00, 0xfb, 0x04, 0xff, 0xff,
        0xfb, 0xdb, 0xff, 0xfb, 0x04, 0xff, 0x54, 0x41, 0x47, 0x52, 0x87, 0x49,
        0x6e, 0x66, 0x6f, 0xfb, 0x00, 0x04, 0xfb, 0x00, 0x00, 0x00, 0x0a, 0xa6,
        0x3a, 0x3a, 0x3a, 0x3a, 0xff, 0xfb, 0x04, 0xff, 0x23, 0x23, 0xff, 0x21,
        0xff, 0xff, 0xff, 0x2f, 0xe8, 0xff, 0xff, 0xff, 0xff, 0xfb, 0x04, 0x04,
        0x62, 0x62, 0x62, 0x62, 0x62, 0x62, 0x62, 0x62, 0xff, 0xfb, 0x04, 0x00,
        0xff, 0xfb, 0x04, 0xfb, 0x04, 0xff, 0xfb, 0x84, 0x62, 0x62, 0x62, 0xff,
    };
    audio::MemorySource src(bytes, sizeof bytes);
    mediainfo::MediaFacts facts;
    // A refusal passes too; only an accepted result must not have wrapped to a negative rate.
    // ProbeMedia multiplies in 64 bits and caps before narrowing: 3000000 kbit/s would be
    // 3000000000, too much for an int, and becomes 2147483647.
    if (mediainfo::ProbeMedia(src, &facts) == mediainfo::ProbeStatus::Ok) EXPECT_GE(facts.bitrate, 0);
}

}  // namespace
