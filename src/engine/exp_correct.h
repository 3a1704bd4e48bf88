// The activation's exponential, correctly rounded: for every double x the
// double nearest to e^x (overflow gives +inf, results below the normal range
// are subnormal or 0, NaN gives NaN). Any correct implementation of the
// arithmetic therefore reproduces a training run to the last bit.
//
// A quick first look in plain doubles (quick, below) decides most arguments.
// Then the fast path: x = (128 m + j) ln2 / 128 + r with |r| <= ln2 / 256, ln2 / 128
// in three parts so that r is carried as a double-double rh + rl;
// e^r - 1 = r + r^2 / 2 + ... with r in double-double, r^2 / 2 rounded once
// (an error below 2^-71) and the rest, degree 3 to 7, in double; 2^(j/128)
// comes from a double-double table, and its product with e^r - 1 is exact
// (Dekker's product: the build never fuses a multiply and an add). The value
// s + lo of e^x / 2^m is then known to within 2^-70.9; err = 2^-69 leaves a
// margin of four. The rounding test:
// when s + (lo - err) and s + (lo + err) round to the same double, that is
// the nearest double to e^x; otherwise (about one argument in 65,000)
// MPFR gives the correctly rounded value.
//
// The same code runs on single values and on vectors of two or four; every
// lane gives the single-value bits (a correctly rounded result is unique).
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zelk {

// The correctly rounded exponential of a single value, for every double.
double exp_correct(double x);

// The correctly rounded value from MPFR: the few arguments the fast test
// cannot decide, and the tests' second opinion.
double exp_by_mpfr(double x);

namespace exp_detail {

// table[j] = 2^(j/128) as a double-double {hi, lo}.
extern const double table[128][2];

constexpr double inv_step = 0x1.71547652b82fep+7;  // 128 / ln2
// ln2 / 128 = step1 + step2 + step3: the first two hold 36 bits each, so
// k * step1 and k * step2 are exact for |k| < 2^17.
constexpr double step1 = 0x1.62e42fefap-8;
constexpr double step2 = 0x1.cf79abc9ep-47;
constexpr double step3 = 0x1.d9cc01f97b57ap-86;
// Adding 1.5 * 2^52 rounds to an integer, held in the low mantissa bits.
constexpr double shifter = 0x1.8p52;
constexpr std::int64_t shifter_bits = 0x4338000000000000;
// Inside [fast_lo, fast_hi] the result and 2^m are normal numbers.
constexpr double fast_lo = -707.5;
constexpr double fast_hi = 709.0;
// A bound on |s + lo - e^x / 2^m|, with a wide margin.
constexpr double err = 0x1p-69;
// Splits a double into two halves of 26 bits whose products are exact.
constexpr double splitter = 0x1.0000002p27;  // 2^27 + 1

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

// A quicker first look, plain double arithmetic with no exact products, on
// a finer grid: x = (512 m + j) ln2 / 512 + r with |r| <= ln2 / 1024 < 2^-10.5,
// and 2^(j/512) = th + tl from a table of its own. Relative to 2^m:
// - r = (x - k step1) - k step2 is rounded once, within 2^-64 (k step1 is
//   exact; k step2 and the part of ln2 / 512 past step2 add below 2^-78);
//   times th, below 2^-62.98;
// - th r (below 2^-9) is rounded within 2^-63, and so is the last sum lo;
// - e^r - 1 - r = r^2 p to degree 5 (truncation below 2^-71.7), and the
//   roundings of th r^2 p and tl + tl r (all below 2^-20) add below 2^-70.5.
// In all, th + lo is within 3 * 2^-63 + 2^-70.5 of e^x / 2^m. The test rounds
// lo -/+ quick_err once more (within 2^-63), so quick_err = 1.25 * 2^-61
// covers both. y is the answer where the result is true; about one argument
// in 200 is left to the double-double path.
//
// This exp lies on the training step's critical path, so few operations
// wait on each other: the polynomial is evaluated in two halves, th r^2 is
// formed beside it, and th, tl and quick_err come already multiplied by 2^m,
// so that no scaling follows the last sum. Scaling by a power of two is
// exact while the numbers stay normal: inside [quick_lo, fast_hi] 2^m is at
// least 2^-966, th and tl scaled are normal, quick_err scaled is exact, and a
// term that falls below the normal range is rounded within 2^-1075, far
// below the bound. The caller checks that x lies there.
alignas(64) extern const double quick_table[512][2];     // 2^(j/512) as a double-double
constexpr double quick_inv_step = 0x1.71547652b82fep+9;  // 512 / ln2
// ln2 / 512 = quick_step1 + quick_step2 + (below 2^-98): the first holds 34
// bits, so k quick_step1 is exact for |k| < 2^19 (the fast range needs
// |k| <= 523,700).
constexpr double quick_step1 = 0x1.62e42fef8p-10;
constexpr double quick_step2 = 0x1.1cf79abc9e3b4p-45;
constexpr double quick_err = 0x1.4p-61;
constexpr double quick_lo = -669.0;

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
