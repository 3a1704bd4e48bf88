// The forward pass: hidden outputs from the pattern, output outputs from the
// hidden ones, and for a stored pair the output deltas and the learned flag.
#include <cmath>

#include "engine/backprop.h"
#include "engine/lanes.h"
#include "script/cmdlang.h"

namespace zelk {

// A table rather than a branch: patterns mix '0' and '1' unpredictably.
static constexpr double presented[2] = {0.1, 0.9};

double input_value(char ch) { return presented[static_cast<signed char>(ch) - '0' >= 1]; }

double target_value(char ch) { return ch >= '1' && ch <= '9' ? 0.9 : 0.1; }

double calc_out(double net) { return 1.0 / (std::exp(-squash * net) + 1.0); }

static const char* pattern_row(int pair) { return pair == -1 ? run_input : the_inputs[pair]; }

double sum_into_mid(int pair, int neuron) {
  const char* row = pattern_row(pair);
  double sum = 0.0;
  for (int i = 0; i <= network.input; ++i) {
    const double v = input_value(row[i]);
    if (pair != -1) input_neuron[i].out = v;
    sum += input_neuron[i].weight[neuron] * v;
  }
  return calc_out(sum);
}

double sum_into_output(int neuron) {
  double sum = 0.0;
  for (int h = 0; h <= network.in_mid_layer; ++h)
    sum += inner_neuron[h].weight[neuron] * inner_neuron[h].out;
  return calc_out(sum);
}

// The pass keeps every sum in ascending order of the sending neuron but runs
// the sums of all receiving neurons side by side: a sending neuron's weights
// are contiguous, so one step adds its term to every receiver at once. Lanes
// past the current layer size are computed and thrown away.
static ZELK_INLINE void forward_pass(int pair) {
  const bool stored = pair != -1;
  const char* row = pattern_row(pair);

  lanes<max_hidden> mid_net;
  for (int i = 0; i <= network.input; ++i) {
    const double v = input_value(row[i]);
    if (stored) input_neuron[i].out = v;
    mid_net.add_product(input_neuron[i].weight, v);
  }
  for (int h = 0; h <= network.in_mid_layer; ++h) inner_neuron[h].out = calc_out(mid_net[h]);

  lanes<max_outputs> out_net;
  for (int h = 0; h <= network.in_mid_layer; ++h)
    out_net.add_product(inner_neuron[h].weight, inner_neuron[h].out);

  for (int o = 0; o <= network.output; ++o) {
    const double out = calc_out(out_net[o]);
    output_neuron[o].out = out;
    if (!stored) continue;
    const double diff = target[pair][o] - out;
    output_neuron[o].delta = diff * out * (1.0 - out);
    // Written for every output: the last output neuron decides.
    learned_it[pair] = std::fabs(diff) <= margin ? 1 : 0;
  }
}

static ZELK_WIDE void forward_pass_wide(int pair) { forward_pass(pair); }
static void forward_pass_baseline(int pair) { forward_pass(pair); }

void pass_one(int pair) { wide_vectors ? forward_pass_wide(pair) : forward_pass_baseline(pair); }

}  // namespace zelk
