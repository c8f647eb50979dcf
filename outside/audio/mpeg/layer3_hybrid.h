// Layer III hybrid filter: the inverse MDCT of each subband's 18 lines,
// windowed by block type, with overlap-add into the next granule.
#pragma once

#include "kernel.h"

namespace audio {
namespace l3 {

// Turns the first `subbands` subbands of one granule's 576 lines (xr, short
// blocks already reordered to window-interleaved order) into 18 time samples
// of each of the 32 subbands, out[t][sb], with the frequency inversion of the
// odd subbands applied. blockType is the granule's (0 normal, 1 start,
// 2 short, 3 stop); a mixed short block keeps its first longSubbands subbands
// long (normal window). Subbands from `subbands` up only flush the overlap.
//
// Kernel::Scalar is the direct 36 x 18 cosine product; the fast form folds
// it to an 18-point DCT-IV (6-point for short blocks) by the cosines'
// symmetries, so the two differ only by float rounding.
void HybridFilter(const float* xr, int subbands, int blockType, int longSubbands, float overlap[32][18],
                  float out[18][32], Kernel kernel = Kernel::Fastest);

}  // namespace l3
}  // namespace audio
