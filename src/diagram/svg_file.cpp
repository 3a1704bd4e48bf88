// The weight picture of the network in memory, written to its file the way
// Save writes a network file: a temporary file beside the target, renamed
// over it, so an old picture survives any failure.
#include <algorithm>
#include <string>

#include "diagram/show.h"
#include "diagram/svg_export.h"
#include "engine/backprop.h"
#include "platform/files.h"

namespace zelk {

weight_model current_weight_model() {
  weight_model m;
  m.inputs = std::clamp(network.input + 1, 1, max_inputs);
  m.hidden = std::clamp(network.in_mid_layer + 1, 1, max_hidden);
  m.outputs = std::clamp(network.output + 1, 1, max_outputs);
  m.grid_columns = in_hsize;
  m.grid_rows = in_vsize;
  for (int i = 0; i < m.inputs; ++i) {
    m.input_out[i] = input_neuron[i].out;
    for (int h = 0; h < m.hidden; ++h) m.input_to_hidden[i][h] = input_neuron[i].weight[h];
  }
  for (int h = 0; h < m.hidden; ++h) {
    m.hidden_out[h] = inner_neuron[h].out;
    for (int o = 0; o < m.outputs; ++o) m.hidden_to_output[h][o] = inner_neuron[h].weight[o];
  }
  for (int o = 0; o < m.outputs; ++o) m.output_out[o] = output_neuron[o].out;
  return m;
}

status write_weight_picture(const char* path) {
  const std::string text = weight_picture_svg(current_weight_model());
  return replace_file(path, text.data(), text.size());
}

}  // namespace zelk
