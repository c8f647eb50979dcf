/*
 * Loads PCM from WAVE files and scores how closely a decoded signal follows its source. Compare
 * first picks the lag with the largest dot product over a window in the middle of the source, then
 * sums signal and noise energy at that lag over the frames both signals hold.
 */
#include "measure/signal_compare.h"

#include <algorithm>
#include <cmath>

#include "byte_stream.h"
#include "wav/wav_reader.h"

namespace audio::measure {

bool ReadWavFile(const std::string& path, Pcm* pcm, std::string* error) {
    auto bytes = StdioSource::Open(path);
    if (!bytes) {
        *error = "cannot open " + path;
        return false;
    }
    auto source = OpenWav(std::move(bytes), error);
    if (!source) return false;
    pcm->sampleRate = source->format().sampleRate;
    pcm->channels = source->format().channels;
    pcm->samples.clear();
    // Room for 8192 frames of up to two channels; read() counts frames, hence the multiplication
    // by channels below.
    std::vector<float> chunk(8192 * 2);
    for (;;) {
        const long got = source->read(chunk.data(), 8192);
        if (got < 0) {
            *error = source->error();
            return false;
        }
        if (got == 0) break;
        pcm->samples.insert(pcm->samples.end(), chunk.begin(), chunk.begin() + got * pcm->channels);
    }
    return true;
}

Comparison Compare(const Pcm& source, const Pcm& decoded, int maxLag, size_t edgeFrames) {
    Comparison result;
    const int ch = source.channels;
    if (ch == 0 || decoded.channels != ch) return result;
    const size_t n = source.frames();
    if (n <= 2 * edgeFrames) return result;

    // Search the lag on one second (or what there is) from the middle of the source.
    const size_t window = std::min<size_t>(n - 2 * edgeFrames, static_cast<size_t>(source.sampleRate));
    // Centres the window: 100000 frames at 48000 Hz with 1000 edge frames give a window of 48000
    // starting at 1000 + 50000 / 2 = 26000.
    const size_t start = edgeFrames + (n - 2 * edgeFrames - window) / 2;
    double best = -1e300;
    for (int lag = 0; lag <= maxLag; ++lag) {
        // Larger lags would reach even further past the end, so the search stops here.
        if (start + window + lag > decoded.frames()) break;
        double dot = 0.0;
        const float* a = &source.samples[start * ch];
        const float* b = &decoded.samples[(start + lag) * ch];
        for (size_t i = 0; i < window * ch; ++i) dot += static_cast<double>(a[i]) * b[i];
        // Strictly greater, so the smallest of equally good lags wins.
        if (dot > best) {
            best = dot;
            result.lag = lag;
        }
    }

    double signal = 0.0, noise = 0.0;
    // With 1000 source frames, 100 at each edge, 950 decoded and lag 60, end is min(900, 890) =
    // 890, so 790 frames count. The test against the lag keeps the unsigned subtraction from
    // wrapping.
    const size_t end = std::min(n - edgeFrames, decoded.frames() > static_cast<size_t>(result.lag)
                                                    ? decoded.frames() - result.lag : 0);
    for (size_t f = edgeFrames; f < end; ++f) {
        for (int c = 0; c < ch; ++c) {
            const double s = source.samples[f * ch + c];
            const double d = decoded.samples[(f + result.lag) * ch + c] - s;
            signal += s * s;
            noise += d * d;
        }
    }
    result.frames = end > edgeFrames ? end - edgeFrames : 0;
    // A signal 1000 times the noise energy gives 30 dB; 200 stands in when the noise is exactly
    // zero.
    result.snrDb = noise > 0.0 ? 10.0 * std::log10(signal / noise) : 200.0;
    return result;
}

}  // namespace audio::measure
