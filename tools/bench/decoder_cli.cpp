// Command-line front end of the MPEG audio decoder and probe, for the
// benchmark script: "decode <in> <out.f32>" writes raw interleaved floats,
// "probe <files...>" prints each file's duration in samples.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "byte_reading.h"
#include "mpeg_probe.h"
#include "mpeg_source.h"

namespace {

// Reads the source block by block until it gives no more and returns 0, or 1 when it cannot be
// opened. The summary goes to standard error.
int Decode(const char* in, const char* out) {
    std::string error;
    auto src = audio::OpenMpegSource(audio::StdioSource::Open(in), &error);
    if (!src) {
        std::fprintf(stderr, "%s: %s\n", in, error.c_str());
        return 1;
    }
    // With "-" the file stays null: everything is decoded and counted but nothing is written,
    // which leaves the cost of output out of a timing.
    std::FILE* f = std::strcmp(out, "-") == 0 ? nullptr : std::fopen(out, "wb");
    const int ch = src->format().channels;
    // read counts frames, not floats, so a block of 4096 stereo frames needs 8192 floats.
    std::vector<float> buf(4096 * ch);
    long total = 0;
    for (;;) {
        long n = src->read(buf.data(), 4096);
        if (n <= 0) break;
        total += n;
        if (f) std::fwrite(buf.data(), sizeof(float), n * ch, f);
    }
    if (f) std::fclose(f);
    std::fprintf(stderr, "rate %d channels %d frames %ld\n", src->format().sampleRate, ch, total);
    return 0;
}

// A file that cannot be opened or probed prints no line and does not stop the others, but it makes
// the exit code 1.
int Probe(int argc, char** argv) {
    int bad = 0;
    for (int i = 0; i < argc; ++i) {
        auto src = audio::StdioSource::Open(argv[i]);
        audio::MpegProbeResult r;
        if (!src || !audio::ProbeMpegAudio(*src, &r)) {
            ++bad;
            continue;
        }
        std::printf("%s %llu %d\n", argv[i], static_cast<unsigned long long>(r.samples), r.sampleRate);
    }
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "decode") == 0) return Decode(argv[2], argv[3]);
    // Skips the program name and the command word: "probe a b" has argc 4 and passes 2 files.
    if (argc >= 3 && std::strcmp(argv[1], "probe") == 0) return Probe(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: decoder_cli decode <in> <out.f32|->\n       decoder_cli probe <files...>\n");
    return 2;
}
