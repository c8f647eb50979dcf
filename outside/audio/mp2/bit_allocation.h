// Bit allocation: spends a frame's bits on the subbands whose quantisation
// noise stands highest above the masking threshold (lowest mask-to-noise ratio).
#pragma once

#include "mp2/mp2_tables.h"

namespace audio::mp2 {

// How the frame codes its subbands: every subband below `bound` per channel,
// the rest (intensity stereo) as one set of samples with per-channel scale factors.
struct AllocationRequest {
    const AllocTable* table = nullptr;
    int channels = 2;
    int bound = 0;                  // == table->sbLimit when no subband is shared
    float smr[2][kSubbands] = {};   // signal-to-mask ratio, dB
    int scfsi[2][kSubbands] = {};   // scale factor transmission pattern 0..3
    float energy[2][kSubbands] = {};    // sum of the squared subband samples of the frame
    float scfPower[2][kSubbands] = {};  // sum of the squared transmitted scale factors
};

// Bits of the allocation fields themselves.
int AllocationFieldBits(const AllocationRequest& request);

// Bits needed so that no subband's noise exceeds its mask.
int BitsForNoAudibleNoise(const AllocationRequest& request);

// Fills alloc[ch][sb] (shared subbands get the same value in both channels)
// within `bitsAvailable` (what is left after the header and the allocation
// fields); returns the bits spent on scale factor selection, scale factors and samples.
// First the subband with the lowest mask-to-noise ratio gets the next step
// until all noise is masked; bits left over then go where they remove the
// most noise energy per bit.
int AllocateBits(const AllocationRequest& request, int bitsAvailable, int alloc[2][kSubbands]);

// Bits of the samples of one subband of one channel for allocation value `value`.
int SampleBits(const AllocTable& table, int sb, int value);

// Bits of the scale factor selection and scale factors for one pattern.
int ScaleFactorBits(int scfsi);

}  // namespace audio::mp2
