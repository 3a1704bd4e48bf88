// The forward pass and the learning step as they are worded: one neuron and
// one loop at a time, every sum in ascending index order, every operation a
// separate double multiply, add or subtract (the build never fuses them).
// This is the definition of the engine's arithmetic, and the engine runs it
// for everything but the training driver's steps: recognition and the
// separate passes. The fast learning steps (kernels.h) run neurons side by
// side and must give these bits exactly; the tests check them against it at
// every size and in every build.
//
// Exp is the exponential of the activation: the engine's correctly rounded
// exp_correct, MPFR's (an independent implementation of the same
// arithmetic), or the C library's (a naive program, for comparison).
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/backprop.h"
#include "engine/single_precision.h"

// The arithmetic is that of IEEE 754 doubles, with one step in single
// precision, every operation rounded to its own type.
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "IEEE 754 double and single precision");
static_assert(FLT_EVAL_METHOD == 0, "every operation rounds to the precision of its type");

namespace zelk {

// The worst error of the epoch under way takes in one output's |diff|; a NaN
// stays once it is there.
inline void note_error(double error) {
  double& worst = training_figures.epoch_worst;
  if (error > worst || error != error) worst = error;
}

template <double (*Exp)(double)>
struct reference {
  static double calc_out(double net) { return 1.0 / (Exp(-squash * net) + 1.0); }

  static double sum_into_mid(int pair, int neuron) {
    const char* row = pattern_row(pair);
    double sum = 0.0;
    for (int i = 0; i <= network.input; ++i) {
      const double v = static_cast<signed char>(row[i]) - '0' >= 1 ? 0.9 : 0.1;  // the input rule
      if (pair != -1) input_neuron[i].out = v;
      sum = sum + input_neuron[i].weight[neuron] * v;
    }
    return calc_out(sum);
  }

  static double sum_into_output(int neuron) {
    double sum = 0.0;
    for (int h = 0; h <= network.in_mid_layer; ++h)
      sum = sum + inner_neuron[h].weight[neuron] * inner_neuron[h].out;
    return calc_out(sum);
  }

  // A pair is learned when every output lies within the allowable error of
  // its target (a difference equal to it counts).
  static void pass_one(int pair) {
    for (int h = 0; h <= network.in_mid_layer; ++h) inner_neuron[h].out = sum_into_mid(pair, h);
    int learned = 1;
    for (int o = 0; o <= network.output; ++o) {
      const double out = sum_into_output(o);
      output_neuron[o].out = out;
      if (pair == -1) continue;
      const double diff = target[pair][o] - out;
      output_neuron[o].delta = diff * out * (1.0 - out);
      const double error = std::fabs(diff);
      if (!(error <= margin)) learned = 0;
      note_error(error);
    }
    if (pair != -1) learned_it[pair] = learned;
  }

  static float error_sum(int hneuron) {
    double sum = 0.0;
    for (int o = 0; o <= network.output; ++o)
      sum = sum + output_neuron[o].delta * inner_neuron[hneuron].weight[o];
    return to_single(sum);
  }

  // The one single-precision step: the error sum and the hidden output are
  // rounded to float; the delta is formed in double.
  static void pass_two() {
    for (int h = 0; h <= network.in_mid_layer; ++h) {
      const float s = error_sum(h);
      const float y = to_single(inner_neuron[h].out);
      inner_neuron[h].delta = y * (1.0 - y) * s;
    }
  }

  // old_wd is one value per sending neuron: its changes chain in index order.
  static void pass_three() {
    for (int h = 0; h <= network.in_mid_layer; ++h)
      for (int o = 0; o <= network.output; ++o) {
        double change = (inner_neuron[h].out * output_neuron[o].delta) * train_rate;
        change = inner_neuron[h].old_wd * momentum + change;
        inner_neuron[h].old_wd = change;
        inner_neuron[h].weight[o] = inner_neuron[h].weight[o] + change;
      }
    for (int n = 0; n <= network.input; ++n)
      for (int h = 0; h <= network.in_mid_layer; ++h) {
        double change = (input_neuron[n].out * inner_neuron[h].delta) * train_rate;
        change = input_neuron[n].old_wd * momentum + change;
        input_neuron[n].old_wd = change;
        input_neuron[n].weight[h] = input_neuron[n].weight[h] + change;
      }
  }
};

}  // namespace zelk
