// The learning step after a forward pass of a stored pair: hidden deltas
// (pass_two), then the weight changes with momentum (pass_three).
#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/plain_loops.h"
#include "engine/weight_changes.h"

namespace zelk {

using engine_loops = plain_loops<exp_correct>;

float error_sum(int hneuron) { return engine_loops::error_sum(hneuron); }

// The separate passes take the deltas from the records.
static ZELK_INLINE void hidden_deltas_of_records() {
  double out_delta[max_outputs];
  for (int o = 0; o <= network.output; ++o) out_delta[o] = output_neuron[o].delta;
  hidden_deltas(out_delta);
}
static ZELK_WIDE void hidden_deltas_wide() { hidden_deltas_of_records(); }
static void hidden_deltas_baseline() { hidden_deltas_of_records(); }

void pass_two() {
  if (small_network()) {
    engine_loops::pass_two();
    return;
  }
  wide_vectors ? hidden_deltas_wide() : hidden_deltas_baseline();
}

namespace {

ZELK_INLINE void weight_changes_of_records() {
  double out_delta[max_outputs];
  for (int o = 0; o <= network.output; ++o) out_delta[o] = output_neuron[o].delta;
  double mid_delta[max_hidden];
  for (int h = 0; h <= network.in_mid_layer; ++h) mid_delta[h] = inner_neuron[h].delta;
  weight_changes(out_delta, mid_delta);
}

ZELK_WIDE void weight_changes_wide() { weight_changes_of_records(); }
void weight_changes_baseline() { weight_changes_of_records(); }

}  // namespace

void pass_three() {
  if (small_network())
    engine_loops::pass_three();
  else
    wide_vectors ? weight_changes_wide() : weight_changes_baseline();
}

int see_if_learned() {
  for (int p = 0; p <= target_num; ++p)
    if (!learned_it[p]) return 0;
  return 1;
}

}  // namespace zelk
