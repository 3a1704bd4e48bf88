// Forward pass: activation, the character rules, hidden and output sums, the
// output deltas and the learned flag, and the free pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/backprop.h"
#include "script/cmdlang.h"

namespace zelk {
namespace {

class ForwardPass : public ::testing::Test {
 protected:
  void SetUp() override { reset_backprop_state(); }
  // Counts as the user gives them.
  void sizes(int inputs, int hidden, int outputs) {
    network = {inputs - 1, outputs - 1, hidden - 1};
  }
};

TEST_F(ForwardPass, StartsFromTheDefaultParameters) {
  EXPECT_EQ(train_rate, 0.3);
  EXPECT_EQ(momentum, 0.0);
  EXPECT_EQ(margin, 0.1);
  EXPECT_EQ(squash, 5.0);
  EXPECT_EQ(target_num, 0);
}

TEST_F(ForwardPass, CharacterRules) {
  struct Case {
    char ch;
    double input, target;
  };
  const Case cases[] = {
      {'0', 0.1, 0.1},
      {'1', 0.9, 0.9},
      {'7', 0.9, 0.9},
      {'9', 0.9, 0.9},
      {'A', 0.9, 0.1},
      {'a', 0.9, 0.1},
      {':', 0.9, 0.1},
      {' ', 0.1, 0.1},
      {'/', 0.1, 0.1},
      {'\0', 0.1, 0.1},
      {static_cast<char>(0xDB), 0.1, 0.1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(input_value(c.ch), c.input) << "char code " << int(c.ch);
    EXPECT_EQ(target_value(c.ch), c.target) << "char code " << int(c.ch);
  }
}

TEST_F(ForwardPass, ActivationWithSteepnessFive) {
  EXPECT_EQ(calc_out(0.0), 0.5);
  EXPECT_NEAR(calc_out(0.2), 0.7310586, 5e-8);
  EXPECT_NEAR(calc_out(1.0), 0.9933071, 5e-8);
  EXPECT_NEAR(calc_out(-1.0), 0.0066929, 5e-8);
}

TEST_F(ForwardPass, InputOnePresentsNinetyPercentOfTheWeight) {
  sizes(1, 1, 1);
  the_inputs[0][0] = '1';
  input_neuron[0].weight[0] = 0.1;
  pass_one(0);
  EXPECT_EQ(input_neuron[0].out, 0.9);
  EXPECT_EQ(inner_neuron[0].out, calc_out(0.9 * 0.1));
  EXPECT_NEAR(inner_neuron[0].out, 0.6106392, 5e-8);
  EXPECT_EQ(sum_into_mid(0, 0), inner_neuron[0].out);
}

TEST_F(ForwardPass, ZeroWeightsGiveOneHalfAndTheDelta) {
  sizes(3, 2, 2);
  std::memcpy(the_inputs[0], "101", 3);
  target[0][0] = 0.9;
  target[0][1] = 0.9;
  pass_one(0);
  for (int h = 0; h < 2; ++h) EXPECT_EQ(inner_neuron[h].out, 0.5);
  for (int o = 0; o < 2; ++o) {
    EXPECT_EQ(output_neuron[o].out, 0.5);
    EXPECT_EQ(output_neuron[o].delta, 0.1);
  }
  EXPECT_EQ(learned_it[0], 0);
}

// Sums run in ascending order of the sending neuron; the outputs of a pass
// equal the per-neuron functions, which are that order written out.
TEST_F(ForwardPass, PassEqualsThePerNeuronSums) {
  sizes(5, 3, 4);
  std::memcpy(the_inputs[2], "1a0 9", 5);
  for (int i = 0; i < 5; ++i)
    for (int h = 0; h < 3; ++h) input_neuron[i].weight[h] = 0.37 * (i + 1) - 0.29 * h;
  for (int h = 0; h < 3; ++h)
    for (int o = 0; o < 4; ++o) inner_neuron[h].weight[o] = 0.11 * o - 0.23 * h + 0.05;
  pass_one(2);
  for (int h = 0; h < 3; ++h) EXPECT_EQ(sum_into_mid(2, h), inner_neuron[h].out) << h;
  for (int o = 0; o < 4; ++o) EXPECT_EQ(sum_into_output(o), output_neuron[o].out) << o;
}

// A pair is learned only when every output lies within the allowable error;
// a difference equal to it counts. Zero weights put every output at 0.5, so
// each target sets one output's difference, for two outputs and for
// seven; the worst error of the epoch is the
// largest difference, also over earlier pairs.
TEST_F(ForwardPass, LearnedFlagNeedsEveryOutput) {
  struct Case {
    const char* what;
    double target0, target1, margin;
    int learned;
  };
  const double just_below = std::nextafter(0.6 - 0.5, 0.0);
  const Case cases[] = {
      {"output 0 misses, output 1 meets", 0.9, 0.5, 0.1, 0},
      {"output 0 meets, output 1 misses", 0.5, 0.9, 0.1, 0},
      {"both meet", 0.55, 0.45, 0.1, 1},
      {"difference equal to the margin", 0.5, 0.6, 0.6 - 0.5, 1},
      {"difference just over the margin", 0.5, 0.6, just_below, 0},
      {"negative difference equal to the margin", 0.4, 0.5, 0.5 - 0.4, 1},
  };
  for (int outputs : {2, 7})
    for (const Case& c : cases) {
      reset_backprop_state();
      sizes(outputs == 2 ? 1 : 5, outputs == 2 ? 1 : 3, outputs);
      target_num = 1;
      for (int o = 0; o < outputs; ++o) target[0][o] = target[1][o] = 0.5;
      target[0][0] = 0.7;  // pair 0: a worse error than any of pair 1
      // Pair 1: the case's two outputs at the front, the middle or the end.
      const int first = outputs == 2 ? 0 : 3, second = outputs == 2 ? 1 : 6;
      target[1][first] = c.target0;
      target[1][second] = c.target1;
      margin = c.margin;
      learned_it[1] = 1 - c.learned;
      start_epochs();
      pass_one(0);
      pass_one(1);
      EXPECT_EQ(learned_it[1], c.learned) << c.what << ", " << outputs << " outputs";
      EXPECT_EQ(learned_it[0], margin >= 0.2 ? 1 : 0);
      const double worst =
          std::fmax(0.7 - 0.5, std::fmax(std::fabs(c.target0 - 0.5), std::fabs(c.target1 - 0.5)));
      EXPECT_EQ(training_figures.epoch_worst, worst) << c.what;
      close_epoch();
      EXPECT_EQ(training_figures.worst_error, worst);
      EXPECT_EQ(training_figures.epoch_worst, 0.0);
      EXPECT_EQ(training_figures.epochs, 1);
    }
}

TEST_F(ForwardPass, FreePatternChangesOnlyTheOutputs) {
  sizes(4, 2, 3);
  for (int i = 0; i < 4; ++i)
    for (int h = 0; h < 2; ++h) input_neuron[i].weight[h] = 0.2 * i - 0.3 * h + 0.1;
  for (int h = 0; h < 2; ++h)
    for (int o = 0; o < 3; ++o) inner_neuron[h].weight[o] = 0.4 - 0.25 * o + 0.15 * h;
  std::memcpy(the_inputs[0], "1100", 4);
  std::memcpy(the_inputs[1], "0011", 4);  // the same pattern as the free one below
  for (int o = 0; o < 3; ++o) target[0][o] = 0.9;
  pass_one(1);
  const inner_neuron_rec hidden_of_pair1[2] = {inner_neuron[0], inner_neuron[1]};
  output_neuron_rec outputs_of_pair1[3];
  std::memcpy(outputs_of_pair1, output_neuron, sizeof outputs_of_pair1);
  pass_one(0);

  input_neuron_rec inputs_before[4];
  std::memcpy(inputs_before, input_neuron, sizeof inputs_before);
  output_neuron_rec outputs_before[3];
  std::memcpy(outputs_before, output_neuron, sizeof outputs_before);
  int flags_before[max_pairs];
  std::memcpy(flags_before, learned_it, sizeof flags_before);

  std::strcpy(run_input, "0011");
  pass_one(-1);
  EXPECT_EQ(std::memcmp(inputs_before, input_neuron, sizeof inputs_before), 0);
  EXPECT_EQ(std::memcmp(flags_before, learned_it, sizeof flags_before), 0);
  for (int h = 0; h < 2; ++h) EXPECT_EQ(inner_neuron[h].out, hidden_of_pair1[h].out);
  for (int o = 0; o < 3; ++o) {
    EXPECT_EQ(output_neuron[o].out, outputs_of_pair1[o].out);
    EXPECT_EQ(output_neuron[o].delta, outputs_before[o].delta);
  }
  // The per-neuron sum of the free pattern leaves the inputs alone as well.
  sum_into_mid(-1, 0);
  EXPECT_EQ(std::memcmp(inputs_before, input_neuron, sizeof inputs_before), 0);
}

// More than ten outputs: a hidden neuron's weights 10..19 feed outputs 10..19.
TEST_F(ForwardPass, FifteenOutputsUseTheUpperWeights) {
  sizes(1, 1, 15);
  the_inputs[0][0] = '1';
  input_neuron[0].weight[0] = 0.3;
  for (int o = 0; o < max_outputs; ++o) inner_neuron[0].weight[o] = 0.05 * o - 0.4;
  pass_one(0);
  const double y = inner_neuron[0].out;
  for (int o = 0; o < 15; ++o)
    EXPECT_EQ(output_neuron[o].out, calc_out(inner_neuron[0].weight[o] * y)) << o;
  for (int o = 15; o < max_outputs; ++o) EXPECT_EQ(output_neuron[o].out, 0.0) << o;
}

}  // namespace
}  // namespace zelk
