// The engine's loops run neurons side by side; trained from the same start it
// must give exactly the bits of the plain reference (bench/reference_engine.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "../../bench/training_fixture.h"
#include "engine/backprop.h"
#include "script/cmdlang.h"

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
// outputs, the smallest networks' one-by-one paths and their edges, and the
// largest network.
const Case cases[] = {
    {2, 2, 2, 1, 1000, 0.3, 0.0},    {7, 3, 4, 5, 1000, 0.3, 0.5},  {9, 5, 11, 3, 1000, 0.7, 0.9},
    {13, 10, 15, 6, 1000, 0.2, 0.5}, {21, 7, 20, 8, 300, 0.5, 0.3}, {1, 1, 1, 2, 1000, 0.9, 0.9},
    {5, 2, 3, 4, 1000, 0.4, 0.6},    {2, 3, 5, 3, 1000, 0.6, 0.4},  {3, 2, 2, 2, 1000, 0.3, 0.5},
    {150, 10, 20, 100, 5, 0.3, 0.5},
};

// Both builds of the engine: AVX2 (where the processor has it) and baseline.
class ReferenceEquality : public ::testing::TestWithParam<bool> {
 protected:
  void set_up(int inputs, int hidden, int outputs, int pairs, long seed, double rate, double mom) {
    fixture::set_up_network(inputs, hidden, outputs, pairs, seed, rate, mom);
    use_wide_vectors(GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(Builds, ReferenceEquality, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "wide" : "baseline"; });

TEST_P(ReferenceEquality, TrainingGivesTheReferenceBits) {
  static fixture::snapshot start, by_reference, by_engine;
  for (const Case& c : cases) {
    set_up(c.inputs, c.hidden, c.outputs, c.pairs, 1000 + c.inputs, c.rate, c.momentum);
    start.take();
    fixture::train_reference(c.epochs);
    by_reference.take();
    start.restore();
    fixture::train_engine(c.epochs);
    by_engine.take();
    EXPECT_TRUE(by_engine.same_bits(by_reference))
        << c.inputs << "-" << c.hidden << "-" << c.outputs << " with " << c.pairs << " pairs";
  }
}

TEST_P(ReferenceEquality, RecognitionGivesTheReferenceBits) {
  static fixture::snapshot by_reference, by_engine;
  set_up(150, 10, 20, 3, 7, 0.3, 0.5);
  fixture::train_engine(20);
  for (int i = 0; i < max_inputs; ++i) run_input[i] = "01a 9"[i % 5];
  reference::pass_one(-1);
  by_reference.take();
  pass_one(-1);
  by_engine.take();
  EXPECT_TRUE(by_engine.same_bits(by_reference));
}

TEST_P(ReferenceEquality, LearningStepsAllocateNothing) {
  set_up(150, 10, 20, 100, 3, 0.3, 0.5);
  const int before = allocations;
  fixture::train_engine(2);
  pass_one(-1);
  EXPECT_EQ(allocations, before);
}

}  // namespace
}  // namespace zelk
