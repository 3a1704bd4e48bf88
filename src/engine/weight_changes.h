// The lanes step's loops with neurons side by side: the hidden deltas and
// the hidden layer's weight changes with momentum.
#pragma once

#include "engine/backprop.h"
#include "engine/lanes.h"
#include "engine/step_ops.h"

namespace zelk {

// The error sums of all hidden neurons are accumulated side by side, each in
// ascending output order. The sum and the hidden output enter the delta in
// single precision; the product is formed and kept in double.
// The deltas go to the records and to mid_delta.
// Four hidden neurons at a time take their weights four outputs at a time,
// as rows read the way the weight changes wrote them, turned into columns.
ZELK_INLINE void hidden_deltas(const double* out_delta, double* mid_delta) {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  double sums[max_hidden] = {};
  int first = 0;
  for (; first + 4 <= hidden; first += 4) {
    const inner_neuron_rec* r = inner_neuron + first;
    double4 sum = {};
    int o = 0;
    for (; o + 4 <= outputs; o += 4) {
      double4 columns[4];
      transpose4(load4(r[0].weight + o), load4(r[1].weight + o), load4(r[2].weight + o),
                 load4(r[3].weight + o), columns);
      for (int j = 0; j < 4; ++j) sum = sum + splat4(out_delta[o + j]) * columns[j];
    }
    for (; o < outputs; ++o)
      sum = sum + splat4(out_delta[o]) *
                      double4{r[0].weight[o], r[1].weight[o], r[2].weight[o], r[3].weight[o]};
    store4(sums + first, sum);
  }
  if (first + 2 <= hidden) {
    // Two more side by side, from rows read four outputs at a time.
    const inner_neuron_rec* r = inner_neuron + first;
    double2 sum = {};
    int o = 0;
    for (; o + 4 <= outputs; o += 4) {
      const double4 a = load4(r[0].weight + o), b = load4(r[1].weight + o);
      const double4 even = __builtin_shufflevector(a, b, 0, 4, 2, 6);
      const double4 odd = __builtin_shufflevector(a, b, 1, 5, 3, 7);
      sum = sum + splat<double2>(out_delta[o]) * low_half(even);
      sum = sum + splat<double2>(out_delta[o + 1]) * low_half(odd);
      sum = sum + splat<double2>(out_delta[o + 2]) * high_half(even);
      sum = sum + splat<double2>(out_delta[o + 3]) * high_half(odd);
    }
    for (; o < outputs; ++o)
      sum = sum + splat<double2>(out_delta[o]) * double2{r[0].weight[o], r[1].weight[o]};
    store2(sums + first, sum);
    first += 2;
  }
  if (first < hidden)
    for (int o = 0; o < outputs; ++o) {
      const double d = out_delta[o];
      for (int h = first; h < hidden; ++h) sums[h] += d * inner_neuron[h].weight[o];
    }
  for (int h = 0; h < hidden; ++h) {
    const double delta = step::hidden_delta(sums[h], inner_neuron[h].out);
    inner_neuron[h].delta = delta;
    mid_delta[h] = delta;
  }
}

// The outgoing weights of a group of sending neurons: change k of a neuron
// is (out * delta[k]) * rate plus momentum times its change k - 1, where
// change -1 is the neuron's old_wd; the last change becomes the new old_wd.
// One neuron's chain is sequential, so neurons run side by side instead, one
// per lane, 4 * Groups at a time; every four changes are turned into rows of
// each neuron's weights and added at once.
// A short group leaves its lanes past live unread and unwritten.
// Lanes from Limit on are never present (the layer ends there).
template <int Groups, bool Short, class Rec, int Limit = 4 * Groups>
struct sender_group {
  Rec* rec;
  int live;
  const double* delta;
  double4 rate, mom;
  double4 out[Groups], chain[Groups];

  ZELK_INLINE bool present(int j) const { return j < Limit && (!Short || j < live); }

  ZELK_INLINE sender_group(Rec* first, int count, const double* deltas)
      : rec(first), live(count), delta(deltas), rate(splat4(train_rate)), mom(splat4(momentum)) {
    // Built in registers: a vector load of four fresh scalar stores would stall.
    for (int g = 0; g < Groups; ++g) {
      double o[4], c[4];
      for (int j = 0; j < 4; ++j) {
        const bool here = present(4 * g + j);
        o[j] = here ? rec[4 * g + j].out : 0.0;
        c[j] = here ? rec[4 * g + j].old_wd : 0.0;
      }
      out[g] = double4{o[0], o[1], o[2], o[3]};
      chain[g] = double4{c[0], c[1], c[2], c[3]};
    }
  }

  ZELK_INLINE double4 next_change(int g, int k) {
    chain[g] = step::chained_change(chain[g], mom, out[g], splat4(delta[k]), rate);
    return chain[g];
  }

  // Changes k .. k + 3.
  ZELK_INLINE void block(int k) {
    for (int g = 0; g < Groups; ++g) {
      const double4 c0 = next_change(g, k), c1 = next_change(g, k + 1), c2 = next_change(g, k + 2),
                    c3 = next_change(g, k + 3);
      double4 rows[4];
      transpose4(c0, c1, c2, c3, rows);
      for (int j = 0; j < 4; ++j)
        if (present(4 * g + j)) {
          double* w = rec[4 * g + j].weight + k;
          store4(w, load4(w) + rows[j]);
        }
    }
  }

  // The changes from k to count - 1 (fewer than four), and the new old_wd.
  ZELK_INLINE void finish(int k, int count) {
    if (k + 2 <= count) {
      for (int g = 0; g < Groups; ++g) {
        const double4 c0 = next_change(g, k), c1 = next_change(g, k + 1);
        const double2 rows[4] = {
            __builtin_shufflevector(c0, c1, 0, 4), __builtin_shufflevector(c0, c1, 1, 5),
            __builtin_shufflevector(c0, c1, 2, 6), __builtin_shufflevector(c0, c1, 3, 7)};
        for (int j = 0; j < 4; ++j)
          if (present(4 * g + j)) {
            double* w = rec[4 * g + j].weight + k;
            store2(w, load2(w) + rows[j]);
          }
      }
      k += 2;
    }
    if (k < count) {
      for (int g = 0; g < Groups; ++g) {
        const double4 c0 = next_change(g, k);
        for (int j = 0; j < 4; ++j)
          if (present(4 * g + j)) rec[4 * g + j].weight[k] += c0[j];
      }
    }
    for (int g = 0; g < Groups; ++g)
      for (int j = 0; j < 4; ++j)
        if (present(4 * g + j)) rec[4 * g + j].old_wd = chain[g][j];
  }
};

// A whole group at once.
template <int Groups, bool Short, class Rec, int Limit = 4 * Groups>
ZELK_INLINE void change_group(Rec* rec, int live, const double* delta, int count) {
  sender_group<Groups, Short, Rec, Limit> group(rec, live, delta);
  int k = 0;
  for (; k + 4 <= count; k += 4) group.block(k);
  group.finish(k, count);
}

// Hidden-to-output weights, from the output deltas of the forward pass.
ZELK_INLINE void hidden_weight_changes(const double* out_delta) {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  change_group<3, true, inner_neuron_rec, max_hidden>(inner_neuron, hidden, out_delta, outputs);
}

}  // namespace zelk
