// MPEG-1 Layer II encoder: interleaved float PCM in, a stream of frames out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "byte_stream.h"
#include "kernel.h"

namespace audio::mp2 {

struct EncoderConfig {
    int sampleRate = 48000;  // 32000, 44100 or 48000
    int channels = 2;        // 1: single channel; 2: stereo, joint stereo where it helps
    int bitrateKbps = 192;
    // Joint stereo (intensity coding of the upper subbands) for two channels
    // at rates below 96 kbit/s per channel, where plain stereo runs short.
    bool allowJointStereo = true;
    // The two channels carry one signal (a mono source): coded once, in joint stereo.
    bool duplicatedMono = false;
    // The vector forms of the signal loops, or the scalar reference (the same bytes).
    Kernel kernel = Kernel::Fastest;
};

// True for the bit rates a Layer II header can carry (32..384 kbit/s).
bool IsLayer2Bitrate(int kbps);
// Whether a Layer II stream may use this bit rate with this many channels
// (the lowest rates are for one channel only, the highest for two).
bool BitrateAllowsChannels(int kbps, int channels);
// Whether the encoder accepts the configuration; `why` says what is wrong.
bool IsValidConfig(const EncoderConfig& config, std::string* why);

// Bytes of one frame, without its padding byte.
int FrameBytes(int sampleRate, int bitrateKbps);

// The channel mode stays the same in every frame of a stream: readers that
// look for the first frame of a file expect consecutive headers to agree.
enum class StreamMode { Stereo, JointStereo, SingleChannel };
StreamMode ChooseStreamMode(const EncoderConfig& config);

class Encoder {
public:
    // The configuration must pass IsValidConfig.
    explicit Encoder(const EncoderConfig& config);
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Takes `frames` interleaved sample frames in [-1, 1]; writes every frame
    // that completes. False when the sink fails.
    bool write(const float* interleaved, size_t frames, ByteSink& out);
    // Writes the last partial frame, padded with silence. Call once at the end.
    bool finish(ByteSink& out);

    uint64_t framesWritten() const;  // MPEG frames

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace audio::mp2
