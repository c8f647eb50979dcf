// Comparing a decoded signal with its source: alignment and signal-to-noise ratio.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace audio::measure {

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Reads a whole WAVE file with the library's reader.
bool ReadWavFile(const std::string& path, Pcm* pcm, std::string* error);

struct Comparison {
    int lag = 0;          // the decoded signal runs this many frames behind the source
    double snrDb = 0.0;   // over the frames both hold, after alignment
    size_t frames = 0;    // frames compared
};

// Finds the delay (0..maxLag frames) at which `decoded` best matches `source`
// (same rate and channel count) and measures the SNR there, leaving out
// `edgeFrames` at each end of the source.
Comparison Compare(const Pcm& source, const Pcm& decoded, int maxLag, size_t edgeFrames);

}  // namespace audio::measure
