// The activation's exponential against MPFR rounding once to 53 bits with
// subnormals: every argument checked gives the double nearest to e^x, on a
// single value and on every lane of vectors of two and four. Arguments:
// millions of random ones over -800..800 and over what the activation meets
// most, the ends of the range, special values, and hard cases (e^x close to
// the midpoint between two doubles) found by searching.
//
// The sanitizer build checks a tenth as many; ZELK_EXP_ARGUMENTS=n checks n
// random arguments per range instead (a long run by hand).
#include "engine/exp_correct.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/backprop.h"
#include "exp_oracle.h"

namespace zelk {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long default_arguments = 100'000;
#else
constexpr long default_arguments = 1'000'000;
#endif

long arguments_per_range() {
  if (const char* n = std::getenv("ZELK_EXP_ARGUMENTS")) return std::atol(n);
  return default_arguments;
}

std::uint64_t bits_of(double x) { return __builtin_bit_cast(std::uint64_t, x); }

// e^x at 256 bits, and how close it comes to a midpoint.
struct oracle {
  mpfr_t arg, value, mid;
  oracle() { mpfr_inits2(256, arg, value, mid, static_cast<mpfr_ptr>(nullptr)); }
  ~oracle() { mpfr_clears(arg, value, mid, static_cast<mpfr_ptr>(nullptr)); }
  double operator()(double x) {
    mpfr_set_d(arg, x, MPFR_RNDN);
    mpfr_exp(value, arg, MPFR_RNDN);
    return mpfr_get_d(value, MPFR_RNDN);
  }
  // How far e^x lies from the nearest midpoint between two doubles, in units
  // in the last place (normal results only).
  double to_midpoint(double x) {
    const double y = (*this)(x);
    const double up = std::nextafter(y, std::numeric_limits<double>::infinity());
    const double down = std::nextafter(y, 0.0);
    mpfr_set_d(mid, y, MPFR_RNDN);
    mpfr_sub(mid, value, mid, MPFR_RNDN);  // e^x - y, exact at 256 bits
    const bool above = mpfr_sgn(mid) > 0;
    const double ulp = above ? up - y : y - down;
    mpfr_sub_d(mid, mid, above ? ulp / 2 : -ulp / 2, MPFR_RNDN);
    mpfr_div_d(mid, mid, ulp, MPFR_RNDN);
    return std::fabs(mpfr_get_d(mid, MPFR_RNDN));
  }
};

// Reproducible arguments: a 64-bit xorshift.
struct sweep {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  std::uint64_t bits() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  double next(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(bits() >> 11) * 0x1p-53;
  }
};

// The lanes as the AVX2 build of the forward pass runs them. Vectors stay
// inside: the two builds pass them differently.
ZELK_INLINE void fused_lanes(const double (&x)[4], double (&y4)[4], double (&y2)[4]) {
  const double4 a = exp_correct_lanes<double4, avx2_isa>(double4{x[0], x[1], x[2], x[3]});
  const double2 b = exp_correct_lanes<double2, avx2_isa>(double2{x[0], x[1]});
  const double2 c = exp_correct_lanes<double2, avx2_isa>(double2{x[2], x[3]});
  for (int k = 0; k < 4; ++k) y4[k] = a[k];
  y2[0] = b[0], y2[1] = b[1], y2[2] = c[0], y2[3] = c[1];
}
ZELK_TARGET_AVX2 void wide_lanes(const double (&x)[4], double (&y4)[4], double (&y2)[4]) {
  fused_lanes(x, y4, y2);
}

// Checks a batch of arguments on one value, two lanes and four lanes, in
// both builds.
struct checker {
  const bool wide = instruction_set_available(instruction_set::avx2);
  long checked = 0;
  std::vector<double> failures;

  void check(const double (&x)[4]) {
    const double4 y4 = exp_correct_lanes(double4{x[0], x[1], x[2], x[3]});
    const double2 y2a = exp_correct_lanes(double2{x[0], x[1]});
    const double2 y2b = exp_correct_lanes(double2{x[2], x[3]});
    const double y2[4] = {y2a[0], y2a[1], y2b[0], y2b[1]};
    double w4[4] = {y4[0], y4[1], y4[2], y4[3]};
    double w2[4] = {y2[0], y2[1], y2[2], y2[3]};
    if (wide) wide_lanes(x, w4, w2);
    for (int k = 0; k < 4; ++k) {
      const double want = exp_by_mpfr(x[k]);
      const bool nan = std::isnan(want);
      auto same = [&](double got) { return nan ? std::isnan(got) : bits_of(got) == bits_of(want); };
      if (!same(exp_correct(x[k])) || !same(y2[k]) || !same(y4[k]) || !same(w2[k]) || !same(w4[k]))
        failures.push_back(x[k]);
      ++checked;
    }
  }
  void check_one(double x) {
    const double batch[4] = {x, 1.0, x, -x};
    check(batch);
  }
  void expect_none_failed() {
    EXPECT_TRUE(failures.empty()) << failures.size() << " arguments wrong, the first "
                                  << (failures.empty() ? 0.0 : failures[0]);
  }
};

TEST(ExpCorrect, TablesHoldThePowersOfTwo) {
  mpfr_t t;
  mpfr_init2(t, 256);
  auto expect_power = [&](int j, int n, const double(&entry)[2]) {
    mpfr_set_si(t, j, MPFR_RNDN);
    mpfr_div_ui(t, t, n, MPFR_RNDN);
    mpfr_exp2(t, t, MPFR_RNDN);
    mpfr_sub_d(t, t, entry[0], MPFR_RNDN);
    mpfr_sub_d(t, t, entry[1], MPFR_RNDN);
    EXPECT_LT(std::fabs(mpfr_get_d(t, MPFR_RNDN)), 0x1p-106) << j << "/" << n;
    EXPECT_LE(std::fabs(entry[1]), 0x1p-53) << j << "/" << n;  // the rest of a rounded double
  };
  for (int j = 0; j < 128; ++j) expect_power(j, 128, exp_detail::table[j]);
  for (int j = 0; j < 512; ++j) expect_power(j, 512, exp_detail::quick_table[j]);
  // ln2 / 512 in two parts, the first short enough for exact products.
  mpfr_const_log2(t, MPFR_RNDN);
  mpfr_div_ui(t, t, 512, MPFR_RNDN);
  mpfr_sub_d(t, t, exp_detail::quick_step1, MPFR_RNDN);
  mpfr_sub_d(t, t, exp_detail::quick_step2, MPFR_RNDN);
  EXPECT_LT(std::fabs(mpfr_get_d(t, MPFR_RNDN)), 0x1p-98);
  EXPECT_EQ(__builtin_bit_cast(std::uint64_t, exp_detail::quick_step1) & ((1ull << 19) - 1), 0u);
  mpfr_clear(t);
}

TEST(ExpCorrect, RandomArgumentsAreCorrectlyRounded) {
  struct Range {
    double lo, hi;
  };
  const Range ranges[] = {
      {-800.0, 800.0},  // everything, overflow and underflow included
      {-60.0, 60.0},    // what the activation meets most
      {-1.0, 1.0},      {-0x1p-20, 0x1p-20},
      {-745.2, -707.0},  // subnormal results and the edge of the normal range
      {-707.0, -660.0},  // the lowest results of the first look, and below it
      {708.5, 709.8},    // the largest results and overflow
  };
  const long n = arguments_per_range();
  checker c;
  sweep s;
  for (const Range& r : ranges)
    for (long i = 0; i < n; i += 4) {
      double x[4];
      for (double& v : x) v = s.next(r.lo, r.hi);
      c.check(x);
    }
  // Any bit pattern at all: tiny, huge, infinite and NaN arguments.
  for (long i = 0; i < n / 4; i += 4) {
    double x[4];
    for (double& v : x) v = __builtin_bit_cast(double, s.bits());
    c.check(x);
  }
  c.expect_none_failed();
  std::printf("checked %ld arguments against MPFR\n", c.checked);
  RecordProperty("arguments_checked", std::to_string(c.checked));
}

TEST(ExpCorrect, EndsOfTheRangeAndSpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double last_finite = 0x1.62e42fefa39efp+9;
  EXPECT_TRUE(std::isfinite(exp_correct(last_finite)));
  EXPECT_EQ(exp_correct(std::nextafter(last_finite, inf)), inf);
  EXPECT_EQ(exp_correct(-745.13), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(exp_correct(-746.0), 0.0);
  EXPECT_EQ(bits_of(exp_correct(0.0)), bits_of(1.0));
  EXPECT_EQ(exp_correct(-inf), 0.0);
  EXPECT_EQ(exp_correct(inf), inf);
  EXPECT_TRUE(std::isnan(exp_correct(std::nan(""))));

  checker c;
  const double edges[] = {
      0.0,    -0.0,   inf,     -inf,      std::nan(""),       last_finite,
      709.0,  -707.5, -708.0,  -708.4,    -708.3964185322641, -709.0,
      -720.5, -740.0, -744.44, -745.13,   -745.1332191019411, -745.1332191019412,
      -745.2, -1e300, 1e300,   0x1p-1074, -0x1p-1074,         1e-300};
  for (double x : edges) {
    c.check_one(x);
    c.check_one(std::nextafter(x, inf));
    c.check_one(std::nextafter(x, -inf));
  }
  // Every neighbour of the limits of the fast path and of the subnormal edge.
  for (double x : {exp_detail::fast_lo, exp_detail::fast_hi, exp_detail::quick_lo,
                   -708.3964185322641, last_finite}) {
    double up = x, down = x;
    for (int i = 0; i < 1000; ++i) {
      c.check_one(up = std::nextafter(up, inf));
      c.check_one(down = std::nextafter(down, -inf));
    }
  }
  c.expect_none_failed();
}

// Hard cases: near 0, e^x = 1 + x + x^2/2 + ..., so an x on a midpoint of
// the doubles around 1 puts e^x just past that midpoint; elsewhere a scan of
// many arguments keeps those the fast rounding test leaves undecided, which
// are exactly the ones with e^x within 2^-19 ulp or so of a midpoint.
TEST(ExpCorrect, HardCasesNearMidpoints) {
  checker c;
  oracle truth;
  std::vector<double> hard;
  for (int i = 0; i < 2000; ++i) {
    hard.push_back((2 * i + 1) * 0x1p-53);   // midpoints above 1
    hard.push_back(-(2 * i + 1) * 0x1p-54);  // midpoints below 1
    hard.push_back(std::nextafter((2 * i + 1) * 0x1p-53, 0.0));
    hard.push_back(std::nextafter(-(2 * i + 1) * 0x1p-54, 0.0));
  }
  const long scan = 50 * arguments_per_range();
  sweep s;
  long undecided = 0;
  for (long i = 0; i < scan; ++i) {
    const double x = i % 2 ? s.next(-60.0, 60.0) : s.next(-708.0, 709.0);
    double hi, lo;
    std::int64_t k;
    exp_detail::core(x, hi, lo, k);
    if (hi + (lo - exp_detail::err) != hi + (lo + exp_detail::err)) {
      hard.push_back(x);
      ++undecided;
    }
  }
  double closest = 1.0;
  for (double x : hard) {
    c.check_one(x);
    if (x > -700) closest = std::fmin(closest, truth.to_midpoint(x));
  }
  c.expect_none_failed();
  EXPECT_GT(undecided, 0);
  std::printf(
      "scanned %ld arguments: %ld undecided by the fast test (1 in %.0f); %zu hard cases "
      "checked, the closest %.3g ulp from a midpoint\n",
      scan, undecided, undecided ? static_cast<double>(scan) / undecided : 0.0, hard.size(),
      closest);
  RecordProperty("undecided", std::to_string(undecided));
}

// The activation at the steepness of a new network.
TEST(ExpCorrect, ActivationValues) {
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
