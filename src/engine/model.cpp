// The process-wide model: layer sizes, neurons, training set, parameters.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/backprop.h"

namespace zelk {

// Holds the global state that the passes, the file image and the set checks share and change in
// place. Layer sizes are highest indices, so loops run up to and including them. Errors gather in
// training_figures until close_epoch moves them on.
network_rec network;
input_neuron_rec input_neuron[max_inputs];
inner_neuron_rec inner_neuron[max_hidden];
output_neuron_rec output_neuron[max_outputs];

char the_inputs[max_pairs][max_inputs];
double target[max_pairs][max_outputs];
int target_num;
int learned_it[max_pairs];
bool pair_entered[max_pairs];

int in_hsize, in_vsize, out_hsize, out_vsize;
int cur_pair_num;
char run_input[max_inputs + 1];

// Start values hold from process start, before any reset.
double train_rate = 0.3;
double momentum = 0.0;
double margin = 0.1;
double squash = 5.0;
bool network_changed = false;

training_figures_rec training_figures;

void start_epochs() { training_figures = {}; }

void close_epoch() {
  // The worst error is handed over before it is cleared; clearing also drops a NaN, which
  // note_error would otherwise keep into the next epoch.
  ++training_figures.epochs;
  training_figures.worst_error = training_figures.epoch_worst;
  training_figures.epoch_worst = 0.0;
}

bool set_pair_count(long count) {
  if (count < 1 || count > max_pairs) return false;
  target_num = static_cast<int>(count - 1);
  for (int p = target_num + 1; p < max_pairs; ++p) pair_entered[p] = false;
  network_changed = true;
  return true;
}

int layer_limit(layer which) {
  switch (which) {
    case layer::input:
      return max_inputs;
    case layer::hidden:
      return max_hidden;
    case layer::output:
      return max_outputs;
  }
  return 0;
}

bool set_layer_size(layer which, long neurons) {
  if (neurons < 1 || neurons > layer_limit(which)) return false;
  const int highest = static_cast<int>(neurons - 1);
  switch (which) {
    case layer::input:
      network.input = highest;
      break;
    case layer::hidden:
      network.in_mid_layer = highest;
      break;
    case layer::output:
      network.output = highest;
      break;
  }
  network_changed = true;
  return true;
}

bool store_pair(int pair, const char* input_cells, const double* targets) {
  if (pair < 0 || pair >= max_pairs) return false;
  std::memcpy(the_inputs[pair], input_cells, static_cast<std::size_t>(network.input + 1));
  for (int o = 0; o <= network.output; ++o) target[pair][o] = targets[o];
  pair_entered[pair] = true;
  cur_pair_num = pair + 1;
  network_changed = true;
  return true;
}

void set_grid_size(grid which, long columns, long rows) {
  const int h = static_cast<int>(std::clamp<long>(columns, SHRT_MIN, SHRT_MAX));
  const int v = static_cast<int>(std::clamp<long>(rows, SHRT_MIN, SHRT_MAX));
  (which == grid::input ? in_hsize : out_hsize) = h;
  (which == grid::input ? in_vsize : out_vsize) = v;
  network_changed = true;
}

int blank_pair_count() {
  int blank = 0;
  for (int p = 0; p <= target_num; ++p)
    if (!pair_entered[p]) ++blank;
  return blank;
}

bool weights_finite() {
  for (int i = 0; i <= network.input; ++i) {
    if (!std::isfinite(input_neuron[i].old_wd)) return false;
    for (int h = 0; h <= network.in_mid_layer; ++h)
      if (!std::isfinite(input_neuron[i].weight[h])) return false;
  }
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    if (!std::isfinite(inner_neuron[h].old_wd)) return false;
    for (int o = 0; o <= network.output; ++o)
      if (!std::isfinite(inner_neuron[h].weight[o])) return false;
  }
  return true;
}

void reset_backprop_state() {
  network = {};
  std::memset(input_neuron, 0, sizeof input_neuron);
  std::memset(inner_neuron, 0, sizeof inner_neuron);
  std::memset(output_neuron, 0, sizeof output_neuron);
  std::memset(the_inputs, 0, sizeof the_inputs);
  std::memset(target, 0, sizeof target);
  target_num = 0;
  std::memset(learned_it, 0, sizeof learned_it);
  std::memset(pair_entered, 0, sizeof pair_entered);
  in_hsize = in_vsize = out_hsize = out_vsize = 0;
  cur_pair_num = 0;
  std::memset(run_input, 0, sizeof run_input);
  train_rate = 0.3;
  momentum = 0.0;
  margin = 0.1;
  squash = 5.0;
  network_changed = false;
  start_epochs();
  seed_generator(1);
  use_instruction_set(instruction_set::avx512);
}

}  // namespace zelk
