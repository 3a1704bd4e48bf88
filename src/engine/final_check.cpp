// The final check of a training run and the test of a pattern file: patterns
// presented to the network on the side: the reference's forward pass, writing
// no record.
#include <cmath>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/reference.h"

namespace zelk {

void outputs_for_pattern(const char* row, double outputs[max_outputs]) {
  double hidden[max_hidden];
  reference<exp_correct>::forward(row, pass_records::none, hidden, outputs);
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
