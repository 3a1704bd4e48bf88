// The single-value exponential: the shared fast path, the ends of the range
// (the largest results, whose 2^m is applied in two steps, and results below
// the normal range, rounded once at their own last place), and MPFR for the
// arguments the rounding test cannot decide.
#include "engine/exp_correct.h"

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <limits>

namespace zelk {

namespace {

using namespace exp_detail;

// The largest double whose exponential is finite, and a bound below which the
// exponential rounds to 0 (e^x < 2^-1075 from -745.1332191019412 down).
constexpr double overflow_limit = 0x1.62e42fefa39efp+9;
constexpr double underflow_limit = -745.2;

double power_of_two(int m) {  // m within the normal range
  return __builtin_bit_cast(double, static_cast<std::uint64_t>(m + 1023) << 52);
}

double exp_near_the_ends(double x) {
  double s, lo;
  std::int64_t k;
  core(x, s, lo, k);
  const int m = static_cast<int>(k >> 7);
  if (m > -1022 || (m == -1022 && s > 1.0)) {
    const double left = s + (lo - err);
    if (left != s + (lo + err)) return exp_by_mpfr(x);
    // m reaches 1024 at the top: the last factor 2 is exact or overflows.
    return m > 0 ? left * power_of_two(m - 1) * 2.0 : left * power_of_two(m);
  }
  // Below the normal range the result's last place is 2^-1074, 2^g for the
  // value s + lo: adding c = 2^(g + 52) > s + lo makes the sum round there.
  const int g = -1074 - m;
  const double c = power_of_two(g + 52);
  double a, b;
  two_sum(c, s, a, b);
  const double rest = b + lo;
  const double bound = err + std::fabs(rest) * 0x1p-51;  // also the two roundings of rest
  const double left = a + (rest - bound);
  if (left != a + (rest + bound)) return exp_by_mpfr(x);
  // left - c is exact, and so are both scalings: the result is a multiple
  // of 2^-1074.
  return (left - c) * power_of_two(m + 600) * 0x1p-600;
}

}  // namespace

double exp_correct(double x) {
  if (x >= fast_lo && x <= fast_hi) {
    double y;
    if (quick(x, y) && x >= quick_lo) [[likely]]
      return y;
    double s, lo;
    std::int64_t k;
    core(x, s, lo, k);
    const double left = s + (lo - err);
    if (left == s + (lo + err)) [[likely]]
      return left * scale_of<double>(k);
    return exp_by_mpfr(x);
  }
  if (x != x) return x + x;
  if (x > overflow_limit) return std::numeric_limits<double>::infinity();
  if (x < underflow_limit) return 0.0;
  return exp_near_the_ends(x);
}

double exp_by_mpfr(double x) {
  // 53 bits in the exponent range of doubles, then rounded to the
  // subnormal grid where the result is below the normal range: one rounding
  // in all. The numbers live on the stack.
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

}  // namespace zelk
