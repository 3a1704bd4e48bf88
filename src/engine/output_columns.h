// The hidden-to-output weights during a run of learning steps, held as the
// input columns are: one row per output neuron, the hidden neurons side by
// side in it. The hidden deltas then add each output's row into all their
// sums at once, and each hidden neuron's chain of weight changes runs down
// the outputs in its own lane, so neither crosses lanes; the forward pass
// crosses them instead, on the products, so that each output sum still adds
// its terms in hidden order. The records are filled into the columns when a
// run starts and written back when it ends; mid-run, everything that reads
// these weights reads the columns.
#pragma once

#include "engine/backprop.h"
#include "engine/lanes.h"
#include "engine/step_ops.h"

namespace zelk {

constexpr int column_hidden = (max_hidden + 3) / 4 * 4;  // whole quads

struct output_columns_rec {
  // weight[o][h] is inner_neuron[h].weight[o]. Rows of outputs past the
  // layer and the lanes of hidden neurons past it hold 0 and stay 0.
  alignas(64) double weight[max_outputs][column_hidden];
  alignas(64) double old_wd[column_hidden];
};
extern output_columns_rec output_columns;

void fill_output_columns();
void write_back_output_columns();

// Every hidden neuron's term in the output sums, in hidden order, from the
// hidden outputs in mid. Lanes of hidden neurons past the layer add 0 (their
// weights are 0), which leaves a sum that started at +0 as it is.
template <int Hidden, int Outputs>
ZELK_INLINE void add_output_terms(const lanes<Hidden>& mid, lanes<Outputs>& out) {
  const auto& w = output_columns.weight;
  constexpr int hq = lanes<Hidden>::quads;
  for (int q = 0; q < lanes<Outputs>::quads; ++q) {
    const double* r[4] = {w[4 * q], w[4 * q + 1], w[4 * q + 2], w[4 * q + 3]};
    for (int g = 0; g < hq; ++g) {
      const double4 x = mid.q[g];
      double4 terms[4];
      transpose4(load4(r[0] + 4 * g) * x, load4(r[1] + 4 * g) * x, load4(r[2] + 4 * g) * x,
                 load4(r[3] + 4 * g) * x, terms);
      for (int i = 0; i < 4; ++i) out.q[q] = out.q[q] + terms[i];
    }
    if constexpr (Hidden % 4 != 0) {
      const double2 x = mid.tail;
      const double4 first =
          __builtin_shufflevector(load2(r[0] + 4 * hq) * x, load2(r[1] + 4 * hq) * x, 0, 1, 2, 3);
      const double4 second =
          __builtin_shufflevector(load2(r[2] + 4 * hq) * x, load2(r[3] + 4 * hq) * x, 0, 1, 2, 3);
      out.q[q] = out.q[q] + __builtin_shufflevector(first, second, 0, 2, 4, 6);
      out.q[q] = out.q[q] + __builtin_shufflevector(first, second, 1, 3, 5, 7);
    }
  }
  if constexpr (Outputs % 4 != 0) {
    constexpr int o = 4 * lanes<Outputs>::quads;
    for (int g = 0; g < hq; ++g) {
      const double4 a = load4(w[o] + 4 * g) * mid.q[g], b = load4(w[o + 1] + 4 * g) * mid.q[g];
      const double4 even = __builtin_shufflevector(a, b, 0, 4, 2, 6);
      const double4 odd = __builtin_shufflevector(a, b, 1, 5, 3, 7);
      out.tail = out.tail + low_half(even);
      out.tail = out.tail + low_half(odd);
      out.tail = out.tail + high_half(even);
      out.tail = out.tail + high_half(odd);
    }
    if constexpr (Hidden % 4 != 0) {
      const double2 a = load2(w[o] + 4 * hq) * mid.tail, b = load2(w[o + 1] + 4 * hq) * mid.tail;
      out.tail = out.tail + __builtin_shufflevector(a, b, 0, 2);
      out.tail = out.tail + __builtin_shufflevector(a, b, 1, 3);
    }
  }
}

// The error sums of the hidden neurons side by side, each in ascending
// output order: one row of weights a term.
template <int Hidden>
ZELK_INLINE lanes<Hidden> hidden_error_sums(const double* out_delta) {
  const auto& w = output_columns.weight;
  const int outputs = network.output + 1;
  constexpr int hq = lanes<Hidden>::quads;
  lanes<Hidden> sum;
  for (int o = 0; o < outputs; ++o) {
    const double4 d = splat4(out_delta[o]);
    for (int q = 0; q < hq; ++q) sum.q[q] = sum.q[q] + d * load4(w[o] + 4 * q);
    if constexpr (Hidden % 4 != 0) sum.tail = sum.tail + low_half(d) * load2(w[o] + 4 * hq);
  }
  return sum;
}

// The hidden-to-output weight changes: hidden neuron h's change for output
// o is (out[h] * delta[o]) * rate plus momentum times its change for o - 1
// (its old_wd before the first). out holds 0 in the lanes past the layer, so
// their changes stay 0.
template <int Hidden>
ZELK_INLINE void change_output_columns(const lanes<Hidden>& out, const double* out_delta) {
  auto& c = output_columns;
  const int outputs = network.output + 1;
  constexpr int hq = lanes<Hidden>::quads;
  const double4 rate = splat4(train_rate), mom = splat4(momentum);
  lanes<Hidden> chain;
  for (int q = 0; q < hq; ++q) chain.q[q] = load4(c.old_wd + 4 * q);
  if constexpr (Hidden % 4 != 0) chain.tail = load2(c.old_wd + 4 * hq);
  for (int o = 0; o < outputs; ++o) {
    const double4 d = splat4(out_delta[o]);
    double* w = c.weight[o];
    for (int q = 0; q < hq; ++q) {
      chain.q[q] = step::chained_change(chain.q[q], mom, out.q[q], d, rate);
      store4(w + 4 * q, load4(w + 4 * q) + chain.q[q]);
    }
    if constexpr (Hidden % 4 != 0) {
      chain.tail =
          step::chained_change(chain.tail, low_half(mom), out.tail, low_half(d), low_half(rate));
      store2(w + 4 * hq, load2(w + 4 * hq) + chain.tail);
    }
  }
  for (int q = 0; q < hq; ++q) store4(c.old_wd + 4 * q, chain.q[q]);
  if constexpr (Hidden % 4 != 0) store2(c.old_wd + 4 * hq, chain.tail);
}

}  // namespace zelk
