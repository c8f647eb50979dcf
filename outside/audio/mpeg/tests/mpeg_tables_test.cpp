// The constant tables and the header parser.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame_header.h"
#include "layer3_huffman.h"
#include "layer3_tables.h"

namespace {

// Every code book must be a complete prefix code: a typo in a code or a
// length shows up as an overlap or a gap.
TEST(Layer3CodeBooks, AreCompletePrefixCodes) {
    for (int b = 0; b < audio::l3::kCodeBookCount; ++b) {
        const audio::l3::CodeBook& book = audio::l3::kCodeBooks[b];
        if (book.size == 0) continue;
        SCOPED_TRACE("book " + std::to_string(b));
        const int entries = (b == audio::l3::kQuadA || b == audio::l3::kQuadB) ? 16 : book.size * book.size;
        double kraft = 0;
        std::vector<std::string> words;
        for (int i = 0; i < entries; ++i) {
            const int len = book.lengths[i];
            ASSERT_GT(len, 0);
            ASSERT_LT(book.codes[i], 1u << len);
            kraft += 1.0 / (1u << len);
            std::string w;
            for (int k = len - 1; k >= 0; --k) w += ((book.codes[i] >> k) & 1) ? '1' : '0';
            words.push_back(w);
        }
        EXPECT_DOUBLE_EQ(1.0, kraft);
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = 0; j < words.size(); ++j)
                if (i != j) ASSERT_NE(0u, words[j].rfind(words[i], 0)) << words[i] << " prefixes " << words[j];
    }
}

// A pair's code and its two sign bits are decoded from one 25-bit look at
// the stream: no pair code may be longer than the decoder assumes.
TEST(Layer3CodeBooks, PairCodesAndSignsFitOneWindow) {
    static_assert(audio::l3::HuffmanDecoder::kMaxPairCodeBits + 2 <= 25, "window too small");
    for (int b = 0; b < audio::l3::kQuadA; ++b) {
        const audio::l3::CodeBook& book = audio::l3::kCodeBooks[b];
        for (int i = 0; i < book.size * book.size; ++i)
            EXPECT_LE(book.lengths[i], audio::l3::HuffmanDecoder::kMaxPairCodeBits) << "book " << b << ", entry " << i;
    }
}

// The spectrum decoder takes the lines in pairs under one band's gain: no
// band (long, or short in any window) may start at an odd line.
TEST(Layer3Bands, StartAtEvenLines) {
    for (int t = 0; t < 9; ++t) {
        for (int sfb = 0; sfb < 23; ++sfb) EXPECT_EQ(0, audio::l3::kBands[t].longEdges[sfb] % 2) << t << ", long " << sfb;
        for (int sfb = 0; sfb < 14; ++sfb) EXPECT_EQ(0, audio::l3::kBands[t].shortEdges[sfb] % 2) << t << ", short " << sfb;
    }
}

TEST(FrameHeader, ParsesKnownHeaders) {
    struct { uint32_t word; int layer; int rate; int kbps; int channels; int bytes; int samples; } cases[] = {
        {0xFFFB9064, 3, 44100, 128, 2, 417, 1152},   // MPEG-1 Layer III, joint stereo
        {0xFFFB9264, 3, 44100, 128, 2, 418, 1152},   // padded
        {0xFFFBE4C4, 3, 48000, 320, 1, 960, 1152},   // mono
        {0xFFF364C4, 3, 24000, 48, 1, 144, 576},     // MPEG-2
        {0xFFE328C4, 3, 8000, 16, 1, 144, 576},      // MPEG-2.5
        {0xFFFDA004, 2, 44100, 192, 2, 626, 1152},   // Layer II
        {0xFFFFE000, 1, 44100, 448, 2, 484, 384},    // Layer I
        {0xFFFD0004, 2, 44100, 0, 2, 0, 1152},       // free format: length found by scanning
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.word));
        audio::FrameHeader h;
        ASSERT_TRUE(audio::ParseFrameHeader(c.word, &h));
        EXPECT_EQ(c.layer, h.layer);
        EXPECT_EQ(c.rate, h.sampleRate);
        EXPECT_EQ(c.kbps, h.bitrateKbps);
        EXPECT_EQ(c.channels, h.channels);
        EXPECT_EQ(c.bytes, h.frameBytes);
        EXPECT_EQ(c.samples, h.samplesPerFrame);
    }
    for (uint32_t bad : {0xFFEB9064u /* reserved version */, 0xFFF99064u /* reserved layer */,
                         0xFFFBF064u /* bit-rate index 15 */, 0xFFFB9C64u /* rate index 3 */,
                         0xFFFB9066u /* reserved emphasis */, 0x7FFB9064u /* no sync */}) {
        audio::FrameHeader h;
        EXPECT_FALSE(audio::ParseFrameHeader(bad, &h)) << std::hex << bad;
    }
}

}  // namespace
