// Side-by-side double arithmetic for the engine's inner loops. Lane k of a
// sum accumulates its own terms in the order they are added, exactly as a
// scalar sum would; multiplies and adds stay separate operations (the build
// never fuses them), so every lane gives the scalar result bit for bit.
#pragma once

#include <cstring>

#include "engine/instruction_sets.h"

namespace zelk {

using double2 = double __attribute__((vector_size(16)));
using double4 = double __attribute__((vector_size(32)));
using long2 = long long __attribute__((vector_size(16)));
using long4 = long long __attribute__((vector_size(32)));
// Eight lanes, for code built for AVX-512F only.
using double8 = double __attribute__((vector_size(64)));
using long8 = long long __attribute__((vector_size(64)));

// Whether every lane of a comparison's result is true: the lanes and-ed
// together by halves, without a branch per lane.
template <class Mask>
ZELK_INLINE bool every_true(Mask m) {
  if constexpr (sizeof(m) / sizeof(m[0]) == 4) {
    const auto both = __builtin_shufflevector(m, m, 0, 1) & __builtin_shufflevector(m, m, 2, 3);
    return (both[0] & both[1]) != 0;
  } else {
    return (m[0] & m[1]) != 0;
  }
}

// Lane by lane: a where the mask lane is all ones, b where it is zero. The
// AVX2 build blends in one instruction; the baseline instruction set has no
// compare of 64-bit lanes, and a vector condition there becomes a branch per
// lane, so it picks by bits.
template <class Isa, class Mask, class V>
ZELK_INLINE V pick(Mask mask, V a, V b) {
  if constexpr (Isa::fused)
    return mask ? a : b;
  else
    return __builtin_bit_cast(
        V, (mask & __builtin_bit_cast(Mask, a)) | (~mask & __builtin_bit_cast(Mask, b)));
}

// Vectors of two, four or eight, by their type; of two or four by name.
template <class V>
ZELK_INLINE V load(const double* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
ZELK_INLINE void store(double* p, V v) {
  std::memcpy(p, &v, sizeof v);
}
template <class V>
ZELK_INLINE V splat(double x) {
  if constexpr (sizeof(V) == sizeof(double2))
    return V{x, x};
  else if constexpr (sizeof(V) == sizeof(double4))
    return V{x, x, x, x};
  else
    return V{x, x, x, x, x, x, x, x};
}
ZELK_INLINE double2 load2(const double* p) { return load<double2>(p); }
ZELK_INLINE double4 load4(const double* p) { return load<double4>(p); }
ZELK_INLINE void store2(double* p, double2 v) { store(p, v); }
ZELK_INLINE void store4(double* p, double4 v) { store(p, v); }
ZELK_INLINE double4 splat4(double x) { return splat<double4>(x); }
ZELK_INLINE double2 low_half(double4 v) { return __builtin_shufflevector(v, v, 0, 1); }
ZELK_INLINE double2 high_half(double4 v) { return __builtin_shufflevector(v, v, 2, 3); }

// N sums side by side (N even): N / 4 quads, and a pair when N is not a
// multiple of four.
template <int N>
struct lanes {
  static_assert(N % 2 == 0);
  static constexpr int quads = N / 4;
  double4 q[quads] = {};
  double2 tail = {};

  // Lanes from `live` on set to 0.
  ZELK_INLINE void clear_from(int live) {
    for (int k = live; k < N; ++k) {
      if (k < 4 * quads)
        q[k / 4][k % 4] = 0.0;
      else
        tail[k % 2] = 0.0;
    }
  }

  ZELK_INLINE double operator[](int k) const {
    return k < 4 * quads ? q[k / 4][k % 4] : tail[k % 2];
  }
};

// Rows j of four column vectors: out[j] = {a[j], b[j], c[j], d[j]}.
ZELK_INLINE void transpose4(double4 a, double4 b, double4 c, double4 d, double4 out[4]) {
  const double4 t0 = __builtin_shufflevector(a, b, 0, 4, 2, 6);
  const double4 t1 = __builtin_shufflevector(a, b, 1, 5, 3, 7);
  const double4 t2 = __builtin_shufflevector(c, d, 0, 4, 2, 6);
  const double4 t3 = __builtin_shufflevector(c, d, 1, 5, 3, 7);
  out[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
  out[1] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
  out[2] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
  out[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

}  // namespace zelk
