// The final check of a training run: the trained network measured on every
// stored pair without changing a record.
#include <gtest/gtest.h>

#include <algorithm>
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
