// The activation's exponential, correctly rounded, on vectors of lanes: for
// every double x the double nearest to e^x (overflow gives +inf, results
// below the normal range are subnormal or 0, NaN gives NaN). Any correct
// implementation of the arithmetic therefore reproduces a training run to
// the last bit.
//
// The single-value exponential, its fast path and the accurate phase that
// decides what the fast path cannot, live in exp_scalar.c (C99, so an
// exported network can carry the same source); its comments give the bounds.
// The lanes here run the same fast path, from the same tables and constants:
// a quick first look in plain doubles, then the double-double look, and the
// single-value exponential for any lane those leave undecided. Every lane
// gives the single-value bits (a correctly rounded result is unique).
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/exp_scalar.h"
#include "engine/lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zelk {

// The correctly rounded exponential of a single value, for every double.
inline double exp_correct(double x) { return zelk_exp(x); }

namespace exp_detail {

// table[j] = 2^(j/128) as a double-double {hi, lo}.
inline constexpr const double (&table)[128][2] = zelk_exp_table;

constexpr double inv_step = ZELK_EXP_INV_STEP;
constexpr double step1 = ZELK_EXP_STEP1;
constexpr double step2 = ZELK_EXP_STEP2;
constexpr double step3 = ZELK_EXP_STEP3;
constexpr double shifter = ZELK_EXP_SHIFTER;
constexpr std::int64_t shifter_bits = ZELK_EXP_SHIFTER_BITS;
constexpr double fast_lo = ZELK_EXP_FAST_LO;
constexpr double fast_hi = ZELK_EXP_FAST_HI;
constexpr double err = ZELK_EXP_ERR;
constexpr double splitter = ZELK_EXP_SPLITTER;

constexpr double c3 = 1.0 / 6, c4 = 1.0 / 24, c5 = 1.0 / 120, c6 = 1.0 / 720, c7 = 1.0 / 5040;

using long2 = long long __attribute__((vector_size(16)));
using long4 = long long __attribute__((vector_size(32)));
using ulong2 = unsigned long long __attribute__((vector_size(16)));
using ulong4 = unsigned long long __attribute__((vector_size(32)));

template <class V>
struct ints;
template <>
struct ints<double> {
  using s = std::int64_t;
  using u = std::uint64_t;
};
template <>
struct ints<double2> {
  using s = long2;
  using u = ulong2;
};
template <>
struct ints<double4> {
  using s = long4;
  using u = ulong4;
};

// s + e = a + b exactly, for any a and b.
template <class V>
ZELK_INLINE void two_sum(V a, V b, V& s, V& e) {
  s = a + b;
  const V bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}
// s + e = a + b exactly, when a's exponent is not below b's.
template <class V>
ZELK_INLINE void fast_two_sum(V a, V b, V& s, V& e) {
  s = a + b;
  e = b - (s - a);
}
template <class V>
ZELK_INLINE void split(V a, V& hi, V& lo) {
  const V c = splitter * a;
  hi = c - (c - a);
  lo = a - hi;
}
// p + e = a * b exactly: Dekker's product, or a fused multiply-subtract in
// the AVX2 build of the lanes (its FMA is used for nothing else). Either
// gives the same p and e.
struct dekker_product {
  template <class V>
  static ZELK_INLINE void two_prod(V a, V b, V& p, V& e) {
    p = a * b;
    V ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  }
};
#if defined(__x86_64__)
// Not always_inline: the callers are the AVX2 builds, which inline them.
// Operands by reference: passing wide vectors by value depends on the build.
struct fused_product {
  __attribute__((target("avx2,fma"))) static inline void two_prod(const double4& a,
                                                                  const double4& b, double4& p,
                                                                  double4& e) {
    p = a * b;
    e = _mm256_fmsub_pd(a, b, p);
  }
  __attribute__((target("avx2,fma"))) static inline void two_prod(const double2& a,
                                                                  const double2& b, double2& p,
                                                                  double2& e) {
    p = a * b;
    e = _mm_fmsub_pd(a, b, p);
  }
};
using wide_product = fused_product;
#else
using wide_product = dekker_product;
#endif

// Half 0 (hi) or 1 (lo) of entry j of a table of powers of two, lane by lane.
template <class V, int N, class L>
ZELK_INLINE V from_table(const double (&powers)[N][2], L j, int part) {
  if constexpr (sizeof(V) == sizeof(double)) {
    return powers[j][part];
  } else {
    V v;
    for (unsigned k = 0; k < sizeof(V) / sizeof(double); ++k) v[k] = powers[j[k]][part];
    return v;
  }
}

// e^x = 2^m (s + lo) within err 2^m, with k = 128 m + j returned in k.
template <class V, class Product = dekker_product>
ZELK_INLINE void core(V x, V& s, V& lo, typename ints<V>::s& k) {
  using L = typename ints<V>::s;
  using U = typename ints<V>::u;
  const V t = x * inv_step + shifter;
  const V kd = t - shifter;
  // Unsigned: lanes outside the fast range (taken elsewhere) may wrap.
  k = __builtin_bit_cast(L, __builtin_bit_cast(U, t) - static_cast<std::uint64_t>(shifter_bits));
  // r = x - k ln2 / 128 = rh + rl.
  const V a = x - kd * step1;  // exact
  const V b = kd * step2;      // exact
  V rh, rl;
  two_sum(a, -b, rh, rl);
  rl = rl - kd * step3;
  // e^r - 1 = ph + pl.
  const V sh = (rh * rh) * 0.5;  // rounded: within 2^-71
  const V r3 = (rh * rh) * rh;
  const V tail = r3 * (c3 + rh * (c4 + rh * (c5 + rh * (c6 + rh * c7))));
  V ph, e1;
  fast_two_sum(rh, sh, ph, e1);
  const V pl = e1 + (rl + (rh * rl + tail));
  // 2^(j/128) (1 + p).
  const L j = k & 127;
  const V th = from_table<V>(table, j, 0);
  const V tl = from_table<V>(table, j, 1);
  V mh, ml;
  Product::two_prod(th, ph, mh, ml);
  const V small = ml + (th * pl + (tl + tl * ph));
  V e2;
  fast_two_sum(th, mh, s, e2);
  lo = e2 + small;
}

// 2^(k >> Bits) for k inside the fast range: the power of two of k = 2^Bits m + j.
template <class V, int Bits = 7>
ZELK_INLINE V scale_of(typename ints<V>::s k) {
  using U = typename ints<V>::u;
  const U biased = __builtin_bit_cast(U, k) + (1023u << Bits);
  return __builtin_bit_cast(V, (biased >> Bits) << 52);
}

// The quick first look, as exp_scalar.c states its bounds: x = (512 m + j)
// ln2 / 512 + r, th and tl of 2^(j/512) and quick_err already multiplied by
// 2^m. y is the answer where the result is true; about one argument in 200 is
// left to the double-double path. The caller checks that x lies in
// [quick_lo, fast_hi].
//
// This exp lies on the training step's critical path, so few operations
// wait on each other: the polynomial is evaluated in two halves, th r^2 is
// formed beside it, and no scaling follows the last sum.
inline constexpr const double (&quick_table)[512][2] = zelk_exp_quick_table;
constexpr double quick_inv_step = ZELK_EXP_QUICK_INV_STEP;
constexpr double quick_step1 = ZELK_EXP_QUICK_STEP1;
constexpr double quick_step2 = ZELK_EXP_QUICK_STEP2;
constexpr double quick_err = ZELK_EXP_QUICK_ERR;
constexpr double quick_lo = ZELK_EXP_QUICK_LO;

template <class V>
ZELK_INLINE auto quick(V x, V& y) {
  using L = typename ints<V>::s;
  using U = typename ints<V>::u;
  const V t = x * quick_inv_step + shifter;
  const V kd = t - shifter;
  const L k =
      __builtin_bit_cast(L, __builtin_bit_cast(U, t) - static_cast<std::uint64_t>(shifter_bits));
  const V r = (x - kd * quick_step1) - kd * quick_step2;
  const L j = k & 511;
  const V scale = scale_of<V, 9>(k);
  const V th = from_table<V>(quick_table, j, 0) * scale;
  const V tl = from_table<V>(quick_table, j, 1) * scale;
  const V bound = quick_err * scale;
  // p = 1/2 + c3 r + c4 r^2 + c5 r^3.
  const V r2 = r * r;
  const V p = (0.5 + r * c3) + r2 * (c4 + r * c5);
  const V lo = th * r + ((th * r2) * p + (tl + tl * r));
  y = th + (lo - bound);
  return y == th + (lo + bound);
}

}  // namespace exp_detail

namespace exp_detail {

// The double-double look, and the last resort for lanes it cannot decide.

template <class V, class Product>
ZELK_INLINE void second_look(const V& x, V& y) {
  constexpr int n = sizeof(V) / sizeof(double);
  V s, lo;
  typename ints<V>::s k;
  core<V, Product>(x, s, lo, k);
  const V left = s + (lo - err);
  const V right = s + (lo + err);
  y = left * scale_of<V>(k);
  const auto good = (left == right) & (x >= fast_lo) & (x <= fast_hi);
  if (!every_true(good)) [[unlikely]]
    for (int i = 0; i < n; ++i)
      if (!good[i]) y[i] = exp_correct(x[i]);
}

// Out of line: it is rare, and large next to the first look. Vectors by
// reference, since the two builds pass wide vectors by value differently.
template <class V>
__attribute__((noinline)) void second_look_baseline(const V& x, V& y) {
  second_look<V, dekker_product>(x, y);
}
#if defined(__x86_64__)
template <class V>
__attribute__((noinline, target("avx2,fma"))) void second_look_wide(const V& x, V& y) {
  second_look<V, wide_product>(x, y);
}
#endif

}  // namespace exp_detail

// exp_correct on every lane of a vector of two or four, in the build of an
// instruction set (instruction_sets.h).
template <class V, class Isa = baseline_isa>
ZELK_INLINE V exp_correct_lanes(V x) {
  using namespace exp_detail;
  V y;
  const auto good = quick(x, y) & (x >= quick_lo) & (x <= fast_hi);
  if (every_true(good)) [[likely]]
    return y;
#if defined(__x86_64__)
  if constexpr (Isa::fused)
    second_look_wide(x, y);
  else
#endif
    second_look_baseline(x, y);
  return y;
}

}  // namespace zelk
