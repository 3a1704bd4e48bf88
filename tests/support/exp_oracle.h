// The exponential from MPFR, rounded once: 53 bits in the exponent range of
// doubles, then to the subnormal grid where the result is below the normal
// range. The tests' and the exp check's second opinion on every argument,
// and the mix of random arguments they both try.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>

namespace zelk {

inline double exp_by_mpfr(double x) {
  // The numbers live on the stack; the exponent range is put back after.
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mp_limb_t arg_limbs[(53 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
  mp_limb_t result_limbs[(53 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
  mpfr_t arg, result;
  mpfr_custom_init(arg_limbs, 53);
  mpfr_custom_init_set(arg, MPFR_ZERO_KIND, 0, 53, arg_limbs);
  mpfr_custom_init(result_limbs, 53);
  mpfr_custom_init_set(result, MPFR_ZERO_KIND, 0, 53, result_limbs);
  mpfr_set_d(arg, x, MPFR_RNDN);
  int inexact = mpfr_exp(result, arg, MPFR_RNDN);
  inexact = mpfr_subnormalize(result, inexact, MPFR_RNDN);
  const double y = mpfr_get_d(result, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return y;
}

// Reproducible random arguments over the whole range (a 64-bit xorshift),
// in eight kinds taken in turn: the range where e^x is neither 0 nor
// infinite and a little past it (twice), any bit pattern at all, what the
// activation meets, results below the normal range, the largest results,
// |x| from 2^-1074 to 1 at every scale, and -1..1.
struct exp_arguments {
  std::uint64_t state;
  long count = 0;
  explicit exp_arguments(std::uint64_t seed) : state(seed | 1) {}
  std::uint64_t bits() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(bits() >> 11) * 0x1p-53;
  }
  double next() {
    switch (count++ % 8) {
      case 0:
      case 1:
        return uniform(-746.0, 710.0);
      case 2:
        return __builtin_bit_cast(double, bits());
      case 3:
        return uniform(-60.0, 60.0);
      case 4:
        return uniform(-745.2, -708.3);
      case 5:
        return uniform(708.0, 709.8);
      case 6: {
        const int scale = static_cast<int>(bits() % 1075);
        return std::ldexp(uniform(1.0, 2.0), -scale) * (bits() & 1 ? 1 : -1);
      }
      default:
        return uniform(-1.0, 1.0);
    }
  }
};

}  // namespace zelk
