// Signals, WAVE fixtures and outside programs for the audio tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio::test {

// A logarithmic sine sweep from f0 to f1 Hz, the same in every channel.
std::vector<float> SineSweep(int rate, double seconds, double f0, double f1, float amplitude, int channels);
// A steady sine, the same in every channel.
std::vector<float> Sine(int rate, double seconds, double hz, float amplitude, int channels);
// Pink noise (-3 dB per octave), independent in each channel.
std::vector<float> PinkNoise(int rate, double seconds, float amplitude, int channels, uint32_t seed);

// How a WAVE fixture is laid out.
struct WavSpec {
    uint16_t formatTag = 1;       // 1 integer PCM, 3 float
    int bits = 16;                // 8, 16, 24, 32 or 64
    int channels = 2;
    int rate = 48000;
    bool extensible = false;      // WAVE_FORMAT_EXTENSIBLE with formatTag as its sub-format
    uint32_t channelMask = 0;     // for the extensible format
    bool oddChunkBefore = false;  // a 3-byte chunk (with its pad byte) before the format chunk
    bool chunkAfterData = false;  // a LIST chunk after the data
};

// A WAVE file holding the interleaved samples in [-1, 1].
std::string MakeWav(const WavSpec& layout, const std::vector<float>& samples);

// A fresh folder under /tmp, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Runs a shell command line; returns its exit status, with standard output
// (and standard error, when merged by the command) in *output.
int Run(const std::string& command, std::string* output);

}  // namespace audio::test
