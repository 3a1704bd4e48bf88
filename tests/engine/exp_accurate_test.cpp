// The exponential's accurate phase called on its own (not only where the
// fast path gives up), against MPFR rounding once to 53 bits with
// subnormals: random arguments over every range, the boundaries of the
// range, and hard cases (e^x close to a midpoint between two doubles). Every
// argument must be decided: the undecided branch is one the error bound
// rules out.
//
// ZELK_EXP_ACCURATE_ARGUMENTS=n checks n random arguments instead of 100,000
// (bench/exp_check runs ten million and more on every core).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/exp_scalar.h"
#include "exp_oracle.h"

namespace zelk {
namespace {

std::uint64_t bits_of(double x) { return __builtin_bit_cast(std::uint64_t, x); }

// Arguments and what went wrong with them: the accurate phase, the whole
// exponential and the fast path (where it decides) each against MPFR.
struct accurate_checker {
  std::vector<double> wrong, undecided;
  long checked = 0;
  void check(double x) {
    const double want = exp_by_mpfr(x);
    auto same = [&](double got) {
      return std::isnan(want) ? std::isnan(got) : bits_of(got) == bits_of(want);
    };
    int open = -1;
    const double accurate = zelk_exp_accurate(x, &open);
    double fast = want;
    const bool fast_decides = zelk_exp_fast(x, &fast) != 0;
    if (!same(accurate) || !same(zelk_exp(x)) || (fast_decides && !same(fast))) wrong.push_back(x);
    if (open != 0) undecided.push_back(x);
    ++checked;
  }
  void expect_all_right() {
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << checked
                               << " arguments wrong, the first "
                               << (wrong.empty() ? 0.0 : wrong[0]);
    EXPECT_TRUE(undecided.empty()) << undecided.size() << " arguments undecided, the first "
                                   << (undecided.empty() ? 0.0 : undecided[0]);
  }
};

TEST(ExpAccurate, Ln2WordsAreLn2To320Bits) {
  mpfr_t ln2;
  mpz_t words;
  mpfr_init2(ln2, 400);
  mpz_init(words);
  mpfr_const_log2(ln2, MPFR_RNDN);  // within 2^-401: far below the last word's bit
  mpfr_mul_2ui(ln2, ln2, 320, MPFR_RNDN);
  mpfr_get_z(words, ln2, MPFR_RNDD);
  for (int i = 0; i < 5; ++i) {
    std::uint64_t word = 0;
    for (int b = 63; b >= 0; --b) word = word << 1 | mpz_tstbit(words, 64 * i + b);
    EXPECT_EQ(zelk_exp_ln2_words[i], word) << "word " << i;
  }
  EXPECT_EQ(mpz_sizeinbase(words, 2), 320u);  // ln2 < 1: no sixth word
  mpz_clear(words);
  mpfr_clear(ln2);
}

// The bound the rounding relies on, measured: Y against e^x / 2^k from MPFR
// at 600 bits, in units of 2^-252. The analysis beside the code gives
// 0 <= e^x 2^-k - Y < 32,784 units (but for a trace of the reduction's ln2);
// the rounding allows 2^16.
TEST(ExpAccurate, ErrorStaysWithinItsBound) {
  mpfr_t e;
  mpz_t y;
  mpfr_init2(e, 600);
  mpz_init(y);
  exp_arguments arguments(0x51ED2701F3A5B1C3u);
  double lowest = 0, highest = 0;
  long measured = 0;
  for (long i = 0; i < 40'000; ++i) {
    const double x = arguments.next();
    if (!(x >= ZELK_EXP_UNDERFLOW_LIMIT && x <= ZELK_EXP_OVERFLOW_LIMIT)) continue;
    std::uint64_t words[4];
    const int k = zelk_exp_accurate_value(x, words);
    mpz_import(y, 4, -1, sizeof words[0], 0, 0, words);  // least significant word first
    mpfr_set_d(e, x, MPFR_RNDN);
    mpfr_exp(e, e, MPFR_RNDN);
    mpfr_mul_2si(e, e, 252 - k, MPFR_RNDN);
    mpfr_sub_z(e, e, y, MPFR_RNDN);
    const double units = mpfr_get_d(e, MPFR_RNDN);
    lowest = std::fmin(lowest, units);
    highest = std::fmax(highest, units);
    ++measured;
  }
  mpz_clear(y);
  mpfr_clear(e);
  EXPECT_GT(measured, 30'000);
  EXPECT_GT(lowest, -1.0);
  EXPECT_LT(highest, 32'784.0);
  std::printf("e^x 2^-k - Y on %ld arguments: from %.3g to %.3g units of 2^-252\n", measured,
              lowest, highest);
}

TEST(ExpAccurate, RandomArgumentsOverTheWholeRange) {
  long n = 100'000;
  if (const char* given = std::getenv("ZELK_EXP_ACCURATE_ARGUMENTS")) n = std::atol(given);
  exp_arguments arguments(0x2545F4914F6CDD1Du);
  accurate_checker c;
  for (long i = 0; i < n; ++i) c.check(arguments.next());
  c.expect_all_right();
  RecordProperty("arguments_checked", std::to_string(c.checked));
}

TEST(ExpAccurate, BoundariesOfTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double last_finite = ZELK_EXP_OVERFLOW_LIMIT;
  // e^x = 2^-1022 at -708.3964185322641; e^x = 2^-1075 (half the smallest
  // subnormal, which rounds to 0) at -745.1332191019411...
  const double smallest_normal_at = -708.3964185322641;
  const double zero_below = -745.1332191019412;
  struct Case {
    double x, want;
  };
  const Case exact[] = {
      {0.0, 1.0},
      {-0.0, 1.0},
      {inf, inf},
      {-inf, 0.0},
      {1e300, inf},
      {-1e300, 0.0},
      {std::nextafter(last_finite, inf), inf},
      {last_finite, 0x1.fffffffffff2ap+1023},
      {-745.1332191019411, tiny},  // just above 2^-1075: rounds up to the smallest subnormal
      {zero_below, 0.0},
      {-746.0, 0.0},
      {tiny, 1.0},
      {-tiny, 1.0},
      // |x| < 2^-53 and next to it: e^x = 1 + x + x^2 / 2 + ... on either
      // side of the midpoints 1 + 2^-53 and 1 - 2^-54.
      {0x1p-53, 1.0 + 0x1p-52},                 // 2^-55 ulp past the midpoint
      {0x1.fffffffffffffp-54, 1.0},             // 2^-55 ulp short of it
      {-0x1p-54, 1.0},                          // 2^-56 ulp above the midpoint below 1
      {-0x1.0000000000001p-54, 1.0 - 0x1p-53},  // 2^-53 ulp below it
      {-0x1.fffffffffffffp-54, 1.0 - 0x1p-53},
  };
  for (const Case& k : exact) {
    int open = -1;
    const double got = zelk_exp_accurate(k.x, &open);
    EXPECT_EQ(bits_of(got), bits_of(k.want)) << k.x;
    EXPECT_EQ(bits_of(zelk_exp(k.x)), bits_of(k.want)) << k.x;
    EXPECT_EQ(open, 0) << k.x;
  }
  int open = -1;
  EXPECT_TRUE(std::isnan(zelk_exp_accurate(std::nan(""), &open)));
  EXPECT_EQ(open, 0);

  // The neighbours of every limit, against MPFR.
  accurate_checker c;
  for (double x : {0.0, last_finite, 709.0, 708.0, smallest_normal_at, -707.5, -669.0,
                   -745.1332191019411, zero_below, -745.2, 0x1p-53, -0x1p-54, 0x1p-1022, tiny,
                   -tiny, std::log(2.0), -std::log(2.0), 0x1p-30, -0x1p-30}) {
    double up = x, down = x;
    c.check(x);
    for (int i = 0; i < 300; ++i) {
      c.check(up = std::nextafter(up, inf));
      c.check(down = std::nextafter(down, -inf));
    }
  }
  // Every multiple of ln2 / 2 in the range: the reduction's k moves there.
  for (int k = -2150; k <= 2048; ++k) c.check(k * 0.34657359027997264);
  c.expect_all_right();
}

// Hard cases: the arguments whose e^x the exp check (bench/exp_check, 10^8
// arguments) found closest to a midpoint between two doubles; the midpoints
// next to 1 (near 0, e^x = 1 + x + x^2 / 2 + ..., so an x on a midpoint puts
// e^x just past it); and the double nearest ln(m) for midpoints m a little
// above and below 1: with |x| near 2^-s, e^x lies within about 2^-s ulp of
// m, and the fast path leaves them all to the accurate phase.
TEST(ExpAccurate, HardCases) {
  accurate_checker c;
  const double found_by_the_exp_check[] = {
      -0x1.5003b5dab2cf2p+9, -0x1.0e8d3e4879ae8p+8, -0x1.5d129c6feb988p+6, 0x1.240a8d7733e2cp+9,
      0x1.75ad52f6f76e4p-1,  -0x1.4707858c5ecbcp+7, 0x1.626a266324f02p+9,  -0x1.f532145de591bp+8,
      0x1.58418fbe2bc4p-1,   -0x1.5255d34284362p+4, 0x1.62bfe3f1a6828p+9,  -0x1.714a3c11966dcp-1};
  for (double x : found_by_the_exp_check) c.check(x);
  for (int i = 0; i < 500; ++i)
    for (double x : {(2 * i + 1) * 0x1p-53, -(2 * i + 1) * 0x1p-54}) {
      c.check(x);
      c.check(std::nextafter(x, 0.0));
      c.check(std::nextafter(x, 2 * x));
    }
  mpfr_t m;
  mpfr_init2(m, 256);
  long left_to_the_accurate_phase = 0, tried = 0;
  for (int s = 20; s <= 52; ++s)
    for (int i = 0; i < 64; ++i)
      for (int side : {1, -1}) {
        // m = 1 + odd 2^-53 above 1, 1 - odd 2^-54 below, odd near 2^(53 - s).
        const double odd = 2 * std::floor(std::ldexp(1.0 + i / 64.0, 52 - s)) + 1;
        mpfr_set_d(m, side * odd * (side > 0 ? 0x1p-53 : 0x1p-54), MPFR_RNDN);
        mpfr_add_ui(m, m, 1, MPFR_RNDN);  // exact at 256 bits
        mpfr_log(m, m, MPFR_RNDN);
        const double x = mpfr_get_d(m, MPFR_RNDN);
        double y;
        left_to_the_accurate_phase += zelk_exp_fast(x, &y) == 0;
        ++tried;
        c.check(x);
      }
  mpfr_clear(m);
  EXPECT_EQ(left_to_the_accurate_phase, tried);
  c.expect_all_right();
}

}  // namespace
}  // namespace zelk
