// Whether this build targets SSE2, and its intrinsics when it does. The
// vector forms of the signal code sit behind AUDIO_HAVE_SSE2; their portable
// scalar forms stay as the reference the tests compare them with, and are
// what builds without SSE2 use.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define AUDIO_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define AUDIO_HAVE_SSE2 0
#endif
