// Psychoacoustic model: signal-to-mask ratios per subband from a 1024-point
// spectrum, with tonal and noise maskers, the spreading function and the
// threshold in quiet of the classic Layer II model, evaluated on a fine grid.
#pragma once

#include <vector>

#include "mp2/fft.h"
#include "mp2/mp2_tables.h"

namespace audio::mp2 {

constexpr int kFftSize = 1024;

class PsychoModel {
public:
    // athOffsetDb moves the threshold in quiet (negative lowers it). The
    // vector forms (FFT, spreading) give the scalar reference's bits.
    PsychoModel(int sampleRate, float athOffsetDb, Kernel kernel = Kernel::Fastest);

    // pcm[ch] points at kFftSize samples of channel ch, centred on the frame's
    // subband samples; scfAmplitude[ch][sb] is the largest scale factor of the
    // subband in the frame. Writes smr[ch][sb] in dB for sb < 32.
    void analyse(const float* const pcm[2], int channels, const float scfAmplitude[2][kSubbands],
                 float smr[2][kSubbands]);

private:
    struct Masker {
        int bin;
        float power;
        bool tonal;
    };

    void spectrum(const float* const pcm[2], int channels);
    void channelThreshold(const float* power, const float* scfAmplitude, float* smr);
    // threshold[i] += 2^(offset + slope * bark[i]) for i in [from, to).
    void spread(int from, int to, float offset, float slope);
    // ScaleFactorLevel(amplitude), from a table for the scale factor values
    // (the logarithm of the 32-bit runtime is slow).
    float scaleFactorLevel(float amplitude) const;

    bool vector_;
    Fft fft_;
    std::vector<float> window_;
    std::vector<float> re_, im_;
    std::vector<float> power_[2];   // per bin, scaled so a full-scale sine peaks at 96 dB
    std::vector<float> bark_;       // per bin
    std::vector<float> athPower_;   // per bin
    std::vector<int> band_;         // critical band of each bin
    int bandCount_ = 0;
    std::vector<int> gridBin_;      // bins where the threshold is evaluated
    std::vector<float> gridBark_, gridAth_;
    std::vector<float> paddedBark_;  // gridBark_ and three more of its last value
    // Per bin: the first grid point at -3, -1, 0, +1 and +8 Bark from it, where
    // the spreading function changes its slope.
    std::vector<int> gridEdge_[5];
    int subbandGrid_[kSubbands + 1] = {};  // grid points of subband sb: [sb], [sb + 1])
    std::vector<Masker> maskers_;
    std::vector<unsigned char> excluded_;
    std::vector<float> threshold_;
    float scaleFactorLevel_[kScaleFactorCount] = {};
};

}  // namespace audio::mp2
