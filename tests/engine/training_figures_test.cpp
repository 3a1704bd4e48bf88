// The figures a training run leaves for the front ends: the epoch count and
// the worst |target - out| of the last epoch, over every pair and output.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backprop.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "scripted_keys.h"
#include "training_fixture.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

TEST(TrainingFigures, TrainMeLeavesTheEpochsAndTheWorstError) {
  reset_process_state();
  set_presenter(nullptr);
  fixture::set_up_network(7, 3, 4, 5, 99, 0.3, 0.5);
  margin = -1.0;  // never learned: the run ends at its epoch limit
  static fixture::snapshot start;
  start.take();

  use_scripted_keys().push('N');
  epoch_limit = 3;
  train_me();
  EXPECT_EQ(training_figures.epochs, 3);
  const double reported = training_figures.worst_error;

  // The same three epochs by the reference, the last one watched output by
  // output.
  start.restore();
  fixture::train_plain(2);
  double worst = 0.0;
  for (int p = 0; p <= target_num; ++p) {
    fixture::definition::pass_one(p);
    for (int o = 0; o <= network.output; ++o)
      worst = std::fmax(worst, std::fabs(target[p][o] - output_neuron[o].out));
    fixture::definition::pass_two();
    fixture::definition::pass_three();
  }
  EXPECT_EQ(reported, worst);
  EXPECT_GT(worst, 0.0);
}

// One output that turns NaN makes the worst error of an epoch of one step
// NaN, wherever it stands among outputs taken four at a time or one by one,
// in every build.
TEST(TrainingFigures, ANanOutputMakesTheWorstErrorNan) {
  struct net {
    int inputs, hidden, outputs, nan_output;
  };
  for (const net n : {net{9, 3, 6, 1}, net{9, 3, 6, 5}, net{150, 10, 20, 18}, net{12, 5, 3, 2}})
    for (const instruction_set build :
         {instruction_set::avx512, instruction_set::avx2, instruction_set::baseline}) {
      fixture::set_up_network(n.inputs, n.hidden, n.outputs, 1, 91, 0.3, 0.5);
      use_instruction_set(build);
      for (auto& mid : inner_neuron) mid.weight[n.nan_output] = std::nan("");
      start_epochs();
      fixture::train_engine_runs(1, max_pairs);
      EXPECT_TRUE(std::isnan(training_figures.worst_error))
          << n.inputs << "-" << n.hidden << "-" << n.outputs << " output " << n.nan_output;
      EXPECT_EQ(learned_it[0], 0);
    }
  reset_backprop_state();
}

}  // namespace
}  // namespace zelk
