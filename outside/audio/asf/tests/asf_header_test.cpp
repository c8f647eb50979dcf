// The ASF header parser on WMA files made by ffmpeg, and on headers whose
// objects lie about their sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "asf_header.h"
#include "audio_fixtures.h"

namespace {

using audiotest::Quote;

// Writes a test signal as WAV and has ffmpeg encode it, with a title and artist that the parser
// should return as title and author. The name must be unique within dir, since both files are
// named after it.
std::string MakeWma(const audiotest::TempDir& dir, const char* codec, int rate, int channels, double seconds,
                    const char* name) {
    const std::string wav = dir.file(std::string(name) + ".wav"), wma = dir.file(std::string(name) + ".wma");
    audiotest::MakeSignal(wav, rate, channels, seconds);
    EXPECT_EQ(0, audiotest::Run("ffmpeg -nostdin -loglevel error -i " + Quote(wav) + " -c:a " + codec +
                                " -b:a 96k -metadata title='Ein Lied' -metadata artist='Die Band' " + Quote(wma)));
    return wma;
}

TEST(AsfHeader, ReadsWhatFfprobeReads) {
    struct { const char* codec; int rate; int channels; double seconds; uint16_t tag; } cases[] = {
        {"wmav2", 44100, 2, 3.5, 0x0161}, {"wmav1", 22050, 1, 2.2, 0x0160}, {"wmav2", 48000, 2, 1.0, 0x0161}};
    audiotest::TempDir dir;
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codec + std::to_string(c.rate));
        // The counter keeps the file names apart, as wmav2 occurs twice.
        const std::string wma = MakeWma(dir, c.codec, c.rate, c.channels, c.seconds, ("f" + std::to_string(k++)).c_str());
        const std::vector<uint8_t> bytes = audiotest::ReadBytes(wma);
        audio::MemorySource src(bytes.data(), bytes.size());
        audio::AsfHeader h;
        ASSERT_EQ(audio::AsfParse::Ok, audio::ParseAsfHeader(src, &h));
        ASSERT_EQ(1u, h.audio.size());
        EXPECT_EQ(c.tag, h.audio[0].formatTag);
        EXPECT_EQ(c.rate, h.audio[0].sampleRate);
        EXPECT_EQ(c.channels, h.audio[0].channels);
        // The parser derives the bit rate from the stored byte rate, which need not be exactly the
        // 96k asked for.
        EXPECT_NEAR(96000, h.audio[0].bitrate, 8000);
        EXPECT_EQ(u"Ein Lied", h.title);
        EXPECT_EQ(u"Die Band", h.author);
        const double ffprobe = audiotest::FfprobeDuration(wma);
        // There are 1e7 units of 100 ns in a second, so 3.5 seconds read as 35,000,000. The bound
        // is tight here because ffprobe measures the same file, and wider below against the signal
        // before encoding.
        EXPECT_NEAR(ffprobe, h.duration() / 1e7, 0.010);
        EXPECT_NEAR(c.seconds, h.duration() / 1e7, 0.1);
    }
}

// Header objects with sizes that are zero, too small, or past the end.
TEST(AsfHeader, LyingSizesAreDamageNotCrashes) {
    audiotest::TempDir dir;
    const std::vector<uint8_t> good = audiotest::ReadBytes(MakeWma(dir, "wmav2", 44100, 2, 1.5, "lie"));
    ASSERT_GT(good.size(), 200u);
    // Offsets of the 64-bit sizes: the header's own, then each child's.
    std::vector<size_t> sizeFields = {16};
    // Walks the objects as the parser does, from the end of the 30-byte header object. It does not
    // look at the header's own size, so the field count and the 8000-byte limit end it.
    for (size_t pos = 30; pos + 24 <= good.size() && sizeFields.size() < 12;) {
        uint64_t n = 0;
        for (int i = 7; i >= 0; --i) n = (n << 8) | good[pos + 16 + i];
        sizeFields.push_back(pos + 16);
        if (n < 24) break;
        pos += n;
        if (pos >= 8000) break;
    }
    ASSERT_GE(sizeFields.size(), 4u);
    // 23 and 24 lie on either side of the smallest valid object size; 1 MiB is far past the end of
    // a file of roughly 18 KB (1.5 s at 96 kbit/s).
    const uint64_t lies[] = {0, 1, 23, 24, 0xFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 1u << 20};
    for (size_t field : sizeFields) {
        for (uint64_t lie : lies) {
            // Each lie goes into a fresh copy, so just one size is wrong at a time.
            std::vector<uint8_t> bad = good;
            for (int i = 0; i < 8; ++i) bad[field + i] = static_cast<uint8_t>(lie >> (8 * i));
            audio::MemorySource src(bad.data(), bad.size());
            audio::AsfHeader h;
            const audio::AsfParse r = audio::ParseAsfHeader(src, &h);
            if (r == audio::AsfParse::Ok) {
                // Only a lie that happens to fit may pass, and then the
                // numbers are still those of the file.
                EXPECT_NEAR(1.5, h.duration() / 1e7, 0.1) << field << " " << lie;
            }
        }
    }
    // Cut anywhere in the header.
    for (size_t keep = 0; keep < std::min<size_t>(good.size(), 6000); keep += 97) {
        // Starts with no bytes at all. The step of 97 makes the cuts fall at varying places inside
        // objects and fields; the result is not compared, the call only has to return.
        std::vector<uint8_t> cut(good.begin(), good.begin() + keep);
        audio::MemorySource src(cut.data(), cut.size());
        audio::AsfHeader h;
        audio::ParseAsfHeader(src, &h);
    }
    // Not ASF at all.
    std::mt19937 rng(3);
    // The generator has a fixed seed, so the same bytes are tried in every run.
    std::vector<uint8_t> junk(4096);
    for (auto& b : junk) b = static_cast<uint8_t>(rng());
    audio::MemorySource src(junk.data(), junk.size());
    audio::AsfHeader h;
    EXPECT_EQ(audio::AsfParse::NotAsf, audio::ParseAsfHeader(src, &h));
}

}  // namespace
