#include "mp2/mp2_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "mp2/bit_allocation.h"
#include "mp2/bit_writer.h"
#include "mp2/fast_math.h"
#include "mp2/filterbank.h"
#include "mp2/mp2_tables.h"
#include "mp2/psycho_model.h"

namespace audio::mp2 {

namespace {

constexpr int kSamplesPerPart = kFrameSamples / kSubbands / kScaleParts;  // 12
constexpr int kBlocks = kFrameSamples / kSubbands;                         // 36
// The spectrum window starts this far before the frame, so that it is centred
// on the frame's subband samples (the filterbank delays them by 256 - 32 / 2).
constexpr int kPsyLead = 192;
constexpr int kBufferLength = kPsyLead + kFrameSamples;

int BitrateIndex(int kbps) {
    for (int i = 1; i < 15; ++i)
        if (kBitRates[i] == kbps) return i;
    return -1;
}

int SampleRateIndex(int rate) {
    switch (rate) {
        case 44100: return 0;
        case 48000: return 1;
        case 32000: return 2;
        default: return -1;
    }
}

// Smallest scale factor (largest index) that is not below the amplitude.
int ScaleFactorIndex(float amplitude) {
    const float* scf = ScaleFactorTable();
    if (!(amplitude > scf[kScaleFactorCount - 1])) return kScaleFactorCount - 1;
    // A first guess only: the two walks below settle on the one index that
    // fits, so an approximate logarithm (far cheaper than log2f in the 32-bit
    // runtime) gives the same answer.
    int i = static_cast<int>(3.0f * (1.0f - FastLog2(amplitude)));
    i = std::clamp(i, 0, kScaleFactorCount - 1);
    while (i > 0 && scf[i] < amplitude) --i;
    while (i < kScaleFactorCount - 1 && scf[i + 1] >= amplitude) ++i;
    return i;
}

// Chooses which of the three scale factors are sent: neighbours whose indices
// differ by less than 3 (6 dB) share the larger one, so the loss of precision
// stays small while up to 12 bits per subband are saved.
int ChooseScfsi(int scf[3]) {
    const bool firstTwo = std::abs(scf[0] - scf[1]) < 3;
    const bool lastTwo = std::abs(scf[1] - scf[2]) < 3;
    if (firstTwo && lastTwo && std::abs(scf[0] - scf[2]) < 3) {
        scf[0] = scf[1] = scf[2] = std::min({scf[0], scf[1], scf[2]});
        return 2;
    }
    if (firstTwo) {
        scf[0] = scf[1] = std::min(scf[0], scf[1]);
        return 1;
    }
    if (lastTwo) {
        scf[1] = scf[2] = std::min(scf[1], scf[2]);
        return 3;
    }
    return 0;
}

inline uint32_t Quantise(float x, int steps) {
    int k = static_cast<int>((x + 1.0f) * (0.5f * static_cast<float>(steps)));
    if (k < 0) k = 0;
    if (k > steps - 1) k = steps - 1;
    return static_cast<uint32_t>(k);
}

}  // namespace

bool IsLayer2Bitrate(int kbps) { return BitrateIndex(kbps) > 0; }

bool BitrateAllowsChannels(int kbps, int channels) {
    if (!IsLayer2Bitrate(kbps)) return false;
    if (channels == 1) return kbps <= 192;
    if (channels == 2) return kbps == 64 || kbps >= 96;
    return false;
}

bool IsValidConfig(const EncoderConfig& c, std::string* why) {
    auto fail = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (SampleRateIndex(c.sampleRate) < 0) return fail("the sample rate must be 32000, 44100 or 48000 Hz");
    if (c.channels != 1 && c.channels != 2) return fail("the encoder takes one or two channels");
    if (!IsLayer2Bitrate(c.bitrateKbps)) return fail("not a Layer II bit rate");
    if (!BitrateAllowsChannels(c.bitrateKbps, c.channels))
        return fail("this bit rate is not allowed with this number of channels");
    return true;
}

int FrameBytes(int sampleRate, int bitrateKbps) { return 144000 * bitrateKbps / sampleRate; }

StreamMode ChooseStreamMode(const EncoderConfig& c) {
    if (c.channels == 1) return StreamMode::SingleChannel;
    if (!c.allowJointStereo) return StreamMode::Stereo;
    if (c.duplicatedMono || c.bitrateKbps / 2 < 96) return StreamMode::JointStereo;
    return StreamMode::Stereo;
}

struct Encoder::State {
    EncoderConfig config;
    StreamMode mode;
    const AllocTable* table;
    int channels;
    int frameRemainder;          // of 144000 * rate / sampleRate, for the padding
    int paddingAccumulator = 0;
    AnalysisFilterbank filterbank[2];
    PsychoModel psycho;
    std::vector<float> pcm[2];   // kPsyLead samples of history, then the frame
    int filled = 0;
    uint64_t frames = 0;
    std::vector<uint8_t> frameBuffer;

    float subband[2][kBlocks][kSubbands];
    float combined[kBlocks][kSubbands];

    State(const EncoderConfig& c)
        : config(c),
          mode(ChooseStreamMode(c)),
          table(&SelectAllocTable(c.sampleRate, c.bitrateKbps / c.channels)),
          channels(c.channels),
          frameRemainder(144000 * c.bitrateKbps % c.sampleRate),
          psycho(c.sampleRate, c.bitrateKbps / c.channels >= 96 ? -12.0f : 0.0f),
          frameBuffer(FrameBytes(c.sampleRate, c.bitrateKbps) + 1) {
        for (auto& p : pcm) p.assign(kBufferLength, 0.0f);
    }

    bool encodeFrame(ByteSink& out);
};

Encoder::Encoder(const EncoderConfig& config) : s_(new State(config)) {}
Encoder::~Encoder() = default;

uint64_t Encoder::framesWritten() const { return s_->frames; }

bool Encoder::write(const float* interleaved, size_t frames, ByteSink& out) {
    State& s = *s_;
    const int inChannels = s.channels;
    while (frames > 0) {
        const size_t take = std::min<size_t>(frames, static_cast<size_t>(kFrameSamples - s.filled));
        for (int ch = 0; ch < inChannels; ++ch) {
            float* dst = s.pcm[ch].data() + kPsyLead + s.filled;
            const float* src = interleaved + ch;
            for (size_t i = 0; i < take; ++i) dst[i] = src[i * inChannels];
        }
        s.filled += static_cast<int>(take);
        interleaved += take * inChannels;
        frames -= take;
        if (s.filled == kFrameSamples && !s.encodeFrame(out)) return false;
    }
    return true;
}

bool Encoder::finish(ByteSink& out) {
    State& s = *s_;
    if (s.filled == 0) return true;
    for (int ch = 0; ch < s.channels; ++ch)
        std::fill(s.pcm[ch].begin() + kPsyLead + s.filled, s.pcm[ch].end(), 0.0f);
    s.filled = kFrameSamples;
    return s.encodeFrame(out);
}

bool Encoder::State::encodeFrame(ByteSink& out) {
    const int nch = channels;
    const int sbLimit = table->sbLimit;
    const float* scfValue = ScaleFactorTable();

    for (int ch = 0; ch < nch; ++ch)
        for (int b = 0; b < kBlocks; ++b) filterbank[ch].process(pcm[ch].data() + kPsyLead + b * kSubbands, subband[ch][b]);

    // Scale factors of each twelve-sample part.
    int scf[2][kScaleParts][kSubbands];
    float scfAmplitude[2][kSubbands] = {};
    for (int ch = 0; ch < nch; ++ch) {
        for (int sb = 0; sb < kSubbands; ++sb) {
            for (int p = 0; p < kScaleParts; ++p) {
                float peak = 0.0f;
                for (int t = p * kSamplesPerPart; t < (p + 1) * kSamplesPerPart; ++t)
                    peak = std::max(peak, std::fabs(subband[ch][t][sb]));
                scf[ch][p][sb] = ScaleFactorIndex(peak);
            }
            const int top = std::min({scf[ch][0][sb], scf[ch][1][sb], scf[ch][2][sb]});
            scfAmplitude[ch][sb] = top < kScaleFactorCount - 1 ? scfValue[top] : 0.0f;
        }
    }

    // A mono source duplicated into two channels: one analysis, full intensity coding.
    const bool identical = nch == 2 && std::memcmp(pcm[0].data(), pcm[1].data(), kBufferLength * sizeof(float)) == 0;

    AllocationRequest request;
    request.table = table;
    request.channels = nch;
    const float* spectrumInput[2] = {pcm[0].data(), pcm[nch > 1 ? 1 : 0].data()};
    psycho.analyse(spectrumInput, identical ? 1 : nch, scfAmplitude, request.smr);
    if (identical) std::copy(request.smr[0], request.smr[0] + kSubbands, request.smr[1]);

    int scfsi[2][kSubbands] = {};
    for (int ch = 0; ch < nch; ++ch) {
        for (int sb = 0; sb < sbLimit; ++sb) {
            int three[3] = {scf[ch][0][sb], scf[ch][1][sb], scf[ch][2][sb]};
            scfsi[ch][sb] = ChooseScfsi(three);
            for (int p = 0; p < kScaleParts; ++p) scf[ch][p][sb] = three[p];
        }
    }
    std::memcpy(request.scfsi, scfsi, sizeof scfsi);
    for (int ch = 0; ch < nch; ++ch) {
        for (int sb = 0; sb < sbLimit; ++sb) {
            float energy = 0.0f;
            for (int b = 0; b < kBlocks; ++b) energy += subband[ch][b][sb] * subband[ch][b][sb];
            request.energy[ch][sb] = energy;
            float power = 0.0f;
            for (int p = 0; p < kScaleParts; ++p) power += scfValue[scf[ch][p][sb]] * scfValue[scf[ch][p][sb]];
            request.scfPower[ch][sb] = power;
        }
    }

    // Frame size; at 44.1 kHz some frames carry a padding byte.
    bool padding = false;
    paddingAccumulator += frameRemainder;
    if (paddingAccumulator >= config.sampleRate) {
        paddingAccumulator -= config.sampleRate;
        padding = true;
    }
    const int frameBytes = FrameBytes(config.sampleRate, config.bitrateKbps) + (padding ? 1 : 0);
    const int headerBits = 32;

    // In a joint stereo stream the subbands from the bound up share their
    // samples: the highest bound at which the masked noise can be met (the
    // lowest bound when none can); one signal in both channels from bound 4.
    request.bound = sbLimit;
    int modeExtension = 0;
    const bool joint = mode == StreamMode::JointStereo;
    if (joint) {
        static const int kBounds[4] = {4, 8, 12, 16};
        auto fits = [&](int bound) {
            request.bound = bound;
            return BitsForNoAudibleNoise(request) <= frameBytes * 8 - headerBits - AllocationFieldBits(request);
        };
        if (!identical) {
            for (int e = 3; e >= 1; --e) {
                if (fits(std::min(kBounds[e], sbLimit))) {
                    modeExtension = e;
                    break;
                }
            }
        }
        request.bound = std::min(kBounds[modeExtension], sbLimit);
    }
    const int bound = request.bound;

    int alloc[2][kSubbands];
    AllocateBits(request, frameBytes * 8 - headerBits - AllocationFieldBits(request), alloc);

    // Intensity subbands carry the mid signal, normalised by the larger of the
    // two channels' transmitted scale factors: the decoder scales it by each
    // channel's own, so the louder channel comes back at its level (and a
    // signal that is the same in both channels comes back exactly).
    int combinedScf[kScaleParts][kSubbands] = {};
    if (joint) {
        for (int sb = bound; sb < sbLimit; ++sb) {
            for (int t = 0; t < kBlocks; ++t) combined[t][sb] = 0.5f * (subband[0][t][sb] + subband[1][t][sb]);
            for (int p = 0; p < kScaleParts; ++p) combinedScf[p][sb] = std::min(scf[0][p][sb], scf[1][p][sb]);
        }
    }

    BitWriter w(frameBuffer.data(), frameBytes);
    w.put(0xFFF, 12);
    w.put(1, 1);  // MPEG-1
    w.put(2, 2);  // Layer II
    w.put(1, 1);  // no CRC
    w.put(static_cast<uint32_t>(BitrateIndex(config.bitrateKbps)), 4);
    w.put(static_cast<uint32_t>(SampleRateIndex(config.sampleRate)), 2);
    w.put(padding ? 1 : 0, 1);
    w.put(0, 1);  // private
    w.put(mode == StreamMode::SingleChannel ? 3 : joint ? 1 : 0, 2);
    w.put(static_cast<uint32_t>(modeExtension), 2);
    w.put(0, 1);  // copyright
    w.put(1, 1);  // original
    w.put(0, 2);  // emphasis

    for (int sb = 0; sb < sbLimit; ++sb) {
        const int shared = sb >= bound ? 1 : nch;
        for (int ch = 0; ch < shared; ++ch) w.put(static_cast<uint32_t>(alloc[ch][sb]), table->allocBits[sb]);
    }
    for (int sb = 0; sb < sbLimit; ++sb)
        for (int ch = 0; ch < nch; ++ch)
            if (alloc[ch][sb]) w.put(static_cast<uint32_t>(scfsi[ch][sb]), 2);
    for (int sb = 0; sb < sbLimit; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (!alloc[ch][sb]) continue;
            switch (scfsi[ch][sb]) {
                case 0:
                    for (int p = 0; p < 3; ++p) w.put(static_cast<uint32_t>(scf[ch][p][sb]), 6);
                    break;
                case 1:
                case 3:
                    w.put(static_cast<uint32_t>(scf[ch][0][sb]), 6);
                    w.put(static_cast<uint32_t>(scf[ch][2][sb]), 6);
                    break;
                default:
                    w.put(static_cast<uint32_t>(scf[ch][0][sb]), 6);
                    break;
            }
        }
    }

    float inverse[2][kScaleParts][kSubbands];
    for (int ch = 0; ch < nch; ++ch)
        for (int p = 0; p < kScaleParts; ++p)
            for (int sb = 0; sb < sbLimit; ++sb) inverse[ch][p][sb] = 1.0f / scfValue[scf[ch][p][sb]];
    float combinedInverse[kScaleParts][kSubbands];
    if (joint)
        for (int p = 0; p < kScaleParts; ++p)
            for (int sb = bound; sb < sbLimit; ++sb) combinedInverse[p][sb] = 1.0f / scfValue[combinedScf[p][sb]];

    for (int gr = 0; gr < kGranules; ++gr) {
        const int part = gr / 4;
        for (int sb = 0; sb < sbLimit; ++sb) {
            const int coded = sb >= bound ? 1 : nch;
            for (int ch = 0; ch < coded; ++ch) {
                const int value = alloc[ch][sb];
                if (!value) continue;
                const QuantClass& q = kQuantClasses[table->classOf[sb][value - 1]];
                uint32_t k[3];
                for (int i = 0; i < 3; ++i) {
                    const int t = gr * 3 + i;
                    const float x = sb >= bound ? combined[t][sb] * combinedInverse[part][sb]
                                                : subband[ch][t][sb] * inverse[ch][part][sb];
                    k[i] = Quantise(x, q.steps);
                }
                if (q.grouped) {
                    const uint32_t steps = static_cast<uint32_t>(q.steps);
                    w.put(k[0] + steps * (k[1] + steps * k[2]), q.codeBits);
                } else {
                    for (int i = 0; i < 3; ++i) w.put(k[i], q.codeBits);
                }
            }
        }
    }

    // Keep the tail of this frame as the history of the next one.
    for (int ch = 0; ch < nch; ++ch)
        std::memmove(pcm[ch].data(), pcm[ch].data() + kFrameSamples, kPsyLead * sizeof(float));
    filled = 0;
    ++frames;
    return out.write(frameBuffer.data(), static_cast<size_t>(frameBytes));
}

}  // namespace audio::mp2
