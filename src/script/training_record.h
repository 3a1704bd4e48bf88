// The record of the last training run, owned by the training driver, which
// writes it as the run ends: how the run ended, the final check of the
// network it left, and the worst error of each of its epochs. The outcome
// lines, NETFACTS, the sweep's result file, the Train menu and the diagram
// view's chart read it.
#pragma once

#include <cstdint>

#include "engine/backprop.h"
#include "screen/error_series.h"

namespace zelk {

// How the last training run ended; limit_reached: after TRAINME(n)'s n
// epochs; cancelled: Esc at the reset question, nothing trained or changed.
// diverged: a weight or a weight change stopped being a finite number.
enum class training_end { learned, escaped, limit_reached, cancelled, diverged };
struct training_outcome {
  training_end end;
  std::int64_t epochs;   // epochs presented, one cut short by ESC included
  std::uint64_t passes;  // learning steps
  double worst_error;    // the worst |target - out| of the last epoch
  double allowed_error;  // the allowable error it was trained to
  double seconds;
  pair_check_rec final_check;  // the trained network on every stored pair
};
extern training_outcome last_training;
// The worst error of each epoch of the last run, as its chart draws it (the
// kept network's where the epoch's flags counted every pair).
extern error_series last_error_series;

// Process start values: no run yet.
void reset_training_record();

}  // namespace zelk
