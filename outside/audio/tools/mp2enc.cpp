// Command-line converter: any input the library reads to a 48 kHz stereo MP2
// file. Used by the benchmark and for checking files by hand.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_stream.h"
#include "pipeline.h"
#include "source_open.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mp2enc <input> <output.mp2> [bitrate kbit/s]\n");
        // Exit status 2 means wrong usage; 1 means that opening, converting or closing failed.
        return 2;
    }
    audio::ConversionSettings settings;
    // Without a third argument the default bitrate of ConversionSettings stands.
    if (argc > 3) settings.bitrateKbps = std::atoi(argv[3]);

    std::string error;
    auto input = audio::StdioSource::Open(argv[1]);
    if (!input) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    auto source = audio::OpenSource(std::move(input), audio::ExtensionOf(argv[1]), &error);
    if (!source) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Created only after the input has been opened and recognised, so an unreadable input ends the
    // program before the output path is touched.
    auto output = audio::StdioSink::Create(argv[2]);
    if (!output) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const audio::ConversionResult result = audio::Convert(*source, *output, settings, nullptr, &error);
    // Closed before the clock is read, so the time includes finishing the file, and closed after a
    // failed conversion too. A failed close counts as a failed conversion, because the output may
    // then be incomplete.
    const bool closed = output->close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result != audio::ConversionResult::Done || !closed) {
        std::fprintf(stderr, "conversion failed: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "encoded in %.3f s\n", seconds);
    return 0;
}
