#include "mp2/mp2_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "mp2/bit_allocation.h"
#include "mp2/bit_writer.h"
#include "mp2/filterbank.h"
#include "mp2/mp2_tables.h"
#include "mp2/psycho_model.h"
#include "mp2/subband_kernels.h"
#include "simd.h"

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
    int32_t codes[2][kBlocks][kSubbands];  // quantised subband samples

    State(const EncoderConfig& c)
        : config(c),
          mode(ChooseStreamMode(c)),
          table(&SelectAllocTable(c.sampleRate, c.bitrateKbps / c.channels)),
          channels(c.channels),
          frameRemainder(144000 * c.bitrateKbps % c.sampleRate),
          filterbank{AnalysisFilterbank(c.kernel), AnalysisFilterbank(c.kernel)},
          psycho(c.sampleRate, c.bitrateKbps / c.channels >= 96 ? -12.0f : 0.0f, c.kernel),
          frameBuffer(FrameBytes(c.sampleRate, c.bitrateKbps) + 1 + BitWriter::kSlack) {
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
        size_t done = 0;
#if AUDIO_HAVE_SSE2
        if (inChannels == 2 && s.config.kernel == Kernel::Fastest) {
            float* left = s.pcm[0].data() + kPsyLead + s.filled;
            float* right = s.pcm[1].data() + kPsyLead + s.filled;
            for (; done + 4 <= take; done += 4) {
                const __m128 a = _mm_loadu_ps(interleaved + 2 * done), b = _mm_loadu_ps(interleaved + 2 * done + 4);
                _mm_storeu_ps(left + done, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
                _mm_storeu_ps(right + done, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
            }
        }
#endif
        for (int ch = 0; ch < inChannels; ++ch) {
            float* dst = s.pcm[ch].data() + kPsyLead + s.filled;
            const float* src = interleaved + ch;
            for (size_t i = done; i < take; ++i) dst[i] = src[i * inChannels];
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
    const float* scfInverse = InverseScaleFactorTable();
    const Kernel kernel = config.kernel;

    for (int ch = 0; ch < nch; ++ch)
        for (int b = 0; b < kBlocks; ++b) filterbank[ch].process(pcm[ch].data() + kPsyLead + b * kSubbands, subband[ch][b]);

    // Scale factors of each twelve-sample part.
    int scf[2][kScaleParts][kSubbands];
    float scfAmplitude[2][kSubbands] = {};
    for (int ch = 0; ch < nch; ++ch) {
        for (int p = 0; p < kScaleParts; ++p) {
            float peak[kSubbands];
            SubbandPeaks(subband[ch] + p * kSamplesPerPart, kSamplesPerPart, peak, kernel);
            for (int sb = 0; sb < kSubbands; ++sb) scf[ch][p][sb] = ScaleFactorIndex(peak[sb]);
        }
        for (int sb = 0; sb < kSubbands; ++sb) {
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
        float energy[kSubbands];
        SubbandEnergies(subband[ch], kBlocks, energy, kernel);
        for (int sb = 0; sb < sbLimit; ++sb) {
            request.energy[ch][sb] = energy[sb];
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

    // What each channel quantises: its own samples and scale factors below the
    // bound; from there on channel 0 carries the mid signal, normalised by the
    // larger of the two channels' transmitted scale factors (the decoder scales
    // it by each channel's own, so the louder channel comes back at its level,
    // and a signal that is the same in both channels comes back exactly).
    // Subbands that are not sent get no steps, hence code 0.
    float inverse[2][kScaleParts][kSubbands] = {};
    float half[2][kSubbands] = {}, highest[2][kSubbands] = {};
    for (int ch = 0; ch < nch; ++ch) {
        for (int sb = 0; sb < sbLimit; ++sb) {
            const int value = alloc[ch][sb];
            if (!value || (ch > 0 && sb >= bound)) continue;
            const float steps = static_cast<float>(kQuantClasses[table->classOf[sb][value - 1]].steps);
            half[ch][sb] = 0.5f * steps;
            highest[ch][sb] = steps - 1.0f;
            for (int p = 0; p < kScaleParts; ++p) {
                const int index = sb >= bound ? std::min(scf[0][p][sb], scf[1][p][sb]) : scf[ch][p][sb];
                inverse[ch][p][sb] = scfInverse[index];
            }
        }
    }
    if (joint)
        for (int t = 0; t < kBlocks; ++t)
            for (int sb = bound; sb < sbLimit; ++sb) subband[0][t][sb] = 0.5f * (subband[0][t][sb] + subband[1][t][sb]);
    for (int ch = 0; ch < nch; ++ch)
        for (int p = 0; p < kScaleParts; ++p)
            QuantiseBlocks(subband[ch] + p * kSamplesPerPart, kSamplesPerPart, inverse[ch][p], half[ch], highest[ch],
                           codes[ch] + p * kSamplesPerPart, kernel);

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

    // The samples, granule by granule in the order of the allocation fields.
    // Each subband's three samples go out as one field: a grouped code word
    // k0 + steps (k1 + steps k2), or three codes side by side, k0 first; the
    // two are the same sum with other weights. Codes wider than ten bits do
    // not fit one field three times.
    struct Sent {
        const int32_t* codes;  // of the subband's first sample
        uint32_t weight[3];
        int bits;              // of the field
        bool wide;
    };
    Sent sent[2 * kSubbands];
    int sentCount = 0;
    for (int sb = 0; sb < sbLimit; ++sb) {
        const int coded = sb >= bound ? 1 : nch;
        for (int ch = 0; ch < coded; ++ch) {
            const int value = alloc[ch][sb];
            if (!value) continue;
            const QuantClass& q = kQuantClasses[table->classOf[sb][value - 1]];
            Sent& s = sent[sentCount++];
            s.codes = &codes[ch][0][sb];
            s.wide = !q.grouped && q.codeBits > 10;
            if (q.grouped) {
                const uint32_t steps = static_cast<uint32_t>(q.steps);
                s.weight[0] = 1;
                s.weight[1] = steps;
                s.weight[2] = steps * steps;
                s.bits = q.codeBits;
            } else {
                s.weight[0] = 1u << (2 * q.codeBits % 32);
                s.weight[1] = 1u << q.codeBits;
                s.weight[2] = 1;
                s.bits = s.wide ? q.codeBits : 3 * q.codeBits;
            }
        }
    }
    for (int gr = 0; gr < kGranules; ++gr) {
        for (int i = 0; i < sentCount; ++i) {
            const Sent& s = sent[i];
            const int32_t* k = s.codes + gr * 3 * kSubbands;
            const uint32_t k0 = static_cast<uint32_t>(k[0]), k1 = static_cast<uint32_t>(k[kSubbands]),
                           k2 = static_cast<uint32_t>(k[2 * kSubbands]);
            if (s.wide) {
                w.put(k0, s.bits);
                w.put(k1, s.bits);
                w.put(k2, s.bits);
            } else {
                w.put(k0 * s.weight[0] + k1 * s.weight[1] + k2 * s.weight[2], s.bits);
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
