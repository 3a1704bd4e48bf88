// Learning step: hidden deltas in single precision, weight changes with the
// momentum chained through one old_wd per neuron, and the learned test.
#include <gtest/gtest.h>

#include "engine/backprop.h"

namespace zelk {
namespace {

// Every test starts from a reset engine, sets the state a step would read (outputs, deltas and
// weights, or learned flags) by hand, and runs that step alone, with no forward pass before it.
// Expected values are worked out in the test with operations in a chosen order and precision and
// compared with EXPECT_EQ, so a change that only alters rounding in the engine fails too. The
// sizes go into network first, because they bound the loops of the steps.
class LearningStep : public ::testing::Test {
 protected:
  void SetUp() override { reset_backprop_state(); }
  void sizes(int inputs, int hidden, int outputs) {
    // network holds last indices in the order inputs, outputs, hidden: sizes(1, 1, 2) stores {0,
    // 1, 0}.
    network = {inputs - 1, outputs - 1, hidden - 1};
  }
};

TEST_F(LearningStep, HiddenDeltaUsesSinglePrecisionOutputAndSum) {
  sizes(1, 1, 2);
  // A float cannot hold this value. It rounds to 0.7310585975646973, about 1.9e-8 higher, which
  // makes the narrowing visible in the delta.
  const double y = 0.7310585786300049;
  inner_neuron[0].out = y;
  inner_neuron[0].weight[0] = 0.3;
  inner_neuron[0].weight[1] = -0.7;
  output_neuron[0].delta = 0.0123;
  output_neuron[1].delta = 0.0456;
  const double sum = 0.0123 * 0.3 + 0.0456 * -0.7;
  EXPECT_EQ(error_sum(0), static_cast<float>(sum));

  pass_two();
  const double ys = static_cast<float>(y);
  EXPECT_EQ(ys, 0.7310585975646973);
  const double s = static_cast<float>(sum);
  EXPECT_EQ(inner_neuron[0].delta, ys * (1.0 - ys) * s);
  // Guards the test data: if the all-double result were the same, the check above could not tell
  // the two precisions apart.
  EXPECT_NE(inner_neuron[0].delta, y * (1.0 - y) * sum);
}

TEST_F(LearningStep, WithoutMomentumAWeightChangesByRateOutDelta) {
  sizes(2, 2, 2);
  input_neuron[0].out = 0.9;
  input_neuron[1].out = 0.1;
  inner_neuron[0].out = 0.62;
  inner_neuron[1].out = 0.27;
  inner_neuron[0].delta = 0.031;
  inner_neuron[1].delta = -0.017;
  output_neuron[0].delta = 0.044;
  output_neuron[1].delta = -0.052;
  input_neuron[1].old_wd = 5.0;  // ignored with momentum 0
  for (int n = 0; n < 2; ++n)
    for (int h = 0; h < 2; ++h) input_neuron[n].weight[h] = 0.1 * (n + 1) + 0.01 * h;
  for (int h = 0; h < 2; ++h)
    for (int o = 0; o < 2; ++o) inner_neuron[h].weight[o] = -0.2 * (h + 1) + 0.03 * o;
  // pass_three changes weights in place, so the starting weights are copied for the expected sums.
  input_neuron_rec in[2] = {input_neuron[0], input_neuron[1]};
  inner_neuron_rec mid[2] = {inner_neuron[0], inner_neuron[1]};

  pass_three();
  for (int n = 0; n < 2; ++n)
    for (int h = 0; h < 2; ++h)
      EXPECT_EQ(input_neuron[n].weight[h],
                in[n].weight[h] + (in[n].out * mid[h].delta) * train_rate);
  for (int h = 0; h < 2; ++h)
    for (int o = 0; o < 2; ++o)
      EXPECT_EQ(inner_neuron[h].weight[o],
                mid[h].weight[o] + (mid[h].out * output_neuron[o].delta) * train_rate);
  // The last change of input neuron 1 stays behind, 0.1 * -0.017 * 0.3 = -0.00051, with nothing
  // left of the 5.0.
  EXPECT_EQ(input_neuron[1].old_wd, (0.1 * mid[1].delta) * train_rate);
}

// One old_wd per neuron: weight 1's momentum term is the change just applied
// to weight 0, and weight 0's is the last change of the previous step.
TEST_F(LearningStep, MomentumChainsThroughTheNeuronsWeights) {
  sizes(1, 1, 2);
  momentum = 0.5;
  input_neuron[0].out = 0.9;
  input_neuron[0].old_wd = 0.02;
  inner_neuron[0].out = 0.8;
  inner_neuron[0].delta = 0.05;
  inner_neuron[0].old_wd = -0.04;
  output_neuron[0].delta = 0.1;
  output_neuron[1].delta = -0.2;

  pass_three();
  // The weights are zero after the reset, so each weight equals its change. c0 = -0.02 + 0.024 =
  // 0.004, and c1 = 0.002 - 0.048 = -0.046.
  const double c0 = -0.04 * 0.5 + (0.8 * 0.1) * 0.3;
  const double c1 = c0 * 0.5 + (0.8 * -0.2) * 0.3;
  EXPECT_EQ(inner_neuron[0].weight[0], c0);
  EXPECT_EQ(inner_neuron[0].weight[1], c1);
  EXPECT_EQ(inner_neuron[0].old_wd, c1);
  const double i0 = 0.02 * 0.5 + (0.9 * 0.05) * 0.3;
  EXPECT_EQ(input_neuron[0].weight[0], i0);
  EXPECT_EQ(input_neuron[0].old_wd, i0);

  // The next step starts its chain from the change to the last weight.
  pass_three();
  // d0 = -0.023 + 0.024 = 0.001. With a separate old change for weight 0 it would be 0.002 + 0.024
  // = 0.026.
  const double d0 = c1 * 0.5 + (0.8 * 0.1) * 0.3;
  EXPECT_EQ(inner_neuron[0].weight[0], c0 + d0);
}

TEST_F(LearningStep, ZeroRateAndMomentumLeaveEveryWeight) {
  sizes(6, 5, 7);
  // Momentum is already 0 from the reset, so both terms of each change vanish. The comparison
  // below also covers the weight slots past the sizes.
  train_rate = 0.0;
  for (int n = 0; n < 6; ++n) {
    input_neuron[n].out = n % 2 ? 0.9 : 0.1;
    for (int h = 0; h < max_hidden; ++h) input_neuron[n].weight[h] = 0.01 * n - 0.02 * h;
  }
  for (int h = 0; h < 5; ++h) {
    inner_neuron[h].out = 0.3 + 0.1 * h;
    inner_neuron[h].delta = 0.02 * h - 0.05;
    for (int o = 0; o < max_outputs; ++o) inner_neuron[h].weight[o] = 0.07 * o - 0.3;
  }
  for (int o = 0; o < 7; ++o) output_neuron[o].delta = 0.01 * o - 0.03;
  input_neuron_rec in[6];
  inner_neuron_rec mid[5];
  for (int n = 0; n < 6; ++n) in[n] = input_neuron[n];
  for (int h = 0; h < 5; ++h) mid[h] = inner_neuron[h];
  pass_three();
  for (int n = 0; n < 6; ++n)
    for (int h = 0; h < max_hidden; ++h) EXPECT_EQ(input_neuron[n].weight[h], in[n].weight[h]);
  for (int h = 0; h < 5; ++h)
    for (int o = 0; o < max_outputs; ++o) EXPECT_EQ(inner_neuron[h].weight[o], mid[h].weight[o]);
}

// 15 outputs: the changes reach weights 10..14 and stop there.
TEST_F(LearningStep, FifteenOutputsChangeTheUpperWeightsOnly) {
  sizes(1, 1, 15);
  inner_neuron[0].out = 0.6;
  for (int o = 0; o < max_outputs; ++o) {
    // Outputs from 15 up get nonzero deltas as well, so a loop that ran too far would move their
    // weights off 1.0.
    output_neuron[o].delta = 0.01 * (o + 1);
    inner_neuron[0].weight[o] = 1.0;
  }
  pass_three();
  for (int o = 0; o < 15; ++o)
    EXPECT_EQ(inner_neuron[0].weight[o], 1.0 + (0.6 * output_neuron[o].delta) * 0.3) << o;
  for (int o = 15; o < max_outputs; ++o) EXPECT_EQ(inner_neuron[0].weight[o], 1.0) << o;
  // Output 14 has delta 0.15, so the last change is 0.6 * 0.15 * 0.3 = 0.027.
  EXPECT_EQ(inner_neuron[0].old_wd, (0.6 * output_neuron[14].delta) * 0.3);

  // The hidden delta sums over all fifteen outputs.
  double sum = 0.0;
  for (int o = 0; o < 15; ++o) sum += output_neuron[o].delta * inner_neuron[0].weight[o];
  EXPECT_EQ(error_sum(0), static_cast<float>(sum));
}

TEST_F(LearningStep, LearnedTestNeedsEveryPairUpToTheCount) {
  struct Case {
    int flags[4];
    int last_pair;
    int learned;
  };
  // last_pair is an index, not a count: 2 means pairs 0 to 2 are looked at, and 0 means pair 0
  // alone decides, as in the last row.
  const Case cases[] = {
      {{1, 0, 1, 0}, 2, 0},
      {{1, 1, 1, 0}, 2, 1},  // pair 3 is beyond the count
      {{0, 1, 1, 1}, 3, 0},
      {{1, 0, 0, 0}, 0, 1},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 4; ++p) learned_it[p] = c.flags[p];
    target_num = c.last_pair;
    EXPECT_EQ(see_if_learned(), c.learned) << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3];
  }
}

}  // namespace
}  // namespace zelk
