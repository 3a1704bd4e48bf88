// The training driver's learning steps, and the one place that picks the
// fast routine ("kernel", kernels.h) that runs them:
//
//   kernel        runs for                              build                  held to the
//   reference by small<H, O>   up to 16 inputs, 4 hidden, 4 outputs  baseline, avx2
//   ReferenceEquality.* in every
//                 (small_step_fits), H and O exact                             build the processor
//                 has
//   lanes<H, O>   every larger network; H of 2, 4, 8,   baseline, avx2,        ReferenceEquality.*,
//   and
//                 10 and O of 2, 4, 8 .. 20 lanes       avx512 (input changes
//                 TrainingFigures.ANanOutput... cover the layers                      eight to a
//                 vector)
//
// The build is the best instruction set the processor has (instruction_sets.cpp)
// unless a test chose a lower one. The lanes kernel keeps the input layer's
// weights in columns (input_columns.h) for the length of a training run.
#include "engine/backprop.h"
#include "engine/input_columns.h"
#include "engine/kernels.h"

namespace zelk {

namespace {

const kernel_set& running_kernels() {
  switch (running_instruction_set) {
    case instruction_set::avx512:
      return avx512_kernels;
    case instruction_set::avx2:
      return avx2_kernels;
    case instruction_set::baseline:
      break;
  }
  return baseline_kernels;
}

struct training_run_rec {
  bool open = false;
  kernel_fn kernel = nullptr;
  bool in_columns = false;  // the input layer's weights live in input_columns
  int last_pair = -1;       // the last pair stepped in this run, -1 before the first
};
training_run_rec run;

}  // namespace

void start_training_run() {
  if (run.open) return;
  const kernel_set& kernels = running_kernels();
  if (small_step_fits()) {
    run = {true, kernels.small[network.in_mid_layer][network.output], false, -1};
    return;
  }
  const int h = hidden_class(network.in_mid_layer + 1);
  const int o = output_class(network.output + 1);
  run = {true, kernels.lanes[h][o], true, -1};
  fill_input_columns();
}

void end_training_run() {
  if (!run.open) return;
  if (run.in_columns && run.last_pair >= 0) write_back_input_columns(run.last_pair);
  run = {};
}

void learning_steps(int first, int last) {
  if (!run.open) {
    const training_run scope;
    learning_steps(first, last);
    return;
  }
  if (last < first) return;
  run.kernel(first, last);
  run.last_pair = last;
}

void learning_step(int pair) { learning_steps(pair, pair); }

}  // namespace zelk
