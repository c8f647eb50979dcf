// Constant tables of MPEG-1 Layer II: bit rates, allocation tables, quantiser
// classes, scale factors and the analysis window.
#pragma once

#include <cstdint>

namespace audio::mp2 {

constexpr int kSubbands = 32;
constexpr int kFrameSamples = 1152;      // per channel
constexpr int kGranules = 12;            // of three samples per subband
constexpr int kScaleParts = 3;           // twelve samples per subband each
constexpr int kScaleFactorCount = 63;    // index 63 is not used
constexpr int kMaxAllocBits = 4;

// Layer II bit rates in kbit/s by header index 1..14 (index 0 is free format).
extern const int kBitRates[15];

// One quantiser class: the number of steps, whether three samples share one
// code word, and the bits of one code word (of three samples when grouped).
struct QuantClass {
    int steps;
    bool grouped;
    int codeBits;
    float snrDb;  // signal-to-noise ratio the class gives a full-scale signal
};
constexpr int kQuantClassCount = 17;
extern const QuantClass kQuantClasses[kQuantClassCount];

// An allocation table: for each subband below the limit, the width of its
// allocation field and the quantiser class of each nonzero allocation value.
struct AllocTable {
    int sbLimit;
    uint8_t allocBits[kSubbands];
    int8_t classOf[kSubbands][16];  // classOf[sb][value - 1]; -1 past the end
};

// The table a frame uses, from the sample rate and the bit rate per channel.
const AllocTable& SelectAllocTable(int sampleRate, int kbpsPerChannel);

// Scale factor values 2^(1 - i/3), i = 0..62.
const float* ScaleFactorTable();

// The 512 coefficients of the analysis window.
const float* AnalysisWindow();

}  // namespace audio::mp2
