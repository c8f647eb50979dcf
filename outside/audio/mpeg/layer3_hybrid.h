// Layer III hybrid filter: the inverse MDCT of each subband's 18 lines,
// windowed by block type, with overlap-add into the next granule.
#pragma once

#include "kernel.h"

namespace audio {
namespace l3 {

// A subband's 18 time samples of one granule, padded with zeros to whole
// vectors: the layout of the filter's output and of its overlap.
constexpr int kSubbandSlots = 18;
constexpr int kSubbandColumn = 20;

// Turns the first `subbands` subbands of one granule's 576 lines (xr, short
// blocks already reordered to window-interleaved order) into 18 time samples
// of each of the 32 subbands, out[sb][t], with the frequency inversion of the
// odd subbands applied; out[sb][18..19] are zero. blockType is the granule's
// (0 normal, 1 start, 2 short, 3 stop); a mixed short block keeps its first
// longSubbands subbands long (normal window). Subbands from `subbands` up
// only flush the overlap.
//
// Both forms take the windowed cosine products in the same order; the vector
// one accumulates four outputs a lane (no horizontal sums), so the two agree
// exactly.
void HybridFilter(const float* xr, int subbands, int blockType, int longSubbands,
                  float overlap[32][kSubbandColumn], float out[32][kSubbandColumn], Kernel kernel = Kernel::Fastest);

}  // namespace l3
}  // namespace audio
