// Filling both layers' weights into columns for a run of learning steps,
// and writing them back.
#include "engine/input_columns.h"

#include "engine/kept_check.h"
#include "engine/output_columns.h"

namespace zelk {

input_columns_rec input_columns;
lit_inputs run_patterns[max_pairs];
output_columns_rec output_columns;
check_rows_rec check_rows;

void fill_input_columns() {
  const int inputs = network.input + 1;
  const int hidden = network.in_mid_layer + 1;
  std::memset(&input_columns, 0, sizeof input_columns);
  for (int i = 0; i < inputs; ++i) {
    for (int h = 0; h < hidden; ++h) input_columns.weight[h][i] = input_neuron[i].weight[h];
    input_columns.old_wd[i] = input_neuron[i].old_wd;
  }
  for (int p = 0; p <= target_num; ++p) run_patterns[p] = lit_inputs(the_inputs[p]);
}

void fill_output_columns() {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  std::memset(&output_columns, 0, sizeof output_columns);
  for (int h = 0; h < hidden; ++h) {
    for (int o = 0; o < outputs; ++o) output_columns.weight[o][h] = inner_neuron[h].weight[o];
    output_columns.old_wd[h] = inner_neuron[h].old_wd;
  }
}

void write_back_output_columns() {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  for (int h = 0; h < hidden; ++h) {
    for (int o = 0; o < outputs; ++o) inner_neuron[h].weight[o] = output_columns.weight[o][h];
    inner_neuron[h].old_wd = output_columns.old_wd[h];
  }
}

void write_back_input_columns(int last_pair) {
  const int inputs = network.input + 1;
  const int hidden = network.in_mid_layer + 1;
  const char* row = the_inputs[last_pair];
  for (int i = 0; i < inputs; ++i) {
    for (int h = 0; h < hidden; ++h) input_neuron[i].weight[h] = input_columns.weight[h][i];
    input_neuron[i].old_wd = input_columns.old_wd[i];
    input_neuron[i].out = presented_value(row[i]);
  }
}

}  // namespace zelk
