// The learning step after a forward pass of a stored pair: hidden deltas
// (pass_two), then the weight changes with momentum (pass_three).
#include "engine/backprop.h"
#include "engine/lanes.h"

// GCC 12 takes the skipped lanes of a short group for unset values.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace zelk {

float error_sum(int hneuron) {
  double sum = 0.0;
  for (int o = 0; o <= network.output; ++o)
    sum += output_neuron[o].delta * inner_neuron[hneuron].weight[o];
  return static_cast<float>(sum);
}

// The error sums of all hidden neurons are accumulated side by side, each in
// ascending output order. The sum and the hidden output enter the delta in
// single precision; the product is formed and kept in double.
static ZELK_INLINE void hidden_deltas() {
  const int hidden = network.in_mid_layer + 1;
  double sums[max_hidden] = {};
  for (int o = 0; o <= network.output; ++o) {
    const double d = output_neuron[o].delta;
    for (int h = 0; h < hidden; ++h) sums[h] += d * inner_neuron[h].weight[o];
  }
  for (int h = 0; h < hidden; ++h) {
    const double s = static_cast<float>(sums[h]);
    const double y = static_cast<float>(inner_neuron[h].out);
    inner_neuron[h].delta = y * (1.0 - y) * s;
  }
}

static ZELK_WIDE void hidden_deltas_wide() { hidden_deltas(); }
static void hidden_deltas_baseline() { hidden_deltas(); }

void pass_two() { wide_vectors ? hidden_deltas_wide() : hidden_deltas_baseline(); }

namespace {

// The outgoing weights of one sending neuron: change k is
// (out * delta[k]) * rate plus momentum times change k - 1, where change -1
// is the neuron's old_wd; the last change becomes the new old_wd. One
// neuron's chain is sequential, so neurons run side by side instead, one per
// lane, 4 * Groups at a time; every four changes are turned into rows of each
// neuron's weights and added at once.
// A short last group leaves its lanes past live unread and unwritten.
template <int Groups, bool Short, class Rec>
ZELK_INLINE void change_group(Rec* rec, int live, const double* delta, int count) {
  const double4 rate = splat4(train_rate);
  const double4 mom = splat4(momentum);
  auto present = [&](int j) __attribute__((always_inline)) { return !Short || j < live; };
  double4 out[Groups] = {}, chain[Groups] = {};
  // Built in registers: a vector load of four fresh scalar stores would stall.
  auto out_of = [&](int j) __attribute__((always_inline)) { return present(j) ? rec[j].out : 0.0; };
  auto old_of = [&](int j) __attribute__((always_inline)) {
    return present(j) ? rec[j].old_wd : 0.0;
  };
  for (int g = 0; g < Groups; ++g) {
    const int b = 4 * g;
    out[g] = double4{out_of(b), out_of(b + 1), out_of(b + 2), out_of(b + 3)};
    chain[g] = double4{old_of(b), old_of(b + 1), old_of(b + 2), old_of(b + 3)};
  }
  auto step = [&](int g, int k) __attribute__((always_inline)) {
    const double4 change = (out[g] * splat4(delta[k])) * rate;
    chain[g] = chain[g] * mom + change;
    return chain[g];
  };
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    for (int g = 0; g < Groups; ++g) {
      const double4 c0 = step(g, k), c1 = step(g, k + 1), c2 = step(g, k + 2), c3 = step(g, k + 3);
      double4 rows[4];
      transpose4(c0, c1, c2, c3, rows);
      for (int j = 0; j < 4; ++j)
        if (present(4 * g + j)) {
          double* w = rec[4 * g + j].weight + k;
          store4(w, load4(w) + rows[j]);
        }
    }
  }
  if (k + 2 <= count) {
    for (int g = 0; g < Groups; ++g) {
      const double4 c0 = step(g, k), c1 = step(g, k + 1);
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
      const double4 c0 = step(g, k);
      for (int j = 0; j < 4; ++j)
        if (present(4 * g + j)) rec[4 * g + j].weight[k] += c0[j];
    }
  }
  for (int g = 0; g < Groups; ++g)
    for (int j = 0; j < 4; ++j)
      if (present(4 * g + j)) rec[4 * g + j].old_wd = chain[g][j];
}

// The one-by-one chain, for the smallest networks.
template <class Rec>
ZELK_INLINE void change_sender(Rec& r, const double* delta, int count) {
  const double rate = train_rate, mom = momentum;
  double chain = r.old_wd;
  for (int k = 0; k < count; ++k) {
    chain = chain * mom + (r.out * delta[k]) * rate;
    r.weight[k] += chain;
  }
  r.old_wd = chain;
}

// All sending neurons of a layer of at most Size: sixteen, eight or four at a
// time, then a short group; one by one when they are few.
template <int Size, class Rec>
ZELK_INLINE void change_senders(Rec (&layer)[Size], int senders, const double* delta, int count) {
  if (senders <= 2 && count <= 4) {
    for (int n = 0; n < senders; ++n) change_sender(layer[n], delta, count);
    return;
  }
  int n = 0;
  if constexpr (Size >= 16)
    for (; n + 16 <= senders; n += 16) change_group<4, false>(layer + n, 16, delta, count);
  for (; n + 8 <= senders; n += 8) change_group<2, false>(layer + n, 8, delta, count);
  for (; n + 4 <= senders; n += 4) change_group<1, false>(layer + n, 4, delta, count);
  if (n < senders) change_group<1, true>(layer + n, senders - n, delta, count);
}

ZELK_INLINE void weight_changes() {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  const int inputs = network.input + 1;

  // Hidden-to-output weights, from the output deltas of the forward pass.
  double out_delta[max_outputs];
  for (int o = 0; o < outputs; ++o) out_delta[o] = output_neuron[o].delta;
  change_senders(inner_neuron, hidden, out_delta, outputs);

  // Input-to-hidden weights, from the hidden deltas of pass_two.
  double mid_delta[max_hidden];
  for (int h = 0; h < hidden; ++h) mid_delta[h] = inner_neuron[h].delta;
  change_senders(input_neuron, inputs, mid_delta, hidden);
}

ZELK_WIDE void weight_changes_wide() { weight_changes(); }
void weight_changes_baseline() { weight_changes(); }

}  // namespace

void pass_three() { wide_vectors ? weight_changes_wide() : weight_changes_baseline(); }

int see_if_learned() {
  for (int p = 0; p <= target_num; ++p)
    if (!learned_it[p]) return 0;
  return 1;
}

}  // namespace zelk
