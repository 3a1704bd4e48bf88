// The program's own exponential: within one unit in the last place of the C
// library's everywhere, below one of the true value, the same bits on every
// lane of a vector, and the ends of the range.
#include "engine/exp_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/backprop.h"

namespace zelk {
namespace {

std::int64_t bits_of(double x) {
  std::int64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Distance in representable doubles between two non-negative values.
std::int64_t ulps_apart(double a, double b) {
  const std::int64_t d = bits_of(a) - bits_of(b);
  return d < 0 ? -d : d;
}

// Error against the extended-precision exponential, in units of the last
// place of the double result.
double error_in_ulps(double x) {
  const long double truth = std::exp(static_cast<long double>(x));
  const double near = static_cast<double>(truth);
  const double ulp = std::nextafter(near, std::numeric_limits<double>::infinity()) - near;
  return static_cast<double>(std::fabs(static_cast<long double>(exp_fixed(x)) - truth) / ulp);
}

// Reproducible arguments: a 64-bit xorshift mapped onto [lo, hi).
struct sweep {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  double next(double lo, double hi) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return lo + (hi - lo) * static_cast<double>(state >> 11) * 0x1p-53;
  }
};

TEST(ExpFixed, AgreesWithTheLibraryWithinOneUlp) {
  struct Range {
    double lo, hi;
    int count;
  };
  const Range ranges[] = {
      {-708.0, 709.78, 1'000'000},  // the whole normal range
      {-40.0, 40.0, 1'000'000},     // what the activation sees
      {-1.0, 1.0, 500'000},        {-0x1p-20, 0x1p-20, 100'000},
      {-745.0, -708.0, 100'000},  // subnormal results
      {708.0, 709.78, 100'000},
  };
  sweep s;
  double worst_vs_truth = 0.0;
  for (const Range& r : ranges) {
    std::int64_t worst = 0;
    for (int i = 0; i < r.count; ++i) {
      const double x = s.next(r.lo, r.hi);
      const std::int64_t apart = ulps_apart(exp_fixed(x), std::exp(x));
      if (apart > worst) {
        worst = apart;
        ASSERT_LE(apart, 1) << "x = " << x;
      }
      if (x > -708.0) worst_vs_truth = std::fmax(worst_vs_truth, error_in_ulps(x));
    }
  }
  EXPECT_LT(worst_vs_truth, 1.0);
  RecordProperty("worst_error_ulps", std::to_string(worst_vs_truth));
}

TEST(ExpFixed, ExactAndSpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(bits_of(exp_fixed(0.0)), bits_of(1.0));
  EXPECT_EQ(bits_of(exp_fixed(-0.0)), bits_of(1.0));
  EXPECT_EQ(exp_fixed(1.0), std::exp(1.0));
  EXPECT_EQ(exp_fixed(std::log(2.0)), 2.0);
  EXPECT_TRUE(std::isnan(exp_fixed(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(exp_fixed(inf), inf);
  EXPECT_EQ(exp_fixed(-inf), 0.0);

  // The largest argument with a finite result, and the next one.
  const double last_finite = 0x1.62e42fefa39efp+9;
  EXPECT_TRUE(std::isfinite(exp_fixed(last_finite)));
  EXPECT_LE(ulps_apart(exp_fixed(last_finite), std::exp(last_finite)), 1);
  EXPECT_EQ(exp_fixed(std::nextafter(last_finite, inf)), inf);
  EXPECT_EQ(exp_fixed(1000.0), inf);

  // Subnormal results down to the smallest, then 0.
  for (double x : {-709.0, -720.5, -740.0, -744.4, -745.13})
    EXPECT_LE(ulps_apart(exp_fixed(x), std::exp(x)), 1) << x;
  EXPECT_EQ(exp_fixed(-745.13), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(exp_fixed(-746.0), 0.0);
  EXPECT_EQ(exp_fixed(-1e300), 0.0);
}

// Every lane gives the single-value bits, inside and outside the fast range.
TEST(ExpFixed, LanesGiveTheSingleValueBits) {
  sweep s;
  const double odd[] = {0.0, -0.0, 709.7, 710.0, -730.0, -800.0, std::nan(""), -708.5};
  for (int i = 0; i < 20'000; ++i) {
    double x[4];
    for (double& v : x) v = s.next(-60.0, 60.0);
    if (i % 10 == 0) {
      x[i / 10 % 4] = odd[i / 40 % 8];
    }
    const double4 y4 = exp_fixed_lanes(double4{x[0], x[1], x[2], x[3]});
    const double2 y2 = exp_fixed_lanes(double2{x[2], x[3]});
    for (int k = 0; k < 4; ++k) {
      const double y = exp_fixed(x[k]);
      if (std::isnan(y)) {
        EXPECT_TRUE(std::isnan(y4[k]));
        continue;
      }
      ASSERT_EQ(bits_of(y4[k]), bits_of(y)) << "x = " << x[k];
      if (k >= 2) {
        ASSERT_EQ(bits_of(y2[k - 2]), bits_of(y)) << "x = " << x[k];
      }
    }
  }
}

// The activation at the steepness of a new network.
TEST(ExpFixed, ActivationValues) {
  reset_backprop_state();
  struct Case {
    double net, out;
  };
  const Case cases[] = {
      {0.0, 0.5}, {0.2, 0.7310586}, {1.0, 0.9933071}, {-1.0, 0.0066929}, {0.09, 0.6106392}};
  for (const Case& c : cases) EXPECT_NEAR(calc_out(c.net), c.out, 5e-8) << c.net;
  EXPECT_EQ(calc_out(0.0), 0.5);
  EXPECT_EQ(calc_out(1000.0), 1.0);
  EXPECT_EQ(calc_out(-1000.0), 0.0);
}

}  // namespace
}  // namespace zelk
