// The final check of a training run and the test of a pattern file: patterns
// presented to the network on the side, with the forward pass's own arithmetic.
#include <cmath>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/reference.h"

namespace zelk {

void outputs_for_pattern(const char* row, double outputs[max_outputs]) {
  using loops = reference<exp_correct>;
  double hidden[max_hidden];
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    double sum = 0.0;
    for (int i = 0; i <= network.input; ++i)
      sum = sum + input_neuron[i].weight[h] * input_value(row[i]);
    hidden[h] = loops::calc_out(sum);
  }
  for (int o = 0; o <= network.output; ++o) {
    double sum = 0.0;
    for (int h = 0; h <= network.in_mid_layer; ++h)
      sum = sum + inner_neuron[h].weight[o] * hidden[h];
    outputs[o] = loops::calc_out(sum);
  }
}

void outputs_for_pair(int pair, double outputs[max_outputs]) {
  outputs_for_pattern(the_inputs[pair], outputs);
}

pair_check_rec check_stored_pairs() {
  pair_check_rec check{target_num + 1, 0, 0.0, 0};
  bool first = true;
  for (int p = 0; p <= target_num; ++p) {
    double outputs[max_outputs];
    outputs_for_pair(p, outputs);
    bool within = true;
    for (int o = 0; o <= network.output; ++o) {
      const double error = std::fabs(target[p][o] - outputs[o]);
      if (!(error <= margin)) within = false;
      if (first || replaces_worst_error(error, check.worst_error)) {
        check.worst_error = error;
        check.worst_pair = p;
        first = false;
      }
    }
    if (within) ++check.within;
  }
  return check;
}

}  // namespace zelk
