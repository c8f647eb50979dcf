// Recognising MPEG audio and measuring it, judged against files that ffmpeg
// and lame make and against ffprobe's count of their frames.
#include <gtest/gtest.h>

#include "outside/muxman/MpegAudio.h"
#include "outside/muxman/tests/synthetic_media.h"
#include "outside/muxman/tests/tool_runner.h"

namespace {

muxman::MpegAudioInfo Scan(const std::string& bytes) {
    muxman::MemorySource source(bytes);
    return muxman::ScanMpegAudio(source);
}

TEST(MpegAudio, FrameHeadersGiveLengthAndSamples) {
    struct Case {
        int versionBits, layerBits, bitrateIndex, rateIndex, padding;
        int kbps, rate;
        uint32_t bytes, samples;
    } cases[] = {
        {3, 2, 10, 1, 0, 192, 48000, 576, 1152},   // MPEG-1 layer II, the DVD case
        {3, 2, 11, 1, 0, 224, 48000, 672, 1152},
        {3, 2, 8, 1, 0, 128, 48000, 384, 1152},
        {3, 1, 9, 0, 0, 128, 44100, 417, 1152},    // MPEG-1 layer III
        {3, 1, 9, 0, 1, 128, 44100, 418, 1152},
        {3, 3, 12, 1, 0, 384, 48000, 384, 384},    // MPEG-1 layer I: 4-byte slots
        {3, 3, 12, 0, 1, 384, 44100, 420, 384},
        {2, 1, 8, 0, 0, 64, 22050, 208, 576},      // MPEG-2 layer III
        {0, 1, 8, 2, 0, 64, 8000, 576, 576},       // MPEG-2.5 layer III
        {2, 2, 14, 1, 0, 160, 24000, 960, 1152},   // MPEG-2 layer II
    };
    for (const auto& c : cases) {
        const std::string h = synthetic::FrameHeader(c.versionBits, c.layerBits, c.bitrateIndex, c.rateIndex, c.padding);
        const auto header = muxman::ParseFrameHeader(reinterpret_cast<const uint8_t*>(h.data()));
        // This has to end the test on failure, because the lines below read through the optional.
        ASSERT_TRUE(header.has_value()) << c.kbps << " kbit/s at " << c.rate;
        EXPECT_EQ(c.kbps, header->bitrateKbps);
        EXPECT_EQ(c.rate, header->sampleRate);
        EXPECT_EQ(c.bytes, header->frameBytes) << c.kbps << " kbit/s at " << c.rate;
        EXPECT_EQ(c.samples, header->samples);
    }
}

TEST(MpegAudio, HeadersThatAreNoFrames) {
    // Each entry breaks one rule or has no sync at all. FF FD A4 04 would be a good layer II
    // header: with 06 as its last byte the two emphasis bits become the reserved value 2, and with
    // FE as its first byte one of the eleven sync bits is missing.
    const std::string cases[] = {
        std::string("\xFF\xE0\x00\x00", 4),               // reserved layer
        synthetic::FrameHeader(1, 2, 10, 1),              // reserved version
        synthetic::FrameHeader(3, 2, 0, 1),               // free format
        synthetic::FrameHeader(3, 2, 15, 1),              // bad bit rate
        synthetic::FrameHeader(3, 2, 10, 3),              // reserved sample rate
        std::string("\xFF\xFD\xA4\x06", 4),               // reserved emphasis
        std::string("RIFF", 4),
        std::string("\xFE\xFD\xA4\x04", 4),
    };
    for (const std::string& h : cases)
        EXPECT_FALSE(muxman::ParseFrameHeader(reinterpret_cast<const uint8_t*>(h.data())).has_value());
}

TEST(MpegAudio, StreamsTagsAndFalseStarts) {
    const std::string stream = synthetic::Mp2Stream(250);  // 6 s
    // The tag's size field holds 7 bits per byte, so 00 00 01 00 means 1 x 128 bytes. It does not
    // count the 10-byte tag header, hence 128 bytes of filler after it.
    std::string id3v2 = std::string("ID3\x03\x00\x00\x00\x00\x01\x00", 10) + std::string(128, 'x');
    // An ID3v1 tag is always 128 bytes at the end of the file: "TAG" and 125 more.
    const std::string id3v1 = "TAG" + std::string(125, ' ');
    // A lone frame is accepted only when nothing follows it; with "junk" behind it the header may
    // be chance. In the last case three good frames are followed by a 44100 Hz header with ample
    // bytes after it, and that header must not be counted as a fourth frame.
    struct Case {
        std::string bytes;
        bool mpeg;
        uint64_t frames;
    } cases[] = {
        {stream, true, 250},
        {id3v2 + stream, true, 250},
        {stream + id3v1, true, 250},
        {stream + std::string(300, '\0'), true, 250},   // the stream ends where the junk starts
        {stream.substr(0, stream.size() - 100), true, 249},  // a cut last frame is not counted
        {synthetic::Mp2Stream(1), true, 1},              // one frame that fills the file
        {synthetic::Mp2Stream(1) + "junk", false, 0},    // one frame followed by nothing like one
        {std::string(1000, '\0'), false, 0},
        {"RIFF" + std::string(1000, '\0'), false, 0},
        {"", false, 0},
        {synthetic::Mp2Stream(3) + synthetic::FrameHeader(3, 2, 10, 0) + std::string(2000, '\0'), true, 3},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const muxman::MpegAudioInfo info = Scan(cases[i].bytes);
        EXPECT_EQ(cases[i].mpeg, info.isMpegAudio) << "case " << i << ": " << info.problem;
        // The frame count is compared for refused input as well, so a refusal must report 0
        // frames.
        EXPECT_EQ(cases[i].frames, info.frames) << "case " << i;
    }
    EXPECT_DOUBLE_EQ(6.0, Scan(stream).seconds);
}

TEST(MpegAudio, AgreesWithFfprobeOnFilesOfRealEncoders) {
    tools::TempFolder folder;
    // The mp3 is made without a Xing frame, which ffprobe does not count as a packet, so both
    // counts cover the same audio frames. Its ID3v2 tag comes from a real writer and has to be
    // skipped before the first frame.
    struct Case {
        const char* make;  // shell command writing OUT
        const char* name;
        int layer;
        int rate;
    } cases[] = {
        {"/usr/bin/ffmpeg -v error -f lavfi -i sine=frequency=440:duration=3.3 -ar 48000 -ac 2 -c:a mp2 -b:a 192k -y OUT", "a.mp2", 2, 48000},
        {"/usr/bin/ffmpeg -v error -f lavfi -i sine=frequency=300:duration=2 -ar 48000 -ac 1 -c:a mp2 -b:a 128k -y OUT", "b.mp2", 2, 48000},
        {"/usr/bin/ffmpeg -v error -f lavfi -i sine=duration=2 -ar 44100 -ac 2 -c:a libmp3lame -b:a 160k -write_xing 0 -id3v2_version 3 -y OUT", "c.mp3", 3, 44100},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(c.name);
        std::string command = c.make;
        // Only the first OUT is replaced, so a command must not hold these letters before the
        // place of its output file. The quotes keep the path one word for the shell.
        command.replace(command.find("OUT"), 3, "'" + path + "'");
        ASSERT_NE("<failed>", tools::Output(command)) << command;
        // For these streams a packet is one frame. The csv option strips names and separators,
        // which leaves a bare number for stoull.
        const std::string packets = tools::Output("/usr/bin/ffprobe -v error -count_packets -show_entries stream=nb_read_packets -of csv=p=0 '" + path + "'");
        ASSERT_NE("<failed>", packets);
        const muxman::MpegAudioInfo info = Scan(tools::ReadFile(path));
        ASSERT_TRUE(info.isMpegAudio) << c.name << ": " << info.problem;
        EXPECT_EQ(std::stoull(packets), info.frames) << c.name;
        EXPECT_EQ(c.layer, info.first.layer) << c.name;
        EXPECT_EQ(c.rate, info.first.sampleRate) << c.name;
    }
    // A WAV file holds no MPEG audio.
    const std::string wav = folder.File("d.wav");
    ASSERT_NE("<failed>", tools::Output("/usr/bin/ffmpeg -v error -f lavfi -i sine=duration=1 -y '" + wav + "'"));
    EXPECT_FALSE(Scan(tools::ReadFile(wav)).isMpegAudio);
}

}  // namespace
