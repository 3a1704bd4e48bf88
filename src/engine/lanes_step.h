// The learning step of networks of any size, a run of steps on pairs
// first..last: both layers' weights in columns (input_columns.h,
// output_columns.h), every layer's neurons side by side in lanes.
#pragma once

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/input_columns.h"
#include "engine/lanes.h"
#include "engine/output_columns.h"
#include "engine/step_ops.h"

namespace zelk {

template <int Hidden, int Outputs, class Isa>
ZELK_INLINE void lanes_steps(int first, int last) {
  const int hidden = network.in_mid_layer + 1;
  for (int pair = first; pair <= last; ++pair) {
    const lit_inputs& lit = run_patterns[pair];
    lanes<Hidden> mid;
    lanes<Outputs> out;
    add_column_terms<Hidden>(lit, mid);
    const bool keep = pair == last;
    double out_delta[max_outputs];
    forward_from_hidden_sums<Hidden, Outputs, Isa>(pair, mid, out, out_delta, keep);
    // The hidden deltas from the weights before their change: the error sum
    // and the hidden output in single precision, the product in double.
    const lanes<Hidden> sums = hidden_error_sums<Hidden>(out_delta);
    double mid_delta[max_hidden];
    for (int h = 0; h < hidden; ++h) {
      mid_delta[h] = step::hidden_delta(sums[h], mid[h]);
      if (keep) inner_neuron[h].delta = mid_delta[h];
    }
    mid.clear_from(hidden);
    change_output_columns<Hidden>(mid, out_delta);
    if constexpr (Isa::wide_input_changes)
      change_columns_avx512(lit, mid_delta);
    else
      change_columns<Isa>(lit, mid_delta);
  }
}

}  // namespace zelk
