#include "audio_fixtures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace audiotest {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base ? base : "/tmp") + "/audiotest-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    if (!std::getenv("AUDIOTEST_KEEP")) Run("rm -rf " + Quote(path_));
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int Run(const std::string& command) {
    int status = std::system((command + " >/dev/null 2>&1 </dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Capture(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>/dev/null </dev/null").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void MakeSignal(const std::string& wavPath, int rate, int channels, double seconds) {
    const std::string r = " -r " + std::to_string(rate) + " -c 1 -b 16 ";
    const std::string sweep = wavPath + ".sweep.wav", bursts = wavPath + ".bursts.wav";
    const int repeats = static_cast<int>(seconds * 4) - 1;
    // A sweep on one channel; bursts of noise over silence (transients that
    // make encoders switch to short blocks) on the other.
    int rc = Run("sox -R -n" + r + Quote(sweep) + " synth " + std::to_string(seconds) + " sine 200-" +
                 std::to_string(rate * 2 / 5) + " gain -8");
    rc |= Run("sox -R -n" + r + Quote(bursts) + " synth 0.125 whitenoise gain -10 pad 0 0.125 repeat " +
              std::to_string(repeats));
    rc |= Run(std::string("sox ") + (channels == 2 ? "-M " : "-m ") + Quote(sweep) + " " + Quote(bursts) + " " +
              Quote(wavPath));
    if (rc != 0) throw std::runtime_error("sox failed for " + wavPath);
}

std::vector<float> FfmpegDecode(const std::string& path, int* channels) {
    const std::string raw = path + ".ffmpeg.f32";
    // ffmpeg's MPEG audio decoders come in fixed-point (16-bit, clipped) and
    // float forms; the float ones are the fair reference.
    std::string codec = Capture("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name -of csv=p=0 " +
                                Quote(path));
    while (!codec.empty() && (codec.back() == '\n' || codec.back() == '\r')) codec.pop_back();
    std::string decoder;
    if (codec == "mp1" || codec == "mp2" || codec == "mp3") decoder = "-c:a " + codec + "float ";
    Run("ffmpeg -nostdin -loglevel error -y " + decoder + "-i " + Quote(path) + " -f f32le " + Quote(raw));
    std::string ch = Capture("ffprobe -v error -select_streams a:0 -show_entries stream=channels -of csv=p=0 " +
                             Quote(path));
    *channels = std::atoi(ch.c_str());
    std::vector<uint8_t> bytes = ReadBytes(raw);
    std::vector<float> out(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t v = uint32_t(bytes[4 * i]) | (uint32_t(bytes[4 * i + 1]) << 8) | (uint32_t(bytes[4 * i + 2]) << 16) |
                     (uint32_t(bytes[4 * i + 3]) << 24);
        float f;
        static_assert(sizeof f == sizeof v, "float size");
        std::memcpy(&f, &v, sizeof f);
        // Sources deliver [-1, 1]; decoded overshoots are clipped alike.
        out[i] = f > 1.0f ? 1.0f : f < -1.0f ? -1.0f : f;
    }
    return out;
}

double FfprobeDuration(const std::string& path) {
    std::string s = Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quote(path));
    if (s.empty() || s.find("N/A") != std::string::npos) return -1;
    return std::atof(s.c_str());
}

Decoded Drain(audio::PcmSource& source) {
    Decoded d;
    d.format = source.format();
    std::vector<float> buf(4096 * 2);
    for (;;) {
        long n = source.read(buf.data(), 4096);
        if (n < 0) { d.failed = true; break; }
        if (n == 0) break;
        d.samples.insert(d.samples.end(), buf.begin(), buf.begin() + n * d.format.channels);
    }
    return d;
}

Match Compare(const std::vector<float>& ours, const std::vector<float>& ref, int channels, int maxLag,
              size_t guard) {
    Match m;
    if (channels <= 0 || ours.empty() || ref.empty()) return m;
    const long na = static_cast<long>(ours.size() / channels);
    const long nb = static_cast<long>(ref.size() / channels);
    // Find the lag on a window in the middle of the reference.
    const long win = std::min<long>(4096, nb / 2);
    const long w0 = nb / 2 - win / 2;
    double bestErr = -1;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        if (w0 + lag < 0 || w0 + win + lag > na) continue;
        double e = 0;
        for (long i = w0; i < w0 + win; ++i)
            for (int c = 0; c < channels; ++c) {
                double d = ours[(i + lag) * channels + c] - ref[i * channels + c];
                e += d * d;
            }
        if (bestErr < 0 || e < bestErr) { bestErr = e; m.lag = lag; }
    }
    long first = std::max<long>(0, -m.lag), last = std::min(nb, na - m.lag);
    first += static_cast<long>(guard);
    last -= static_cast<long>(guard);
    double err = 0, sig = 0;
    for (long i = first; i < last; ++i)
        for (int c = 0; c < channels; ++c) {
            double r = ref[i * channels + c];
            double d = ours[(i + m.lag) * channels + c] - r;
            err += d * d;
            sig += r * r;
        }
    m.compared = last > first ? static_cast<size_t>(last - first) : 0;
    m.snrDb = err > 0 ? 10 * std::log10(sig / err) : 200.0;
    return m;
}

}  // namespace audiotest
