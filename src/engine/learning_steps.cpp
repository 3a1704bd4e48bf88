// The training driver's learning steps, and the one place that picks the
// fast routine ("kernel", kernels.h) that runs them:
//
// clang-format off
//   kernel        runs for                                builds            held to the reference by
//   small<H, O>   up to 16 inputs, 4 hidden, 4 outputs    baseline, avx2    ReferenceEquality.*, in every
//                 (small_step_fits); H and O exact        (avx512 runs      build the processor has
//                                                         avx2's)
//   lanes<H, O>   every larger network; 2, 4, 8 or 10     baseline, avx2,   ReferenceEquality.* and
//                 hidden lanes and 2, 4, 8 .. 20 output   avx512 (input     TrainingFigures.ANanOutput-
//                 lanes cover the layers                  changes eight     MakesTheWorstErrorNan
//                                                         to a vector)
// clang-format on
//
// The build is the best instruction set the processor has (instruction_sets.cpp)
// unless a test chose a lower one. The lanes kernel keeps both layers'
// weights in columns (input_columns.h, output_columns.h) for the length of a
// training run.
#include <cmath>

#include "engine/backprop.h"
#include "engine/input_columns.h"
#include "engine/kernels.h"
#include "engine/output_columns.h"

namespace zelk {

namespace {

// The run under way; no kernel when there is none.
struct training_run_rec {
  kernel_fn kernel = nullptr;
  check_fn check = nullptr;  // the check of the network in the kernel's layout
  bool in_columns = false;   // the input layer's weights live in input_columns
  int last_pair = -1;        // the last pair stepped in this run, -1 before the first
};
training_run_rec run;

}  // namespace

void start_training_run() {
  if (run.kernel) return;
  if (small_step_fits()) {
    run = {running_kernels->small->by_size[network.in_mid_layer][network.output],
           running_kernels->small->check_by_size[network.in_mid_layer][network.output], false, -1};
    return;
  }
  const int h = hidden_class(network.in_mid_layer + 1);
  const int o = output_class(network.output + 1);
  run = {running_kernels->lanes.by_class[h][o], running_kernels->lanes.check_by_class[h][o], true,
         -1};
  fill_input_columns();
  fill_output_columns();
}

void end_training_run() {
  if (run.in_columns && run.last_pair >= 0) {
    write_back_input_columns(run.last_pair);
    write_back_output_columns();
  }
  run = {};
}

void learning_steps(int first, int last) {
  if (!run.kernel) {
    const training_run scope;
    learning_steps(first, last);
    return;
  }
  if (last < first) return;
  run.kernel(first, last);
  run.last_pair = last;
}

void learning_step(int pair) { learning_steps(pair, pair); }

// A sum of finite values is finite unless it overflows; one that is not
// finite is checked value by value. So the common case is one pass of adds,
// with no branch per value: the check runs after every epoch, which is a
// single step for a network of one pair.
bool kept_weights_finite() {
  const int hidden = network.in_mid_layer + 1;
  double sum = 0.0;
  if (run.in_columns) {
    double4 lanes = {};
    // The rows hold 0 past the layer's inputs.
    for (int h = 0; h < hidden; ++h)
      for (int i = 0; i < column_inputs; i += 4) lanes = lanes + load4(input_columns.weight[h] + i);
    for (int i = 0; i < column_inputs; i += 4) lanes = lanes + load4(input_columns.old_wd + i);
    sum = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
  } else {
    for (int i = 0; i <= network.input; ++i) {
      sum = sum + input_neuron[i].old_wd;
      for (int h = 0; h < hidden; ++h) sum = sum + input_neuron[i].weight[h];
    }
  }
  if (run.in_columns) {
    // The hidden-to-output weights live in their columns too, 0 past the layer.
    double4 lanes = {};
    for (int o = 0; o <= network.output; ++o)
      for (int h = 0; h < column_hidden; h += 4)
        lanes = lanes + load4(output_columns.weight[o] + h);
    for (int h = 0; h < column_hidden; h += 4) lanes = lanes + load4(output_columns.old_wd + h);
    sum = sum + ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3]));
  } else {
    for (int h = 0; h < hidden; ++h) {
      sum = sum + inner_neuron[h].old_wd;
      for (int o = 0; o <= network.output; ++o) sum = sum + inner_neuron[h].weight[o];
    }
  }
  if (std::isfinite(sum)) return true;
  if (!run.in_columns) return weights_finite();
  for (int h = 0; h < hidden; ++h)
    for (int i = 0; i < column_inputs; ++i)
      if (!std::isfinite(input_columns.weight[h][i])) return false;
  for (int i = 0; i < column_inputs; ++i)
    if (!std::isfinite(input_columns.old_wd[i])) return false;
  for (int o = 0; o <= network.output; ++o)
    for (int h = 0; h < column_hidden; ++h)
      if (!std::isfinite(output_columns.weight[o][h])) return false;
  for (int h = 0; h < column_hidden; ++h)
    if (!std::isfinite(output_columns.old_wd[h])) return false;
  return true;
}

// Outside a run the records hold everything; the check still runs in the
// fast step's layout, filled for it (a run with no step writes nothing back).
pair_check_rec check_kept_network() {
  if (run.check) return run.check();
  const training_run scope;
  return run.check();
}

}  // namespace zelk
