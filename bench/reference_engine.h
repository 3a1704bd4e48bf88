// A plain reference for the engine: the forward pass and the learning step
// written as directly as they are worded, one neuron and one loop at a time,
// on the same process-wide model. The benchmark measures the engine against
// it, and the engine tests check that both give the same bits.
#pragma once

#include <cmath>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "script/cmdlang.h"

namespace zelk::reference {

inline double calc_out(double net) { return 1.0 / (exp_correct(-squash * net) + 1.0); }

inline double sum_into_mid(int pair, int neuron) {
  double sum = 0.0;
  for (int i = 0; i <= network.input; ++i) {
    char ch = pair == -1 ? run_input[i] : the_inputs[pair][i];
    double v = static_cast<signed char>(ch) - '0' >= 1 ? 0.9 : 0.1;
    if (pair != -1) input_neuron[i].out = v;
    sum = sum + input_neuron[i].weight[neuron] * v;
  }
  return calc_out(sum);
}

inline double sum_into_output(int neuron) {
  double sum = 0.0;
  for (int h = 0; h <= network.in_mid_layer; ++h)
    sum = sum + inner_neuron[h].weight[neuron] * inner_neuron[h].out;
  return calc_out(sum);
}

inline void pass_one(int pair) {
  for (int h = 0; h <= network.in_mid_layer; ++h) inner_neuron[h].out = sum_into_mid(pair, h);
  for (int o = 0; o <= network.output; ++o) {
    double out = sum_into_output(o);
    output_neuron[o].out = out;
    if (pair == -1) continue;
    double diff = target[pair][o] - out;
    output_neuron[o].delta = diff * out * (1.0 - out);
    learned_it[pair] = std::fabs(diff) <= margin ? 1 : 0;
  }
}

inline float error_sum(int hneuron) {
  double sum = 0.0;
  for (int o = 0; o <= network.output; ++o)
    sum = sum + output_neuron[o].delta * inner_neuron[hneuron].weight[o];
  return static_cast<float>(sum);
}

inline void pass_two() {
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    float s = error_sum(h);
    float y = static_cast<float>(inner_neuron[h].out);
    inner_neuron[h].delta = y * (1.0 - y) * s;
  }
}

inline void pass_three() {
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    for (int o = 0; o <= network.output; ++o) {
      double change = (inner_neuron[h].out * output_neuron[o].delta) * train_rate;
      change = inner_neuron[h].old_wd * momentum + change;
      inner_neuron[h].old_wd = change;
      inner_neuron[h].weight[o] = inner_neuron[h].weight[o] + change;
    }
  }
  for (int n = 0; n <= network.input; ++n) {
    for (int h = 0; h <= network.in_mid_layer; ++h) {
      double change = (input_neuron[n].out * inner_neuron[h].delta) * train_rate;
      change = input_neuron[n].old_wd * momentum + change;
      input_neuron[n].old_wd = change;
      input_neuron[n].weight[h] = input_neuron[n].weight[h] + change;
    }
  }
}

}  // namespace zelk::reference
