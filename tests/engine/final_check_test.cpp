// The final check of a training run: the trained network measured on every
// stored pair without changing a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/backprop.h"
#include "training_fixture.h"

namespace zelk {
namespace {

struct records {
  input_neuron_rec inputs[max_inputs];
  inner_neuron_rec hidden[max_hidden];
  output_neuron_rec outputs[max_outputs];
  int learned[max_pairs];

  void take() {
    std::memcpy(inputs, input_neuron, sizeof inputs);
    std::memcpy(hidden, inner_neuron, sizeof hidden);
    std::memcpy(outputs, output_neuron, sizeof outputs);
    std::memcpy(learned, learned_it, sizeof learned);
  }
  bool same_as_now() const {
    return std::memcmp(inputs, input_neuron, sizeof inputs) == 0 &&
           std::memcmp(hidden, inner_neuron, sizeof hidden) == 0 &&
           std::memcmp(outputs, output_neuron, sizeof outputs) == 0 &&
           std::memcmp(learned, learned_it, sizeof learned) == 0;
  }
};

// After some training, so pairs differ in how well they are learned: the
// check's outputs are pass_one's bits, its figures what pass_one's outputs
// give, and no record changed.
TEST(FinalCheck, AgreesWithAForwardPassOfEveryPairAndChangesNothing) {
  for (int outputs : {1, 4, 12}) {
    SCOPED_TRACE(outputs);
    fixture::set_up_network(9, 3, outputs, 7, 11, 0.9, 0.5);
    fixture::train_engine(40);
    // An allowable error between the pairs' errors: some are within, some not.
    double pair_errors[7];
    for (int p = 0; p <= target_num; ++p) {
      double side[max_outputs];
      outputs_for_pair(p, side);
      pair_errors[p] = 0.0;
      for (int o = 0; o < outputs; ++o)
        pair_errors[p] = std::max(pair_errors[p], std::fabs(target[p][o] - side[o]));
    }
    std::sort(pair_errors, pair_errors + 7);
    margin = pair_errors[3];
    static records before;
    before.take();
    const pair_check_rec check = check_stored_pairs();
    EXPECT_TRUE(before.same_as_now());

    int within = 0, worst_pair = -1;
    double worst = -1.0;
    for (int p = 0; p <= target_num; ++p) {
      double side[max_outputs];
      outputs_for_pair(p, side);
      pass_one(p);
      bool all = true;
      for (int o = 0; o < outputs; ++o) {
        EXPECT_EQ(std::memcmp(&side[o], &output_neuron[o].out, sizeof(double)), 0) << p << "," << o;
        const double error = std::fabs(target[p][o] - output_neuron[o].out);
        all = all && error <= margin;
        if (error > worst) worst = error, worst_pair = p;
      }
      within += all;
    }
    EXPECT_EQ(check.pairs, 7);
    EXPECT_EQ(check.within, within);
    EXPECT_EQ(check.worst_error, worst);
    EXPECT_EQ(check.worst_pair, worst_pair);
    EXPECT_GT(within, 0);
    EXPECT_LT(within, 7);
  }
}

// A NaN output is the worst error wherever it comes, and its pair is not within.
TEST(FinalCheck, ANaNIsTheWorstError) {
  for (int nan_pair : {0, 2, 4}) {
    SCOPED_TRACE(nan_pair);
    fixture::set_up_network(4, 2, 2, 5, 3, 0.5, 0.0);
    margin = 1.0;  // every finite error is within
    target[nan_pair][1] = std::numeric_limits<double>::quiet_NaN();
    const pair_check_rec check = check_stored_pairs();
    EXPECT_EQ(check.within, 4);
    EXPECT_TRUE(std::isnan(check.worst_error));
    EXPECT_EQ(check.worst_pair, nan_pair);
  }
}

// Any pattern row, whatever characters it holds, gives the bits of pass_one
// on the free pattern, and nothing changes meanwhile.
TEST(FinalCheck, APatternOnTheSideIsTheFreePatternsForwardPass) {
  fixture::set_up_network(12, 4, 6, 3, 5, 0.9, 0.5);
  fixture::train_engine(25);
  // "\001" is byte 1: an octal escape stops after three digits.
  const char* rows[] = {"000000000000", "111111111111", "010011100101", "1z0\0019 01-1",
                        "10"};  // the last one ends early: the rest are terminators
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    char row[max_inputs + 1] = {};
    std::memcpy(row, text, std::strlen(text));
    static records before;
    before.take();
    double side[max_outputs];
    outputs_for_pattern(row, side);
    EXPECT_TRUE(before.same_as_now());
    std::memcpy(run_input, row, sizeof row);
    pass_one(-1);
    for (int o = 0; o < 6; ++o)
      EXPECT_EQ(std::memcmp(&side[o], &output_neuron[o].out, sizeof(double)), 0) << o;
  }
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// In the middle of a training run the weights may live in the run's own
// layout: the check of the kept network there gives exactly the figures the
// plain check gives once the run has written them back, in every build and
// at sizes of each kernel (the small step's, every lane remainder, the
// largest network), and changes nothing the run goes on from.
TEST(FinalCheck, TheKeptNetworkMidRunIsTheNetworkTheRunLeaves) {
  struct size {
    int inputs, hidden, outputs, pairs;
  } sizes[] = {{2, 2, 2, 4},     {9, 3, 2, 4},   {16, 4, 4, 5},     {17, 5, 3, 7},
               {35, 10, 10, 20}, {21, 7, 13, 8}, {150, 10, 20, 100}};
  for (const instruction_set set :
       {instruction_set::baseline, instruction_set::avx2, instruction_set::avx512}) {
    if (!instruction_set_available(set)) continue;
    for (const size& s : sizes) {
      SCOPED_TRACE(std::to_string(s.inputs) + "-" + std::to_string(s.hidden) + "-" +
                   std::to_string(s.outputs) + " set " + std::to_string(static_cast<int>(set)));
      const auto seven_epochs = [&] {
        fixture::set_up_network(s.inputs, s.hidden, s.outputs, s.pairs, 5, 0.5, 0.5);
        use_instruction_set(set);
      };
      // An allowable error among the pairs' errors after seven epochs, so
      // both counts matter.
      seven_epochs();
      fixture::train_engine_runs(7, max_pairs);
      const double allowed = check_stored_pairs().worst_error * 0.999;

      static fixture::snapshot left;
      pair_check_rec mid{};
      seven_epochs();
      margin = allowed;
      {
        const training_run run;
        for (int e = 0; e < 7; ++e) {
          learning_steps(0, target_num);
          close_epoch();
        }
        mid = check_kept_network();
        learning_steps(0, target_num);  // the run goes on from where it was
        close_epoch();
      }
      left.take();

      // The same epochs with the check only after the run.
      seven_epochs();
      margin = allowed;
      fixture::train_engine_runs(7, max_pairs);
      const pair_check_rec after = check_stored_pairs();
      EXPECT_EQ(mid.pairs, after.pairs);
      EXPECT_EQ(mid.within, after.within);
      EXPECT_EQ(mid.worst_pair, after.worst_pair);
      EXPECT_EQ(std::memcmp(&mid.worst_error, &after.worst_error, sizeof(double)), 0);
      EXPECT_LT(mid.within, mid.pairs);
      // Outside a run the kept check is the plain one too, and writes nothing.
      static fixture::snapshot before_outside, after_outside;
      before_outside.take();
      const pair_check_rec outside = check_kept_network();
      after_outside.take();
      EXPECT_TRUE(before_outside.same_bits(after_outside));
      EXPECT_EQ(outside.within, after.within);
      EXPECT_EQ(outside.worst_pair, after.worst_pair);
      EXPECT_EQ(std::memcmp(&outside.worst_error, &after.worst_error, sizeof(double)), 0);
      fixture::train_engine_runs(1, max_pairs);
      static fixture::snapshot unchecked;
      unchecked.take();
      EXPECT_TRUE(left.same_bits(unchecked));
    }
  }
}

// Mid-run the weights live in the run's layout: the finiteness looked at
// there is what the records say once the run has written them back, for a
// run that stays finite and for one whose rate makes it overflow.
TEST(FinalCheck, WeightsFiniteMidRunAreTheWeightsTheRunLeaves) {
  for (const double rate : {0.5, std::numeric_limits<double>::infinity()})
    for (const auto& s : {std::array{9, 3, 2, 4}, std::array{150, 10, 20, 100}}) {
      SCOPED_TRACE(std::to_string(s[0]) + " inputs, rate " + std::to_string(rate));
      fixture::set_up_network(s[0], s[1], s[2], s[3], 5, rate, 0.5);
      bool mid = false;
      {
        const training_run run;
        for (int e = 0; e < 3; ++e) learning_steps(0, target_num);
        mid = kept_weights_finite();
      }
      EXPECT_EQ(mid, weights_finite());
      EXPECT_EQ(mid, rate < 1.0);
      EXPECT_EQ(kept_weights_finite(), weights_finite());
    }
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// Mid-run the weights may live in the run's own layout: a weight or a weight
// change that is not a number is found there, in either layer, at the small
// step's sizes and the lanes step's.
TEST(FinalCheck, WeightsThatAreNotNumbersAreFoundMidRun) {
  const double bad[] = {std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (const int inputs : {3, 40}) {
    for (int where = 0; where < 4; ++where) {
      for (const double value : bad) {
        SCOPED_TRACE(std::to_string(inputs) + " inputs, place " + std::to_string(where));
        fixture::set_up_network(inputs, 5, 3, 4, 7, 0.5, 0.5);
        // Large finite values are numbers, even where their sum overflows.
        inner_neuron[0].weight[0] = 1e308;
        inner_neuron[1].weight[0] = 1e308;
        {
          const training_run run;
          learning_steps(0, target_num);
          EXPECT_TRUE(kept_weights_finite());
        }
        // A value that is none, in a record the run takes into its own
        // layout, or through the steps themselves.
        switch (where) {
          case 0:
            inner_neuron[2].weight[1] = value;
            break;
          case 1:
            inner_neuron[4].old_wd = value;
            break;
          case 2:
            input_neuron[inputs - 1].weight[3] = value;
            break;
          default:
            train_rate = value;
            break;
        }
        const training_run run;
        learning_steps(0, target_num);
        EXPECT_FALSE(kept_weights_finite());
      }
    }
  }
}

}  // namespace
}  // namespace zelk
