// Tags around MPEG audio: skipped exactly (the decode does not change) and
// their title and artist read, for tags written by real tools and by hand.
#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "audio_tags.h"
#include "byte_reading.h"
#include "mpeg_probe.h"
#include "mpeg_source.h"

namespace {

using audiotest::Quote;
using Bytes = std::vector<uint8_t>;

void Append(Bytes* out, const Bytes& more) { out->insert(out->end(), more.begin(), more.end()); }
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Seven bits go in each byte with the top bit clear, so a size never looks like a frame sync. 300
// is 2 * 128 + 44 and becomes 00 00 02 2C; bits above the 28th are lost.
Bytes SyncSafe(uint32_t v) {
    return {uint8_t((v >> 21) & 0x7F), uint8_t((v >> 14) & 0x7F), uint8_t((v >> 7) & 0x7F), uint8_t(v & 0x7F)};
}
Bytes Be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// An ID3v2 frame: 4-byte id, size (plain in 2.3, sync-safe in 2.4), flags.
Bytes Frame(int major, const std::string& id, const Bytes& data, uint8_t flags2 = 0) {
    Bytes f = Text(id);
    // The size counts the data alone, without the ten bytes of frame header.
    Append(&f, major == 4 ? SyncSafe(static_cast<uint32_t>(data.size())) : Be32(static_cast<uint32_t>(data.size())));
    f.push_back(0);
    f.push_back(flags2);
    Append(&f, data);
    return f;
}

Bytes Unsynchronise(const Bytes& in) {
    Bytes out;
    for (size_t i = 0; i < in.size(); ++i) {
        out.push_back(in[i]);
        // A zero goes in after 0xFF wherever the next byte would complete a sync pattern or is
        // itself zero, or where the data ends: FF FB 90 becomes FF 00 FB 90. The zero case keeps
        // an original FF 00 distinct from an inserted one.
        if (in[i] == 0xFF && (i + 1 == in.size() || in[i + 1] == 0 || (in[i + 1] & 0xE0) == 0xE0)) out.push_back(0);
    }
    return out;
}

// The size field covers body and padding but neither the ten-byte header nor the footer. The body
// must already be in its final form, since setting the unsynchronisation flag here does not
// transform it.
Bytes Tag(int major, uint8_t flags, const Bytes& body, size_t padding) {
    Bytes b = body;
    b.resize(body.size() + padding, 0);
    Bytes t = {'I', 'D', '3', uint8_t(major), 0, flags};
    Append(&t, SyncSafe(static_cast<uint32_t>(b.size())));
    Append(&t, b);
    if (flags & 0x10) {  // footer
        Bytes f = {'3', 'D', 'I', uint8_t(major), 0, flags};
        Append(&f, SyncSafe(static_cast<uint32_t>(b.size())));
        Append(&t, f);
    }
    return t;
}

Bytes ApeTag(const std::string& title, const std::string& artist) {
    Bytes items;
    for (auto kv : {std::make_pair(std::string("Title"), title), std::make_pair(std::string("Artist"), artist)}) {
        Append(&items, Le32(static_cast<uint32_t>(kv.second.size())));
        Append(&items, Le32(0));
        Append(&items, Text(kv.first));
        // The key ends with a zero byte; the value has no terminator and is bounded by the size
        // written first.
        items.push_back(0);
        Append(&items, Text(kv.second));
    }
    // Header and footer share this 32-byte layout: 8 bytes of name, four 32-bit fields and 8 zero
    // bytes. The size field counts the items and one 32-byte block, so the header is left out of
    // it.
    auto block = [&](uint32_t flags) {
        Bytes b = Text("APETAGEX");
        Append(&b, Le32(2000));
        Append(&b, Le32(static_cast<uint32_t>(items.size() + 32)));
        Append(&b, Le32(2));
        Append(&b, Le32(flags));
        b.resize(b.size() + 8, 0);
        return b;
    };
    Bytes t = block(0xA0000000u);  // header, with "has header" and "is header"
    Append(&t, items);
    // The footer keeps the "has header" bit but drops the "is header" one, which tells the two
    // blocks apart.
    Append(&t, block(0x80000000u));
    return t;
}

// Title and artist must fit in 30 bytes each, as they are copied into a fixed field. The fields
// after them stay zero up to the full 128 bytes.
Bytes Id3v1(const std::string& title, const std::string& artist) {
    Bytes t = Text("TAG");
    Bytes f(30, 0);
    std::copy(title.begin(), title.end(), f.begin());
    Append(&t, f);
    std::fill(f.begin(), f.end(), 0);
    std::copy(artist.begin(), artist.end(), f.begin());
    Append(&t, f);
    t.resize(128, 0);
    return t;
}

// A source that does not open records a test failure and gives an empty vector, so the caller's
// comparison can still run.
std::vector<float> Decode(const Bytes& bytes) {
    std::string error;
    auto src = audio::OpenMpegSource(std::make_unique<audio::MemorySource>(bytes.data(), bytes.size()), &error);
    EXPECT_TRUE(src) << error;
    return src ? audiotest::Drain(*src).samples : std::vector<float>();
}

class TaggedStream : public ::testing::Test {
protected:
    // The encode is made once and shared by the tests, which compare tagged files with reference_,
    // the decode of the same stream without hand-made tags.
    static void SetUpTestSuite() {
        dir_ = new audiotest::TempDir;
        wav_ = dir_->file("in.wav");
        audiotest::MakeSignal(wav_, 44100, 2, 2.0);
        ASSERT_EQ(0, audiotest::Run("lame --quiet -b 128 " + Quote(wav_) + " " + Quote(dir_->file("plain.mp3"))));
        plain_ = audiotest::ReadBytes(dir_->file("plain.mp3"));
        reference_ = Decode(plain_);
    }
    static void TearDownTestSuite() { delete dir_; }

    static audiotest::TempDir* dir_;
    static std::string wav_;
    static Bytes plain_;
    static std::vector<float> reference_;
};
audiotest::TempDir* TaggedStream::dir_ = nullptr;
std::string TaggedStream::wav_;
Bytes TaggedStream::plain_;
std::vector<float> TaggedStream::reference_;

TEST_F(TaggedStream, HandMadeTagsAreSkippedAndRead) {
    const std::string latin = "Caf\xE9 \xFF\xFB\x90";  // 0xFF bytes that unsynchronisation escapes
    // The first byte of a text frame names its encoding: 0 here for Latin-1, 1 below for UTF-16, 3
    // further down for UTF-8.
    Bytes v23title = {0};
    Append(&v23title, Text(latin));
    Bytes v23artist = {1, 0xFF, 0xFE, 'A', 0, 'b', 0, 0xE9, 0};  // UTF-16 with byte order mark
    Bytes v23 = Frame(3, "TIT2", v23title);
    Append(&v23, Frame(3, "TPE1", v23artist));
    // Flag 0x80 declares the body unsynchronised. The escaping is applied before Tag measures it,
    // so the tag size includes the inserted zeros, also the one inside the byte order mark.
    const Bytes tag23 = Tag(3, 0x80, Unsynchronise(v23), 64);

    Bytes v24title = {3};
    Append(&v24title, Text("T\xC3\xAAte"));  // UTF-8
    Bytes withLength = Be32(0);
    // The length indicator, announced by frame flag 0x01, precedes the data and counts only the
    // text with its encoding byte: 6 here, while the frame size is 10.
    withLength = SyncSafe(static_cast<uint32_t>(v24title.size()));
    Append(&withLength, v24title);
    const Bytes tag24 = Tag(4, 0x10, Frame(4, "TIT2", withLength, 0x01), 0);

    // The front and back bytes surround the same plain stream. With two tags in a row, the title
    // comes from the first and the artist from the second, since the first has none. An APE tag
    // takes precedence over the ID3v1 tag behind it.
    struct Case {
        const char* name;
        Bytes front, back;
        std::u16string title, artist;
    } cases[] = {
        {"v2.3 unsynchronised with padding", tag23, {}, u"Caf\u00e9 \u00ff\u00fb\u0090", u"Ab\u00e9"},
        {"v2.4 with footer and length indicator", tag24, {}, u"T\u00eate", u""},
        {"two tags in a row", [&] { Bytes b = tag24; Append(&b, tag23); return b; }(), {}, u"T\u00eate", u"Ab\u00e9"},
        {"APE and ID3v1 at the end", {}, [] { Bytes b = ApeTag("Ape title", "Ape artist"); Append(&b, Id3v1("v1 title", "v1 artist")); return b; }(),
         u"Ape title", u"Ape artist"},
        {"ID3v1 only", {}, Id3v1("Only v1", "Somebody"), u"Only v1", u"Somebody"},
        {"v2.4 appended at the end", {}, tag24, u"T\u00eate", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = c.front;
        Append(&file, plain_);
        Append(&file, c.back);
        audio::MemorySource src(file.data(), file.size());
        const audio::TagScan scan = audio::ScanTags(src);
        EXPECT_EQ(c.front.size(), scan.audioStart);
        EXPECT_EQ(c.front.size() + plain_.size(), scan.audioEnd);
        EXPECT_EQ(c.title, scan.title);
        EXPECT_EQ(c.artist, scan.artist);
        // Exact equality of floats is intended: a tag byte taken for audio, or a frame lost at
        // either edge, would change the samples or their number.
        EXPECT_EQ(reference_, Decode(file));
    }
}

TEST_F(TaggedStream, TagsWrittenByLameAndFfmpeg) {
    struct { const char* name; std::string command; } cases[] = {
        {"lame id3v2", "lame --quiet -b 128 --id3v2-only --tt 'Song A' --ta 'Band B' " + Quote(wav_) + " "},
        {"lame id3v1", "lame --quiet -b 128 --id3v1-only --tt 'Song A' --ta 'Band B' " + Quote(wav_) + " "},
        {"ffmpeg id3v2.4", "ffmpeg -nostdin -loglevel error -i " + Quote(dir_->file("plain.mp3")) +
                               " -c copy -metadata title='Song A' -metadata artist='Band B' "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir_->file("tagged.mp3");
        // The cases share one output name, and ffmpeg, run without -y and with no input to ask on,
        // refuses to overwrite an existing file.
        std::remove(out.c_str());
        ASSERT_EQ(0, audiotest::Run(c.command + Quote(out)));
        const Bytes file = audiotest::ReadBytes(out);
        audio::MemorySource src(file.data(), file.size());
        audio::MpegProbeResult probe;
        ASSERT_TRUE(audio::ProbeMpegAudio(src, &probe));
        EXPECT_EQ(u"Song A", probe.title);
        EXPECT_EQ(u"Band B", probe.artist);
        const std::vector<float> decoded = Decode(file);
        EXPECT_EQ(reference_.size(), decoded.size());
        // lame encodes the same WAV at the same bit rate and ffmpeg copies the stream, so the
        // samples must match exactly.
        EXPECT_EQ(reference_, decoded);
    }
}

// An extended header whose size runs past the tag hides every frame of the
// tag: a size near 4 GiB must not wrap round to the start of the body and
// have the extended header's bytes read as frames.
TEST_F(TaggedStream, ExtendedHeaderPastTheTagHidesTheFrames) {
    Bytes body = Be32(0xFFFFFFFCu);    // extended header size, 4 GiB less 4
    Append(&body, Be32(2));            // ... its flags and padding size, read as a frame size
    // These four bytes complete a decoy of 12 bytes. Adding 4 to the header size in 32 bits gives
    // 0, and reading from there would take 4 bytes as id, 4 as size, 2 as flags and 2 as data,
    // landing exactly on the TIT2 frame.
    Append(&body, {0, 0, 0, 0});
    Append(&body, Frame(3, "TIT2", Text(std::string(1, '\0') + "Not a title")));
    // Flag 0x40 announces the extended header.
    const Bytes tag = Tag(3, 0x40, body, 16);
    Bytes file = tag;
    Append(&file, plain_);
    audio::MemorySource src(file.data(), file.size());
    const audio::TagScan scan = audio::ScanTags(src);
    // The tag's own size is still valid, so the audio starts right behind it even though its
    // frames are ignored.
    EXPECT_EQ(tag.size(), scan.audioStart);
    EXPECT_EQ(u"", scan.title);
}

}  // namespace
