// The encoder's per-frame loops over blocks of 32 subband samples: peaks,
// energies and quantisation, each subband a column. The vector forms work on
// four columns at a time with the scalar reference's float operations in its
// order, so the two give the same bits.
#pragma once

#include <cstdint>

#include "kernel.h"
#include "mp2/mp2_tables.h"

namespace audio::mp2 {

using SubbandBlock = float[kSubbands];
using CodeBlock = int32_t[kSubbands];

// peak[sb] = the largest |blocks[t][sb]| of the `count` blocks (0 for none).
void SubbandPeaks(const SubbandBlock* blocks, int count, float* peak, Kernel kernel = Kernel::Fastest);

// energy[sb] = the sum of blocks[t][sb]^2, t ascending.
void SubbandEnergies(const SubbandBlock* blocks, int count, float* energy, Kernel kernel = Kernel::Fastest);

// Uniform quantisation of the `count` blocks of one scale factor part:
// codes[t][sb] = (int)((blocks[t][sb] * inverse[sb] + 1) * half[sb]), held
// within [0, top[sb]]. half is half the number of steps, top the highest code
// (both 0 for a subband that is not sent, which then gets code 0).
void QuantiseBlocks(const SubbandBlock* blocks, int count, const float* inverse, const float* half, const float* top,
                    CodeBlock* codes, Kernel kernel = Kernel::Fastest);

// The scale factor for an amplitude: the largest index whose value is not
// below it (0 above the largest value, the last index at or below the smallest).
int ScaleFactorIndex(float amplitude);

// 1 / ScaleFactorTable()[i], the same bits as dividing each time.
const float* InverseScaleFactorTable();

}  // namespace audio::mp2
