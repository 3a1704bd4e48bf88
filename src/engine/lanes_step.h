// The learning step of networks of any size, a run of steps on pairs
// first..last: the input layer's weights in columns (input_columns.h), every
// layer's neurons side by side in lanes.
#pragma once

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/input_columns.h"
#include "engine/lanes.h"
#include "engine/weight_changes.h"

namespace zelk {

template <int Hidden, int Outputs, class Isa>
ZELK_INLINE void lanes_steps(int first, int last) {
  for (int pair = first; pair <= last; ++pair) {
    const lit_inputs lit(the_inputs[pair]);
    lanes<Hidden> mid;
    lanes<Outputs> out;
    add_column_terms<Hidden>(lit, mid);
    double out_delta[max_outputs];
    forward_from_hidden_sums<Hidden, Outputs, Isa>(pair, mid, out, out_delta);
    double mid_delta[max_hidden];
    hidden_deltas(out_delta, mid_delta);
    hidden_weight_changes(out_delta);
    if constexpr (Isa::wide_input_changes)
      change_columns_avx512(lit, mid_delta);
    else
      change_columns<Isa>(lit, mid_delta);
  }
}

}  // namespace zelk
