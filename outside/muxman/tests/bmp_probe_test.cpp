// Recognising BMP pictures, judged against files ImageMagick writes.
#include <gtest/gtest.h>

#include "outside/muxman/BmpProbe.h"
#include "outside/muxman/tests/synthetic_media.h"
#include "outside/muxman/tests/tool_runner.h"

namespace {

muxman::BmpFacts Probe(const std::string& bytes) {
    muxman::MemorySource source(bytes);
    return muxman::ProbeBmp(source);
}

TEST(BmpProbe, ReadsWhatImageMagickWrites) {
    tools::TempFolder folder;
    // The options and the format prefix go to convert; bits is the expected depth, and 0 leaves
    // the depth unchecked.
    struct Case {
        const char* options;
        const char* format;
        int bits;
    } cases[] = {
        {"-size 720x480 gradient:navy-purple -type TrueColor", "BMP3", 24},
        {"-size 33x7 xc:gold -type Palette -colors 16", "BMP3", 0},  // a palette of whatever depth ImageMagick picks
        {"-size 40x30 xc:red -type TrueColorAlpha -alpha on", "BMP", 32},
        {"-size 64x48 xc:blue -type TrueColor", "BMP2", 24},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("p.bmp");
        // Every case writes the same p.bmp, so if a failed convert went unnoticed, the picture of
        // the case before would be probed instead.
        ASSERT_NE("<failed>", tools::Output(std::string("/usr/bin/convert ") + c.options + " " + c.format + ":'" + path + "'"));
        // The expected size comes from identify and not from the options, so a second reader of
        // the same file judges the probe.
        const std::string size = tools::Output("/usr/bin/identify -format '%w %h' '" + path + "'");
        const muxman::BmpFacts facts = Probe(tools::ReadFile(path));
        ASSERT_TRUE(facts.isBmp) << c.options << ": " << facts.problem;
        EXPECT_EQ(size, std::to_string(facts.width) + " " + std::to_string(facts.height)) << c.options;
        if (c.bits != 0) EXPECT_EQ(c.bits, facts.bitsPerPixel) << c.options;
    }
    const std::string png = folder.File("p.png");
    ASSERT_NE("<failed>", tools::Output("/usr/bin/convert -size 8x8 xc:white '" + png + "'"));
    EXPECT_FALSE(Probe(tools::ReadFile(png)).isBmp);
}

TEST(BmpProbe, RefusesImpossibleHeaders) {
    std::string good = synthetic::Bmp(16, 9);
    // The untouched picture must pass first, otherwise the refusals below would prove nothing
    // about the spoilt fields.
    EXPECT_TRUE(Probe(good).isBmp);
    // Overwrites as many bytes as it is given, so the file keeps its length and the other header
    // fields stay in place.
    auto spoil = [&](size_t offset, std::string bytes) {
        std::string b = good;
        b.replace(offset, bytes.size(), bytes);
        return b;
    };
    // The lengths are passed explicitly because the literals hold zero bytes, at which a plain C
    // string would end. Numbers are little-endian: 00 00 01 00 is 65536.
    const std::string cases[] = {
        good.substr(0, 20),                              // cut short
        spoil(14, std::string("\x07\0\0\0", 4)),         // no known header size
        spoil(18, std::string("\0\0\0\0", 4)),           // no width
        spoil(22, std::string("\0\0\x01\0", 4)),         // 65536 rows
        spoil(28, std::string("\x05\0", 2)),             // 5 bits per pixel
        spoil(0, "BN"),
    };
    for (const std::string& bytes : cases) EXPECT_FALSE(Probe(bytes).isBmp);
    // F7 FF FF FF is -9 as a little-endian signed number. A negative height means that rows run
    // from the top down, so this is still a picture of 9 rows.
    EXPECT_TRUE(Probe(spoil(22, std::string("\xF7\xFF\xFF\xFF", 4))).isBmp) << "top-down rows are fine";
}

}  // namespace
