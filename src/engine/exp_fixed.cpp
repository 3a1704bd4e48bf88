// The single-value exponential: the shared core inside +-708, and the ends of
// the range, where 2^k is applied in two steps so that it never overflows or
// loses bits before the final rounding.
#include "engine/exp_fixed.h"

#include <limits>

namespace zelk {

namespace {

// exp of the largest double below 1024 ln2 is still finite.
constexpr double overflow_limit = 0x1.62e42fefa39efp+9;
// exp(-746) is below half the smallest subnormal.
constexpr double underflow_limit = -746.0;

double exp_near_the_ends(double x) {
  using namespace exp_detail;
  double t;
  const double y = reduce_and_expand(x, t);
  const double k = t - shifter;
  if (k > 0) return y * power_of_two(t - 1.0) * 2.0;  // k up to 1024
  // k down to -1076: scale into the normal range, then round once.
  return y * power_of_two(t + 54.0) * 0x1p-54;
}

}  // namespace

double exp_fixed(double x) {
  if (x >= -exp_detail::fast_limit && x <= exp_detail::fast_limit) return exp_detail::exp_core(x);
  if (x != x) return x + x;
  if (x > overflow_limit) return std::numeric_limits<double>::infinity();
  if (x < underflow_limit) return 0.0;
  return exp_near_the_ends(x);
}

}  // namespace zelk
