/*
 * Makes WAV test signals by running sox in a shell, decodes files through ffmpeg as the reference,
 * and drains and measures the decoder under test against it. Every external tool goes through Run
 * or Capture, and file paths pass through Quote before they enter a command line. Both
 * FfmpegDecode and Drain yield interleaved floats, which is the form Compare takes. Intermediate
 * files are written beside the path given and stay there, so callers work inside a temporary
 * folder.
 */
#include "audio_fixtures.h"

#include "measure/signal_compare.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace audiotest {

std::string Quote(const std::string& s) {
    std::string q = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Expand(std::string command, const std::string& in, const std::string& out) {
    // Both placeholders must be present: for a missing one find returns npos and replace throws
    // std::out_of_range.
    command.replace(command.find("{in}"), 4, Quote(in));
    command.replace(command.find("{out}"), 5, Quote(out));
    return command;
}

int Run(const std::string& command) {
    // Standard input comes from /dev/null so that a tool asking a question gets end of file
    // instead of stalling the tests.
    return audio::test::Run(command + " >/dev/null 2>&1 </dev/null", nullptr);
}

std::string Capture(const std::string& command) {
    std::string out;
    audio::test::Run(command + " 2>/dev/null </dev/null", &out);
    return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string bytes = audio::test::ReadFile(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    audio::test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

void MakeSignal(const std::string& wavPath, int rate, int channels, double seconds) {
    const std::string r = " -r " + std::to_string(rate) + " -c 1 -b 16 ";
    const std::string sweep = wavPath + ".sweep.wav", bursts = wavPath + ".bursts.wav";
    // One burst with its silence lasts 0.25 s and sox counts repeats beyond the first pass: 2
    // seconds give 7 repeats, 8 passes in all.
    const int repeats = static_cast<int>(seconds * 4) - 1;
    // A sweep on one channel; bursts of noise over silence (transients that
    // make encoders switch to short blocks) on the other.
    int rc = Run("sox -R -n" + r + Quote(sweep) + " synth " + std::to_string(seconds) + " sine 200-" +
                 std::to_string(rate * 2 / 5) + " gain -8");
    rc |= Run("sox -R -n" + r + Quote(bursts) + " synth 0.125 whitenoise gain -10 pad 0 0.125 repeat " +
              std::to_string(repeats));
    // -M puts the two files on separate channels, while -m mixes them down into one.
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
    // For example, mp3 selects the decoder mp3float; any other codec name leaves the choice to
    // ffmpeg.
    if (codec == "mp1" || codec == "mp2" || codec == "mp3") decoder = "-c:a " + codec + "float ";
    Run("ffmpeg -nostdin -loglevel error -y " + decoder + "-i " + Quote(path) + " -f f32le " + Quote(raw));
    std::string ch = Capture("ffprobe -v error -select_streams a:0 -show_entries stream=channels -of csv=p=0 " +
                             Quote(path));
    *channels = std::atoi(ch.c_str());
    std::vector<uint8_t> bytes = ReadBytes(raw);
    // The division drops an incomplete value at the end of the output.
    std::vector<float> out(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        // The raw output is little-endian, so the value is put together byte by byte and works on
        // any host byte order.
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
        // Counts are in frames, not floats; the buffer has room for 4096 frames of at most two
        // channels.
        long n = source.read(buf.data(), 4096);
        // Samples gathered before the failure stay in the result, so a test can check both.
        if (n < 0) { d.failed = true; break; }
        if (n == 0) break;
        d.samples.insert(d.samples.end(), buf.begin(), buf.begin() + n * d.format.channels);
    }
    return d;
}

Match Compare(const std::vector<float>& ours, const std::vector<float>& ref, int channels, int maxLag,
              size_t guard) {
    audio::measure::Pcm source, decoded;
    // The measure searches the lag on a window of one "second": 4096 frames.
    source.sampleRate = decoded.sampleRate = 4096;
    source.channels = decoded.channels = channels;
    // The reference takes the source's place and our decode the decoded one, so the lag tells how
    // many frames ours runs late.
    source.samples = ref;
    decoded.samples = ours;
    const audio::measure::Comparison c = audio::measure::Compare(source, decoded, maxLag, guard);
    Match m;
    m.lag = c.lag;
    m.snrDb = c.snrDb;
    m.compared = c.frames;
    return m;
}

}  // namespace audiotest
