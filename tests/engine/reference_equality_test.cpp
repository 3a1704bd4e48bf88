// The engine's fast learning steps run neurons side by side; trained from the
// same start they must give exactly the bits of the reference, the
// definition of the arithmetic (engine/reference.h), in every instruction-set
// build. And an independent implementation of that arithmetic - the
// reference's loops with an exponential from MPFR - trains a loaded network
// to the same saved file.
//
// The sanitizer build trains the file comparison for fewer epochs;
// ZELK_LONG_EPOCHS=n trains it for n (a long run by hand).
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/backprop.h"
#include "engine/network_image.h"
#include "training_fixture.h"

namespace {
int allocations = 0;
}  // namespace

// The counting operator new below hands out malloc memory that the matching
// delete frees; GCC, seeing both in one file, takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zelk {
namespace {

struct Case {
  int inputs, hidden, outputs, pairs, epochs;
  double rate, momentum;
};

// Sizes that leave every kind of remainder in the lane groups, 11-20
// outputs, the smallest networks' one-by-one paths and their edges, the
// small networks' whole step (up to 16 inputs, 4 hidden, 4 outputs) and
// just past it, and the largest network.
const Case cases[] = {
    {2, 2, 2, 1, 1000, 0.3, 0.0},    {7, 3, 4, 5, 1000, 0.3, 0.5},  {9, 5, 11, 3, 1000, 0.7, 0.9},
    {13, 10, 15, 6, 1000, 0.2, 0.5}, {21, 7, 20, 8, 300, 0.5, 0.3}, {1, 1, 1, 2, 1000, 0.9, 0.9},
    {5, 2, 3, 4, 1000, 0.4, 0.6},    {2, 3, 5, 3, 1000, 0.6, 0.4},  {3, 2, 2, 2, 1000, 0.3, 0.5},
    {4, 1, 2, 3, 1000, 0.5, 0.7},    {4, 2, 1, 2, 1000, 0.8, 0.2},  {1, 2, 1, 1, 1000, 0.3, 0.0},
    {16, 4, 4, 5, 1000, 0.3, 0.5},   {9, 3, 2, 4, 1000, 0.3, 0.5},  {17, 4, 4, 3, 1000, 0.4, 0.5},
    {10, 4, 1, 3, 1000, 0.6, 0.0},   {3, 1, 3, 2, 1000, 0.5, 0.5},  {150, 10, 20, 100, 5, 0.3, 0.5},
};

// Every build of the engine the processor has: AVX2 with AVX-512F for the
// input layer's changes, AVX2 alone, the baseline.
class ReferenceEquality : public ::testing::TestWithParam<instruction_set> {
 protected:
  void SetUp() override {
    if (!instruction_set_available(GetParam()))
      GTEST_SKIP() << "this processor lacks the instruction set";
  }
  void set_up(int inputs, int hidden, int outputs, int pairs, long seed, double rate, double mom) {
    fixture::set_up_network(inputs, hidden, outputs, pairs, seed, rate, mom);
    use_instruction_set(GetParam());
  }

  // From the network as it stands, c.epochs of training by the reference
  // and by the engine's whole step - one step at a time, in runs of three
  // and in runs of a whole epoch - (and, with passes_too, by its three passes
  // one by one) give the same bits.
  void expect_plain_bits(const Case& c, bool passes_too) {
    static fixture::snapshot start, by_plain, by_engine;
    start.take();
    fixture::train_plain(c.epochs);
    by_plain.take();
    start.restore();
    fixture::train_engine(c.epochs);
    by_engine.take();
    EXPECT_TRUE(by_engine.same_bits(by_plain))
        << c.inputs << "-" << c.hidden << "-" << c.outputs << " with " << c.pairs << " pairs";
    for (const int run : {3, max_pairs}) {
      start.restore();
      fixture::train_engine_runs(c.epochs, run);
      by_engine.take();
      EXPECT_TRUE(by_engine.same_bits(by_plain))
          << c.inputs << "-" << c.hidden << "-" << c.outputs << " with " << c.pairs
          << " pairs, runs of " << run;
    }
    if (!passes_too) return;
    start.restore();
    fixture::train_engine_passes(c.epochs);
    by_engine.take();
    EXPECT_TRUE(by_engine.same_bits(by_plain)) << c.inputs << "-" << c.hidden << "-" << c.outputs
                                               << " with " << c.pairs << " pairs, passes";
  }
};

INSTANTIATE_TEST_SUITE_P(Builds, ReferenceEquality,
                         ::testing::Values(instruction_set::avx512, instruction_set::avx2,
                                           instruction_set::baseline),
                         [](const auto& info) {
                           switch (info.param) {
                             case instruction_set::avx512:
                               return "avx512";
                             case instruction_set::avx2:
                               return "avx2";
                             default:
                               return "baseline";
                           }
                         });

TEST_P(ReferenceEquality, TrainingGivesTheReferenceBits) {
  for (const Case& c : cases) {
    set_up(c.inputs, c.hidden, c.outputs, c.pairs, 1000 + c.inputs, c.rate, c.momentum);
    expect_plain_bits(c, true);
  }
}

TEST_P(ReferenceEquality, RecognitionGivesTheReferenceBits) {
  static fixture::snapshot by_plain, by_engine;
  set_up(150, 10, 20, 3, 7, 0.3, 0.5);
  fixture::train_engine(20);
  for (int i = 0; i < max_inputs; ++i) run_input[i] = "01a 9"[i % 5];
  fixture::definition::pass_one(-1);
  by_plain.take();
  pass_one(-1);
  by_engine.take();
  EXPECT_TRUE(by_engine.same_bits(by_plain));
}

TEST_P(ReferenceEquality, LearningStepsAllocateNothing) {
  set_up(150, 10, 20, 100, 3, 0.3, 0.5);
  const int before = allocations;
  fixture::train_engine(2);
  fixture::train_engine_passes(2);
  pass_one(-1);
  EXPECT_EQ(allocations, before);
}

// Weight slots past the layer sizes are kept in the records (and in files)
// but take no part: whatever they hold, training gives the plain bits and
// leaves them as they were.
TEST_P(ReferenceEquality, WeightSlotsNotInUseTakeNoPart) {
  const double odd_values[] = {std::nan(""), 1e300, -0.0, -1e300};
  const Case sizes[] = {
      {3, 1, 3, 2, 200, 0.5, 0.5}, {6, 3, 1, 3, 200, 0.4, 0.5}, {20, 5, 7, 4, 100, 0.3, 0.5}};
  for (const Case& c : sizes) {
    set_up(c.inputs, c.hidden, c.outputs, c.pairs, 77, c.rate, c.momentum);
    int n = 0;
    for (auto& in : input_neuron)
      for (int h = c.hidden; h < max_hidden; ++h) in.weight[h] = odd_values[n++ % 4];
    for (auto& mid : inner_neuron)
      for (int o = c.outputs; o < max_outputs; ++o) mid.weight[o] = odd_values[n++ % 4];
    expect_plain_bits(c, false);
  }
}

// e^x from MPFR at 256 bits, rounded once to double: nothing of the engine's
// exponential.
double independent_exp(double x) {
  static mpfr_t arg, value;
  static bool ready = false;
  if (!ready) {
    mpfr_inits2(256, arg, value, static_cast<mpfr_ptr>(nullptr));
    ready = true;
  }
  mpfr_set_d(arg, x, MPFR_RNDN);
  mpfr_exp(value, arg, MPFR_RNDN);
  return mpfr_get_d(value, MPFR_RNDN);
}

long file_epochs() {
  if (const char* n = std::getenv("ZELK_LONG_EPOCHS")) return std::atol(n);
#if defined(__SANITIZE_ADDRESS__)
  return 20;
#else
  return 300;
#endif
}

// Trains as TRAINME does: epochs until every pair is learned or the limit.
// Learned: the epoch's flags count every pair, and the network kept after
// the epoch has every pair within the allowable error too.
template <class Train>
long train_until_learned(long limit, Train&& train_epoch) {
  long epochs = 0;
  while (epochs < limit) {
    train_epoch();
    ++epochs;
    if (!see_if_learned()) continue;
    const pair_check_rec kept = check_stored_pairs();
    if (kept.within == kept.pairs) break;
  }
  return epochs;
}

// Both trainings start from the same loaded file image and end in a saved
// one. Each pair's target marks one of the twenty outputs (pair p % 20), a
// task the network learns: without momentum in some 2,900 epochs, with 0.5
// not within 20,000.
TEST_P(ReferenceEquality, IndependentArithmeticSavesTheSameFile) {
  struct Start {
    long seed;
    double rate, momentum;
  };
  const long limit = file_epochs();
  static unsigned char loaded[netfile_max_size], by_engine[netfile_max_size],
      by_independent[netfile_max_size];
  for (const Start& start : {Start{11, 0.3, 0.0}, Start{11, 0.3, 0.5}}) {
    set_up(150, 10, 20, 100, start.seed, start.rate, start.momentum);
    for (int p = 0; p < 100; ++p)
      for (int o = 0; o < 20; ++o) target[p][o] = o == p % 20 ? 0.9 : 0.1;
    std::size_t size = 0, again = 0;
    ASSERT_TRUE(encode_network(loaded, size).ok());

    ASSERT_TRUE(decode_network(loaded, size).ok());
    const long engine_epochs =
        train_until_learned(limit, [] { fixture::train_engine_runs(1, max_pairs); });
    const int engine_learned = see_if_learned();
    const double engine_worst = training_figures.worst_error;
    ASSERT_TRUE(encode_network(by_engine, again).ok());
    ASSERT_EQ(again, size);

    ASSERT_TRUE(decode_network(loaded, size).ok());
    const long independent_epochs =
        train_until_learned(limit, [] { fixture::train_plain<reference<independent_exp>>(1); });
    ASSERT_TRUE(encode_network(by_independent, again).ok());
    ASSERT_EQ(again, size);

    EXPECT_EQ(std::memcmp(by_engine, by_independent, size), 0)
        << "momentum " << start.momentum << ", " << engine_epochs << " epochs";
    EXPECT_EQ(independent_epochs, engine_epochs);
    EXPECT_EQ(see_if_learned(), engine_learned);
    EXPECT_EQ(training_figures.worst_error, engine_worst);
    std::printf(
        "momentum %.1f: %ld epochs (%s), the same %zu bytes saved; worst error of the "
        "last epoch %.6f\n",
        start.momentum, engine_epochs, engine_learned ? "learned" : "not learned", size,
        engine_worst);
  }
}

}  // namespace
}  // namespace zelk
