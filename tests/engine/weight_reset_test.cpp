// Weight reset and its 15-bit generator.
#include <gtest/gtest.h>

#include "engine/backprop.h"

namespace zelk {
namespace {

// Checks the random generator first, then the weight made from one draw, then the reset that fills
// the network from such draws. The generator's state is shared by the engine and the tests, so a
// test seeds it, lets assign_weights draw, seeds it again alike and replays rand_weight in the
// expected order.
class WeightReset : public ::testing::Test {
 protected:
  void SetUp() override { reset_backprop_state(); }
};

TEST_F(WeightReset, GeneratorGivesThePortableSequence) {
  seed_generator(1);
  // From seed 1 the state becomes 1103515245 + 12345 = 1103527590, and shifted right by 16 that
  // gives 16838.
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int value : expected) EXPECT_EQ(next_random(), value);
  // The state wraps as an unsigned 32-bit number whatever the seed's width.
  seed_generator(0x1'0000'0001ul);
  EXPECT_EQ(next_random(), 16838);
  seed_generator(0xFFFFFFFFul);
  // The shift alone gives 48697 here; the mask drops its top bit and leaves 15929.
  EXPECT_EQ(next_random(), static_cast<int>(((0xFFFFFFFFu * 1103515245u + 12345u) >> 16) & 0x7FFF));
}

// The first value drawn after a seed that gives r; found by search.
unsigned long seed_giving(int r) {
  // The search leaves the generator one draw past the seed it returns, so a caller must seed again
  // before drawing.
  for (unsigned long seed = 0; seed < (1ul << 24); ++seed) {
    seed_generator(seed);
    if (next_random() == r) return seed;
  }
  ADD_FAILURE() << "no seed gives " << r;
  return 0;
}

TEST_F(WeightReset, RandomWeightDividesBy32767) {
  struct Case {
    int r;
    double weight;
  };
  // Dividing by 32767 lets the largest draw reach exactly 1.0 and so the weight 0.25. 16383 is
  // just under half and gives a tiny negative weight.
  const Case cases[] = {{0, -0.25}, {32767, 0.25}, {16383, (16383 / 32767.0 - 0.5) / 2.0}};
  for (const Case& c : cases) {
    seed_generator(seed_giving(c.r));
    EXPECT_EQ(rand_weight(), c.weight) << c.r;
  }
  EXPECT_NEAR((16383 / 32767.0 - 0.5) / 2.0, -0.0000076296, 1e-10);
}

TEST_F(WeightReset, ResetsInsideTheSizesInDrawingOrder) {
  network = {4, 1, 2};  // 5 inputs, 3 hidden, 2 outputs
  for (auto& n : input_neuron) {
    // 7.0 lies outside the range of drawn weights, so a slot the reset touched, or missed, stands
    // out.
    for (double& w : n.weight) w = 7.0;
    n.out = 0.9;
    n.old_wd = 1.0;
  }
  for (auto& h : inner_neuron) {
    for (double& w : h.weight) w = 7.0;
    h.out = 0.4;
    h.delta = 0.2;
    h.old_wd = 1.0;
  }
  assign_weights(1234);

  // The replay fixes the order: 15 input weights, neuron by neuron, then 6 hidden ones.
  seed_generator(1234);
  for (int n = 0; n < 5; ++n)
    for (int h = 0; h < 3; ++h) EXPECT_EQ(input_neuron[n].weight[h], rand_weight());
  for (int h = 0; h < 3; ++h)
    for (int o = 0; o < 2; ++o) EXPECT_EQ(inner_neuron[h].weight[o], rand_weight());

  for (int n = 0; n < max_inputs; ++n) {
    const bool inside = n < 5;
    EXPECT_EQ(input_neuron[n].old_wd, inside ? 0.0 : 1.0) << n;
    EXPECT_EQ(input_neuron[n].out, 0.9);
    for (int h = 0; h < max_hidden; ++h) {
      const double w = input_neuron[n].weight[h];
      if (inside && h < 3) {
        EXPECT_GE(w, -0.25);
        EXPECT_LE(w, 0.25);
      } else {
        EXPECT_EQ(w, 7.0) << n << "," << h;
      }
    }
  }
  for (int h = 0; h < max_hidden; ++h) {
    EXPECT_EQ(inner_neuron[h].old_wd, h < 3 ? 0.0 : 1.0) << h;
    EXPECT_EQ(inner_neuron[h].out, 0.4);
    EXPECT_EQ(inner_neuron[h].delta, 0.2);
    // Hidden neurons in use keep their slots from 2 up; the others keep all of them.
    for (int o = (h < 3 ? 2 : 0); o < max_outputs; ++o) EXPECT_EQ(inner_neuron[h].weight[o], 7.0);
  }
}

TEST_F(WeightReset, FifteenOutputsDrawTheUpperWeights) {
  network = {0, 14, 0};
  for (double& w : inner_neuron[0].weight) w = 7.0;
  assign_weights(99);
  seed_generator(99);
  rand_weight();  // the one input weight
  for (int o = 0; o < 15; ++o) EXPECT_EQ(inner_neuron[0].weight[o], rand_weight()) << o;
  for (int o = 15; o < max_outputs; ++o) EXPECT_EQ(inner_neuron[0].weight[o], 7.0) << o;
}

// The same seed gives the same weights at every reset.
TEST_F(WeightReset, OneSeedOneSetOfWeights) {
  network = {2, 1, 1};
  assign_weights(4711);
  const double first = input_neuron[0].weight[0];
  input_neuron[0].weight[0] = 3.0;
  assign_weights(4711);
  EXPECT_EQ(input_neuron[0].weight[0], first);
  seed_generator(4711);
  EXPECT_EQ(first, rand_weight());
}

}  // namespace
}  // namespace zelk
