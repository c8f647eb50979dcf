// Native test helpers: a temporary folder, fixtures made by real encoders
// (sox, lame, twolame, ffmpeg) and comparisons against ffmpeg's decode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/audio/pcm_source.h"

namespace audiotest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs a shell command line; returns its exit status.
int Run(const std::string& command);
// Runs a command and returns what it printed on standard output.
std::string Capture(const std::string& command);
std::string Quote(const std::string& s);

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
    int lag = 0;        // ours[i + lag] lines up with ref[i]
    double snrDb = 0;   // signal of ref over the difference, on the overlap
    size_t compared = 0;
};
// Finds the lag (within maxLag frames) that lines the two decodes up and
// measures the difference there, leaving out `guard` frames at both ends of
// the overlap (decoders may start from a different frame).
Match Compare(const std::vector<float>& ours, const std::vector<float>& ref, int channels, int maxLag = 2400,
              size_t guard = 2304);

}  // namespace audiotest
