// The one routine built for AVX-512F: the lanes step's input-layer weight
// changes eight inputs to a vector (change_columns_by on eight-lane vectors,
// the operations of the four-lane build in the same order, so the same
// bits). The rest of the AVX-512 set is the AVX2 build (kernels_avx2.cpp).
#include "engine/input_columns.h"

namespace zelk {

namespace {

// Eight inputs to a vector: groups of four 2v and 2v + 1. Plain vector
// arithmetic, inlined into the routine below, which alone is built for
// AVX-512F: no helper of this file takes or returns an eight-lane vector
// across a call.
struct column_eights {
  using vector = double8;
  using mask = long8;
  static constexpr int width = 8, most = 2;
  // All ones in the lanes of inputs presented high; a group past the layer
  // counts as all low.
  static ZELK_INLINE mask high(const lit_inputs& lit, int v, int groups) {
    const long4 first = lit.mask(2 * v);
    const long4 second = 2 * v + 1 < groups ? lit.mask(2 * v + 1) : long4{};
    return __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7);
  }
  static ZELK_INLINE vector pick(mask m, vector high, vector low) {
    return zelk::pick<avx512_isa>(m, high, low);
  }
  static ZELK_INLINE vector load(const double* p) { return zelk::load<vector>(p); }
  static ZELK_INLINE void store(double* p, vector x) { zelk::store(p, x); }
  static ZELK_INLINE vector splat(double x) { return zelk::splat<vector>(x); }
};

}  // namespace

}  // namespace zelk

#if defined(__x86_64__)
// The routine's definition is built for AVX-512F.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma,avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma,avx512f")
#endif

namespace zelk {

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

namespace zelk {

void change_columns_avx512(const lit_inputs& lit, const double* mid_delta) {
  change_columns<baseline_isa>(lit, mid_delta);
}

}  // namespace zelk

#endif
