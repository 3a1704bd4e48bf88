// The process-wide model: layer sizes, neurons, training set, parameters.
#include <cmath>
#include <cstring>

#include "engine/backprop.h"

namespace zelk {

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
  ++training_figures.epochs;
  training_figures.worst_error = training_figures.epoch_worst;
  training_figures.epoch_worst = 0.0;
}

void set_pair_count(int count) {
  target_num = count - 1;
  for (int p = count; p < max_pairs; ++p) pair_entered[p] = false;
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
