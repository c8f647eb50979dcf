// Prints the SNR of a decoded WAVE file against its source WAVE file.
#include <cstdio>
#include <string>

#include "measure/signal_compare.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pcm_compare <source.wav> <decoded.wav>\n");
        return 2;
    }
    audio::measure::Pcm source, decoded;
    std::string error;
    if (!audio::measure::ReadWavFile(argv[1], &source, &error) || !audio::measure::ReadWavFile(argv[2], &decoded, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto c = audio::measure::Compare(source, decoded, 2400, 4800);
    std::printf("snr_db=%.2f lag=%d frames=%zu\n", c.snrDb, c.lag, c.frames);
    return 0;
}
