// The weight picture of the network in memory, written to its file the way
// Save writes a network file: a temporary file beside the target, renamed
// over it, so an old picture survives any failure.
#include <algorithm>
#include <string>

#include "diagram/show.h"
#include "diagram/show_state.h"
#include "diagram/svg_export.h"
#include "engine/backprop.h"
#include "platform/files.h"

namespace zelk {

namespace {

// The pattern the picture's values are for: the one recognised last, else
// the first stored pair, else the free pattern as it stands (all OFF until
// something fills it). The neurons' own records mix passes (recognition
// leaves the inputs of the last stored pair), so the picture makes its own.
const char* shown_pattern(std::string& name) {
  if (free_pattern_recognised) {
    name = "the pattern recognised last";
    return run_input;
  }
  if (cur_pair_num > 0) {
    name = "training pair 1";
    return the_inputs[0];
  }
  name = "the free pattern (no pair entered, nothing recognised)";
  return run_input;
}

// The inputs as the network sees them, 1 for ON: short enough to read.
std::string input_bits(const weight_model& m) {
  constexpr int most = 40;
  if (m.inputs > most) return "";
  std::string bits;
  for (int i = 0; i < m.inputs; ++i) bits += m.input_out[i] > 0.5 ? '1' : '0';
  return " (inputs " + bits + ")";
}

}  // namespace

weight_model current_weight_model() {
  weight_model m;
  m.inputs = std::clamp(network.input + 1, 1, max_inputs);
  m.hidden = std::clamp(network.in_mid_layer + 1, 1, max_hidden);
  m.outputs = std::clamp(network.output + 1, 1, max_outputs);
  m.grid_columns = in_hsize;
  m.grid_rows = in_vsize;
  for (int i = 0; i < m.inputs; ++i)
    for (int h = 0; h < m.hidden; ++h) m.input_to_hidden[i][h] = input_neuron[i].weight[h];
  for (int h = 0; h < m.hidden; ++h)
    for (int o = 0; o < m.outputs; ++o) m.hidden_to_output[h][o] = inner_neuron[h].weight[o];

  // One forward pass on the side, in the forward pass's order of sums; the
  // records are left as they are.
  const char* row = shown_pattern(m.shown);
  for (int i = 0; i < m.inputs; ++i) m.input_out[i] = input_value(row[i]);
  for (int h = 0; h < m.hidden; ++h) {
    double sum = 0.0;
    for (int i = 0; i < m.inputs; ++i) sum = sum + m.input_to_hidden[i][h] * m.input_out[i];
    m.hidden_out[h] = calc_out(sum);
  }
  for (int o = 0; o < m.outputs; ++o) {
    double sum = 0.0;
    for (int h = 0; h < m.hidden; ++h) sum = sum + m.hidden_to_output[h][o] * m.hidden_out[h];
    m.output_out[o] = calc_out(sum);
  }
  m.shown += input_bits(m);
  return m;
}

status write_weight_picture(const char* path) {
  const std::string text = weight_picture_svg(current_weight_model());
  return replace_file(path, text.data(), text.size());
}

}  // namespace zelk
