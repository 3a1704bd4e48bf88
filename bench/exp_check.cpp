// The exponential against MPFR on many random arguments, on every core:
//   exp_check [whole [accurate [threads]]]
// checks `whole` arguments (default 10^8) through the whole exponential,
// counting those that reach the accurate phase and any it leaves undecided,
// and `accurate` arguments (default 10^7) through the accurate phase alone;
// each result against MPFR rounding once to 53 bits with subnormals. It
// prints the figures and the arguments that came closest to a midpoint
// between two doubles (hard cases for the tests), and exits 1 on any
// difference or undecided argument.
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/exp_scalar.h"
#include "exp_oracle.h"

namespace {

using zelk::exp_arguments;
using zelk::exp_by_mpfr;

std::uint64_t bits_of(double x) { return __builtin_bit_cast(std::uint64_t, x); }

bool same(double got, double want) {
  return std::isnan(want) ? std::isnan(got) : bits_of(got) == bits_of(want);
}

// How far e^x lies from the nearest midpoint between two doubles, in units
// in the last place of the result, from MPFR at 256 bits.
double to_midpoint(double x) {
  mpfr_t value, mid;
  mpfr_inits2(256, value, mid, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(value, x, MPFR_RNDN);
  mpfr_exp(value, value, MPFR_RNDN);
  const double y = exp_by_mpfr(x);
  double gap = 1.0;
  if (std::isfinite(y) && y > 0) {
    mpfr_set_d(mid, y, MPFR_RNDN);
    mpfr_sub(mid, value, mid, MPFR_RNDN);  // e^x - y, exact at 256 bits
    const bool above = mpfr_sgn(mid) > 0;
    const double ulp = above ? std::nextafter(y, INFINITY) - y : y - std::nextafter(y, 0.0);
    mpfr_set_d(value, ulp / 2, MPFR_RNDN);
    if (above)
      mpfr_sub(mid, mid, value, MPFR_RNDN);
    else
      mpfr_add(mid, mid, value, MPFR_RNDN);
    mpfr_div_d(mid, mid, ulp, MPFR_RNDN);
    gap = std::fabs(mpfr_get_d(mid, MPFR_RNDN));
  }
  mpfr_clears(value, mid, static_cast<mpfr_ptr>(nullptr));
  return gap;
}

struct figures {
  long whole = 0, reached = 0, whole_wrong = 0, whole_undecided = 0;
  long accurate = 0, accurate_wrong = 0, accurate_undecided = 0;
  std::vector<std::pair<double, double>> closest;  // {gap, x}
  std::vector<double> wrong;

  void keep_closest(double x, double gap) {
    closest.push_back({gap, x});
    std::sort(closest.begin(), closest.end());
    if (closest.size() > 12) closest.pop_back();
  }
  void add(const figures& f) {
    whole += f.whole, reached += f.reached, whole_wrong += f.whole_wrong;
    whole_undecided += f.whole_undecided, accurate += f.accurate;
    accurate_wrong += f.accurate_wrong, accurate_undecided += f.accurate_undecided;
    for (auto [gap, x] : f.closest) keep_closest(x, gap);
    wrong.insert(wrong.end(), f.wrong.begin(), f.wrong.end());
  }
};

void run(std::uint64_t seed, long whole, long accurate, figures& f) {
  exp_arguments arguments(seed);
  for (long i = 0; i < whole; ++i) {
    const double x = arguments.next();
    const double want = exp_by_mpfr(x);
    const double got = zelk_exp(x);
    double fast;
    ++f.whole;
    if (!zelk_exp_fast(x, &fast)) {
      ++f.reached;
      int open = 0;
      zelk_exp_accurate(x, &open);
      f.whole_undecided += open;
      f.keep_closest(x, to_midpoint(x));
    }
    if (!same(got, want)) {
      ++f.whole_wrong;
      if (f.wrong.size() < 10) f.wrong.push_back(x);
    }
  }
  for (long i = 0; i < accurate; ++i) {
    const double x = arguments.next();
    int open = 0;
    const double got = zelk_exp_accurate(x, &open);
    ++f.accurate;
    f.accurate_undecided += open;
    if (!same(got, exp_by_mpfr(x))) {
      ++f.accurate_wrong;
      if (f.wrong.size() < 10) f.wrong.push_back(x);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long whole = argc > 1 ? std::atol(argv[1]) : 100'000'000;
  const long accurate = argc > 2 ? std::atol(argv[2]) : 10'000'000;
  const int threads = argc > 3
                          ? std::atoi(argv[3])
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (!mpfr_buildopt_tls_p() && threads > 1) {
    std::fprintf(stderr, "exp_check: this MPFR is not thread-safe; run with 1 thread\n");
    return 2;
  }
  std::vector<figures> parts(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    const long w = whole / threads + (t < whole % threads);
    const long a = accurate / threads + (t < accurate % threads);
    workers.emplace_back(run, 0x9E3779B97F4A7C15u * (t + 1), w, a, std::ref(parts[t]));
  }
  figures all;
  for (int t = 0; t < threads; ++t) {
    workers[t].join();
    all.add(parts[t]);
  }
  std::printf(
      "whole exp: %ld arguments, %ld reached the accurate phase (1 in %.0f), "
      "%ld differences from MPFR, %ld undecided\n",
      all.whole, all.reached, all.reached ? double(all.whole) / all.reached : 0.0, all.whole_wrong,
      all.whole_undecided);
  std::printf("accurate phase alone: %ld arguments, %ld differences from MPFR, %ld undecided\n",
              all.accurate, all.accurate_wrong, all.accurate_undecided);
  std::printf("closest to a midpoint of those that reached the accurate phase (ulp, x):\n");
  for (auto [gap, x] : all.closest) std::printf("  %.3g  %a\n", gap, x);
  for (double x : all.wrong) std::printf("wrong: %a\n", x);
  const bool good =
      all.whole_wrong + all.whole_undecided + all.accurate_wrong + all.accurate_undecided == 0;
  return good ? 0 : 1;
}
