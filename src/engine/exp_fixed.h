// The program's own exponential, so that the activation gives the same bits
// on every machine: the C library picks its exp at run time and the variants
// may differ in the last bit.
//
// exp(x) = 2^k * exp(r), x = k ln2 + r, k the nearest integer to x / ln2 and
// |r| <= ln2 / 2. ln2 is split in two parts; k * ln2_hi is exact, so r_hi =
// x - k ln2_hi is exact and r = r_hi - r_lo carries the rest. exp(r) is
// 1 + r + r^2 P(r), P a degree-10 minimax fit to (exp(r) - 1 - r) / r^2 on
// [-0.3466, 0.3466] (relative error below 2^-57 with these coefficients);
// 1 + r_hi is split exactly into its rounded sum and the lost part, so only
// the last addition rounds at full weight. Error below 0.75 ulp (0.70 seen).
//
// Every operation is a plain double multiply, add or subtract in a fixed
// order (the build never fuses them), and the same code runs on single values
// and on vectors of two or four: every lane gives the single-value bits.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/lanes.h"

namespace zelk {

// The single-value exponential; NaN gives NaN, overflow +inf, and results
// below the normal range are subnormal or 0.
double exp_fixed(double x);

namespace exp_detail {

constexpr double inv_ln2 = 0x1.71547652b82fep+0;
constexpr double ln2_hi = 0x1.62e42fefa3800p-1;  // 42 bits: k * ln2_hi is exact for |k| < 2^11
constexpr double ln2_lo = 0x1.ef35793c76730p-45;
// Adding 1.5 * 2^52 rounds to an integer, held in the low mantissa bits.
constexpr double shifter = 0x1.8p52;
// Inside +-fast_limit, k lies in -1021..1021 and 2^k is a normal number.
constexpr double fast_limit = 708.0;

constexpr double p0 = 0x1.0000000000000p-1;
constexpr double p1 = 0x1.5555555555557p-3;
constexpr double p2 = 0x1.555555555554ep-5;
constexpr double p3 = 0x1.11111111100ecp-7;
constexpr double p4 = 0x1.6c16c16c1a07cp-10;
constexpr double p5 = 0x1.a01a01abe0616p-13;
constexpr double p6 = 0x1.a01a01906048ap-16;
constexpr double p7 = 0x1.71de0246e282ap-19;
constexpr double p8 = 0x1.27e510dc68936p-22;
constexpr double p9 = 0x1.af4dc1c341f50p-26;
constexpr double p10 = 0x1.1f19f5a0385c8p-29;

using long2 = long long __attribute__((vector_size(16)));
using long4 = long long __attribute__((vector_size(32)));

// 2^k from t = k + shifter, for k in -1022..1023.
ZELK_INLINE double power_of_two(double t) {
  std::int64_t bits;
  std::memcpy(&bits, &t, sizeof bits);
  bits = static_cast<std::int64_t>((static_cast<std::uint64_t>(bits) + 1023u) << 52);
  double p;
  std::memcpy(&p, &bits, sizeof p);
  return p;
}
template <class V, class L>
ZELK_INLINE V power_of_two_lanes(V t) {
  return __builtin_bit_cast(V, (__builtin_bit_cast(L, t) + 1023) << 52);
}
ZELK_INLINE double2 power_of_two(double2 t) { return power_of_two_lanes<double2, long2>(t); }
ZELK_INLINE double4 power_of_two(double4 t) { return power_of_two_lanes<double4, long4>(t); }

// The reduction and the polynomial; V is double, double2 or double4. kd is
// k as a double, t holds k for power_of_two, y = exp(r).
template <class V>
ZELK_INLINE V reduce_and_expand(V x, V& t) {
  t = x * inv_ln2 + shifter;
  const V kd = t - shifter;
  const V r_hi = x - kd * ln2_hi;
  const V r_lo = kd * ln2_lo;
  const V r = r_hi - r_lo;
  // P(r) by pairs and powers of r, for a short dependency chain.
  const V r2 = r * r;
  const V r4 = r2 * r2;
  const V r8 = r4 * r4;
  const V a01 = p0 + p1 * r;
  const V a23 = p2 + p3 * r;
  const V a45 = p4 + p5 * r;
  const V a67 = p6 + p7 * r;
  const V a89 = p8 + p9 * r;
  const V a03 = a01 + a23 * r2;
  const V a47 = a45 + a67 * r2;
  const V a8x = a89 + p10 * r2;
  const V a07 = a03 + a47 * r4;
  const V poly = a07 + a8x * r8;
  const V q = r2 * poly;
  // 1 + r_hi = y1 + e exactly.
  const V y1 = 1.0 + r_hi;
  const V e = r_hi - (y1 - 1.0);
  return y1 + (e + (q - r_lo));
}

template <class V>
ZELK_INLINE V exp_core(V x) {
  V t;
  const V y = reduce_and_expand(x, t);
  return y * power_of_two(t);
}

}  // namespace exp_detail

// exp_fixed on every lane of a vector of two or four.
template <class V>
ZELK_INLINE V exp_fixed_lanes(V x) {
  constexpr int n = sizeof(V) / sizeof(double);
  const auto inside = (x >= -exp_detail::fast_limit) & (x <= exp_detail::fast_limit);
  V y = exp_detail::exp_core(x);
  bool all_inside = true;
  for (int k = 0; k < n; ++k) all_inside = all_inside && inside[k];
  if (!all_inside) [[unlikely]]
    for (int k = 0; k < n; ++k)
      if (!inside[k]) y[k] = exp_fixed(x[k]);
  return y;
}

}  // namespace zelk
