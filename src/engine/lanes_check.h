// The final check's figures for a network in the lanes step's layout, in the
// middle of a training run: the forward pass of every stored pair with the
// input layer's weights read from their columns, nothing written. The sums
// add their terms in the order the step adds them, so the outputs are the
// bits the reference's forward pass gives for the same weights.
#pragma once

#include <cmath>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/input_columns.h"
#include "engine/lanes.h"

namespace zelk {

template <int Hidden, int Outputs, class Isa>
ZELK_INLINE pair_check_rec lanes_check() {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  pair_check_rec check{target_num + 1, 0, 0.0, 0};
  bool first = true;
  for (int pair = 0; pair <= target_num; ++pair) {
    const lit_inputs lit(the_inputs[pair]);
    lanes<Hidden> mid;
    lanes<Outputs> out;
    add_column_terms<Hidden>(lit, mid);
    activate<Hidden, Isa>(mid);
    for (int h = 0; h < hidden; ++h)
      out.add_product_of_row(inner_neuron[h].weight, mid[h], outputs);
    activate<Outputs, Isa>(out);
    bool within = true;
    for (int o = 0; o < outputs; ++o) {
      const double error = std::fabs(target[pair][o] - out[o]);
      if (!(error <= margin)) within = false;
      if (first || replaces_worst_error(error, check.worst_error)) {
        check.worst_error = error;
        check.worst_pair = pair;
        first = false;
      }
    }
    if (within) ++check.within;
  }
  return check;
}

}  // namespace zelk
