// The one routine built for AVX-512F: the lanes step's input-layer weight
// changes eight inputs to a vector (change_columns_by on eight-lane vectors,
// the operations of the four-lane build in the same order, so the same
// bits). The rest of the AVX-512 set is the AVX2 build (kernels_avx2.cpp).
#include "engine/input_columns.h"

#if defined(__x86_64__)
#include <immintrin.h>

// Everything defined from here on is built for AVX-512F: the column
// changes' templates too, which no other header of this file includes. The
// other headers come first: what they define keeps its baseline build.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma,avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma,avx512f")
#endif

#include "engine/column_changes.h"

namespace zelk {

namespace {

// Eight inputs to a vector: groups of four 2v and 2v + 1.
struct column_eights {
  using vector = __m512d;
  using mask = __mmask8;
  static constexpr int width = 8, most = 2;
  // Bit j set when input j is presented high; a group past the layer counts
  // as all low.
  static ZELK_INLINE mask high(const lit_inputs& lit, int v, int groups) {
    const unsigned second = 2 * v + 1 < groups ? lit.code[2 * v + 1] : 0u;
    return static_cast<mask>(lit.code[2 * v] | second << 4);
  }
  static ZELK_INLINE vector pick(mask m, vector high, vector low) {
    return _mm512_mask_blend_pd(m, low, high);
  }
  // The columns' rows are whole cache lines.
  static ZELK_INLINE vector load(const double* p) { return _mm512_load_pd(p); }
  static ZELK_INLINE void store(double* p, vector x) { _mm512_store_pd(p, x); }
  static ZELK_INLINE vector splat(double x) { return _mm512_set1_pd(x); }
};

}  // namespace

void change_columns_avx512(const lit_inputs& lit, const double* mid_delta) {
  change_columns_by<column_eights>(lit, mid_delta);
}

}  // namespace zelk

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

#include "engine/column_changes.h"

namespace zelk {

void change_columns_avx512(const lit_inputs& lit, const double* mid_delta) {
  change_columns<baseline_isa>(lit, mid_delta);
}

}  // namespace zelk

#endif
