// Native test helpers: a temporary folder, fixtures made by real encoders
// (sox, lame, twolame, ffmpeg) and comparisons against ffmpeg's decode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/audio/pcm_source.h"
#include "tests/test_signals.h"

namespace audiotest {

// A fresh folder under /tmp, removed at the end (the audio tests' own).
using TempDir = audio::test::TempDir;

// Runs a shell command line quietly; returns its exit status.
int Run(const std::string& command);
// Runs a command and returns what it printed on standard output.
std::string Capture(const std::string& command);
std::string Quote(const std::string& s);
// A command template with {in} and {out} filled in with quoted paths.
std::string Expand(std::string command, const std::string& in, const std::string& out);

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A test signal of `seconds` at `rate`: a sweep and noise bursts (so that
// encoders switch to short blocks), below full scale. Written as 16-bit WAV.
void MakeSignal(const std::string& wavPath, int rate, int channels, double seconds);

// ffmpeg's decode as interleaved floats clipped to [-1, 1] (as our sources
// deliver them); *channels gets its channel count.
std::vector<float> FfmpegDecode(const std::string& path, int* channels);
// ffprobe's duration of the file in seconds (-1 when it has none).
double FfprobeDuration(const std::string& path);

struct Decoded {
    audio::PcmFormat format;
    std::vector<float> samples;  // interleaved
    bool failed = false;         // read() reported -1
};
// Drains a source into memory.
Decoded Drain(audio::PcmSource& source);

struct Match {
    int lag = 0;        // ours[i + lag] lines up with ref[i] (0 or more)
    double snrDb = 0;   // signal of ref over the difference, on the overlap
    size_t compared = 0;
};
// Finds the lag (0..maxLag frames) that lines our decode up with the
// reference (a decoder may skip a first frame it does not trust) and
// measures the difference there, leaving out `guard` frames at both ends.
Match Compare(const std::vector<float>& ours, const std::vector<float>& ref, int channels, int maxLag = 2400,
              size_t guard = 2304);

}  // namespace audiotest
