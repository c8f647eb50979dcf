/*
 * Builds the audio tests' input in memory: sweeps, sines and pink noise as interleaved floats, and
 * whole WAVE files around such samples. The generators depend on nothing but their arguments, so a
 * test can repeat its signal. MakeWav assembles the format and data chunks as byte strings with
 * the Put helpers, which write low byte first on any host, and adds the RIFF header last, once the
 * total size is known.
 */
#include "tests/test_signals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace audio::test {

namespace {
constexpr double kPi = 3.14159265358979323846;

void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>((v >> 8) & 255));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// The size field counts the body alone; the pad byte that brings an odd body to an even length is
// left out of it, as RIFF requires.
void PutChunk(std::string& s, const char* id, const std::string& body) {
    s.append(id, 4);
    Put32(s, static_cast<uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s.push_back('\0');
}
}  // namespace

std::vector<float> SineSweep(int rate, double seconds, double f0, double f1, float amplitude, int channels) {
    const size_t n = static_cast<size_t>(rate * seconds);
    std::vector<float> out(n * channels);
    // f0 and f1 must be positive and different, because k is a divisor below.
    const double k = std::log(f1 / f0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The integral of the frequency f0 * exp(k * t / seconds), which is f0 at t = 0 and f0 *
        // f1 / f0 = f1 at the end. Using f(t) * t as the phase instead would sweep past f1.
        const double phase = 2 * kPi * f0 * seconds / k * (std::exp(t / seconds * k) - 1.0);
        const float v = amplitude * static_cast<float>(std::sin(phase));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
    return out;
}

std::vector<float> Sine(int rate, double seconds, double hz, float amplitude, int channels) {
    const size_t n = static_cast<size_t>(rate * seconds);
    std::vector<float> out(n * channels);
    for (size_t i = 0; i < n; ++i) {
        const float v = amplitude * static_cast<float>(std::sin(2 * kPi * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
    return out;
}

std::vector<float> PinkNoise(int rate, double seconds, float amplitude, int channels, uint32_t seed) {
    const size_t n = static_cast<size_t>(rate * seconds);
    std::vector<float> out(n * channels);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    for (int c = 0; c < channels; ++c) {
        // Paul Kellet's filter: a sum of first-order low-passes approximating 1/f.
        double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
        for (size_t i = 0; i < n; ++i) {
            // One generator serves the channels in turn, so the second channel continues the
            // random sequence where the first stopped and the two differ.
            const double w = white(rng);
            b0 = 0.99886 * b0 + w * 0.0555179;
            b1 = 0.99332 * b1 + w * 0.0750759;
            b2 = 0.96900 * b2 + w * 0.1538520;
            b3 = 0.86650 * b3 + w * 0.3104856;
            b4 = 0.55000 * b4 + w * 0.5329522;
            b5 = -0.7616 * b5 - w * 0.0168980;
            const double pink = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
            // Set after the sum on purpose: b6 carries this sample's noise into the next sample's
            // sum.
            b6 = w * 0.115926;
            out[i * channels + c] = amplitude * static_cast<float>(std::clamp(pink / 5.0, -1.0, 1.0));
        }
    }
    return out;
}

std::string MakeWav(const WavSpec& layout, const std::vector<float>& samples) {
    const int bytes = layout.bits / 8;
    std::string fmt;
    Put16(fmt, layout.extensible ? 0xFFFE : layout.formatTag);
    Put16(fmt, static_cast<uint32_t>(layout.channels));
    Put32(fmt, static_cast<uint32_t>(layout.rate));
    Put32(fmt, static_cast<uint32_t>(layout.rate * layout.channels * bytes));
    Put16(fmt, static_cast<uint32_t>(layout.channels * bytes));
    Put16(fmt, static_cast<uint32_t>(layout.bits));
    if (layout.extensible) {
        // The number of extension bytes that follow: 2 for the valid bits, 4 for the mask and 16
        // for the sub-format, which is the tag plus the 14-byte tail. The format chunk comes to 16
        // + 2 + 22 = 40 bytes, the least the reader accepts for this format.
        Put16(fmt, 22);
        Put16(fmt, static_cast<uint32_t>(layout.bits));
        Put32(fmt, layout.channelMask);
        Put16(fmt, layout.formatTag);
        static const unsigned char kTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.append(reinterpret_cast<const char*>(kTail), sizeof kTail);
    }
    std::string data;
    for (float x : samples) {
        const double v = std::clamp(static_cast<double>(x), -1.0, 1.0);
        if (layout.formatTag == 3 && layout.bits == 32) {
            const float f = static_cast<float>(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            Put32(data, u);
        } else if (layout.formatTag == 3 && layout.bits == 64) {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            Put32(data, static_cast<uint32_t>(u));
            Put32(data, static_cast<uint32_t>(u >> 32));
        } else if (layout.bits == 8) {
            // 8-bit WAVE samples are unsigned around 128: -1 gives 0, 0 gives 128, and +1 would
            // give 256, so it is held at 255.
            data.push_back(static_cast<char>(std::lround(std::clamp(v * 128.0 + 128.0, 0.0, 255.0))));
        } else {
            const double scale = std::ldexp(1.0, layout.bits - 1);
            // At 16 bits the scale is 32768, so -1 becomes -32768 while +1 is held at 32767, the
            // highest code there is.
            const long long q = std::llround(std::clamp(v * scale, -scale, scale - 1));
            for (int b = 0; b < bytes; ++b) data.push_back(static_cast<char>((q >> (8 * b)) & 255));
        }
    }
    std::string body = "WAVE";
    if (layout.oddChunkBefore) PutChunk(body, "junk", "abc");
    PutChunk(body, "fmt ", fmt);
    PutChunk(body, "data", data);
    if (layout.chunkAfterData) PutChunk(body, "LIST", "INFOISFT\x05\0\0\0test\0");
    std::string file = "RIFF";
    // Counts the "WAVE" tag and the chunks with their padding, but not the 8 bytes of "RIFF" and
    // this field.
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

}  // namespace audio::test
