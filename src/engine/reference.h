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

// What a forward pass writes into the records: nothing (a pass on the side),
// the neurons' outputs (the free pattern), or those and each input's
// presented value as well (a stored pair).
enum class pass_records { none, outputs, all };

template <double (*Exp)(double)>
struct reference {
  static double calc_out(double net) { return 1.0 / (Exp(-squash * net) + 1.0); }

  // A pattern row holds one character per input neuron.
  static double sum_into_mid(const char* row, int neuron, pass_records records) {
    double sum = 0.0;
    for (int i = 0; i <= network.input; ++i) {
      const double v = static_cast<signed char>(row[i]) - '0' >= 1 ? 0.9 : 0.1;  // the input rule
      if (records == pass_records::all) input_neuron[i].out = v;
      sum = sum + input_neuron[i].weight[neuron] * v;
    }
    return calc_out(sum);
  }
  static double sum_into_mid(int pair, int neuron) {
    return sum_into_mid(pattern_row(pair), neuron,
                        pair == -1 ? pass_records::outputs : pass_records::all);
  }

  // hidden[h] is hidden neuron h's output.
  static double sum_into_output(const double* hidden, int neuron) {
    double sum = 0.0;
    for (int h = 0; h <= network.in_mid_layer; ++h)
      sum = sum + inner_neuron[h].weight[neuron] * hidden[h];
    return calc_out(sum);
  }
  static double sum_into_output(int neuron) {
    double hidden[max_hidden];
    for (int h = 0; h <= network.in_mid_layer; ++h) hidden[h] = inner_neuron[h].out;
    return sum_into_output(hidden, neuron);
  }

  // The outputs of the hidden and the output layer for a pattern row.
  static void forward(const char* row, pass_records records, double hidden[max_hidden],
                      double outputs[max_outputs]) {
    for (int h = 0; h <= network.in_mid_layer; ++h) {
      hidden[h] = sum_into_mid(row, h, records);
      if (records != pass_records::none) inner_neuron[h].out = hidden[h];
    }
    for (int o = 0; o <= network.output; ++o) {
      outputs[o] = sum_into_output(hidden, o);
      if (records != pass_records::none) output_neuron[o].out = outputs[o];
    }
  }

  // A pair is learned when every output lies within the allowable error of
  // its target (a difference equal to it counts).
  static void pass_one(int pair) {
    double hidden[max_hidden], outputs[max_outputs];
    forward(pattern_row(pair), pair == -1 ? pass_records::outputs : pass_records::all, hidden,
            outputs);
    if (pair == -1) return;
    int learned = 1;
    for (int o = 0; o <= network.output; ++o) {
      const double out = outputs[o];
      const double diff = target[pair][o] - out;
      output_neuron[o].delta = diff * out * (1.0 - out);
      const double error = std::fabs(diff);
      if (!(error <= margin)) learned = 0;
      note_error(error);
    }
    learned_it[pair] = learned;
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
