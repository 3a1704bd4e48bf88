// The kernels for processors with AVX-512F: the AVX2 build, but the lanes
// step changes the input layer's weights eight inputs to a vector, with the
// operations of change_columns in the same order, so the same bits. Only
// that routine is built for AVX-512; the rest stays in the AVX2 build.
#include "engine/input_columns.h"
#include "engine/kept_check.h"
#include "engine/kernels.h"
#include "engine/lanes_step.h"
#include "engine/small_step.h"

#if defined(__x86_64__)
#include <immintrin.h>

// Everything defined from here on is built for AVX-512F. The headers come
// first: their inline functions must keep one build for the whole program.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma,avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma,avx512f")
#endif

namespace zelk {

namespace {

// Eight inputs, groups of four 2e and 2e + 1: bit j set when input j is
// presented high. A group past the layer counts as all low.
ZELK_INLINE __mmask8 high_inputs(const lit_inputs& lit, int e, int groups) {
  const unsigned second = 2 * e + 1 < groups ? lit.code[2 * e + 1] : 0u;
  return static_cast<__mmask8>(lit.code[2 * e] | second << 4);
}

// N vectors of eight inputs from vector e on: their chains run down the
// hidden neurons side by side.
template <int N>
ZELK_INLINE void change_eights(const lit_inputs& lit, int e, int groups, const __m512d (*term)[2],
                               int hidden, __m512d mom) {
  auto& c = input_columns;
  __mmask8 high[N];
  __m512d chain[N];
  for (int k = 0; k < N; ++k) {
    high[k] = high_inputs(lit, e + k, groups);
    chain[k] = _mm512_load_pd(c.old_wd + 8 * (e + k));
  }
  for (int h = 0; h < hidden; ++h)
    for (int k = 0; k < N; ++k) {
      const __m512d first = _mm512_mask_blend_pd(high[k], term[h][0], term[h][1]);
      chain[k] = _mm512_add_pd(_mm512_mul_pd(chain[k], mom), first);
      double* w = c.weight[h] + 8 * (e + k);
      _mm512_store_pd(w, _mm512_add_pd(_mm512_load_pd(w), chain[k]));
    }
  for (int k = 0; k < N; ++k) _mm512_store_pd(c.old_wd + 8 * (e + k), chain[k]);
}

}  // namespace

void change_columns_avx512(const lit_inputs& lit, const double* mid_delta) {
  const int hidden = network.in_mid_layer + 1;
  const int groups = (network.input + 4) / 4;
  const int eights = (groups + 1) / 2;
  __m512d term[max_hidden][2];
  for (int h = 0; h < hidden; ++h)
    for (int high = 0; high < 2; ++high)
      term[h][high] = _mm512_set1_pd(change_term(mid_delta, h, high));
  const __m512d mom = _mm512_set1_pd(momentum);
  int e = 0;
  for (; e + 2 <= eights; e += 2) change_eights<2>(lit, e, groups, term, hidden, mom);
  if (e < eights) change_eights<1>(lit, e, groups, term, hidden, mom);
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

namespace zelk {

namespace {

// The small step has no use for AVX-512: the AVX2 build's.
struct avx512_build {
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static void small(int first, int last) {
    small_steps<Hidden, Outputs, avx2_isa>(first, last);
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static void lanes(int first, int last) {
    lanes_steps<Hidden, Outputs, avx512_isa>(first, last);
  }
  // A check changes no weight: the AVX2 build's.
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static pair_check_rec small_check() {
    return zelk::small_check<Hidden, Outputs, avx2_isa>();
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static pair_check_rec lanes_check() {
    return zelk::lanes_check<Hidden, Outputs, avx2_isa>();
  }
};

}  // namespace

constinit const kernel_set avx512_kernels = make_kernel_set<avx512_build>();

}  // namespace zelk
