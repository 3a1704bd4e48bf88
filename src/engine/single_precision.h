// The learning step's one single-precision step: a double rounded to the
// nearest float, to be widened again where it enters the hidden delta.
//
// Written as a plain cast, that rounding is lost in GCC 12 at -O3: the SLP
// vectorizer turns the casts of neighbouring lanes into one vector
// conversion to float and one back to double, and the next value-numbering
// pass (FRE) takes that pair for a conversion that loses nothing and drops
// both, so the delta is formed from the unrounded double. That is a compiler
// fault (the float conversion is not exact), and it depends only on what the
// vectorizer happens to pair up, so no way of writing the cast is safe from
// it. The rounding is therefore done by the processor's conversion
// instruction through an intrinsic, which no pass of the optimiser folds;
// where there is none, a volatile float holds it.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

inline __attribute__((always_inline)) float to_single(double x) {
#if defined(__SSE2__)
  return _mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), _mm_set_sd(x)));
#else
  volatile float rounded = static_cast<float>(x);
  return rounded;
#endif
}

}  // namespace zelk
