// The learning step after a forward pass of a stored pair: hidden deltas
// (pass_two), then the weight changes with momentum (pass_three).
#include "engine/backprop.h"
#include "engine/lanes.h"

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
ZELK_HOT_CLONES void pass_two() {
  double sums[max_hidden] = {};
  for (int o = 0; o <= network.output; ++o) {
    const double d = output_neuron[o].delta;
    for (int h = 0; h < max_hidden; ++h) sums[h] += d * inner_neuron[h].weight[o];
  }
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    const double s = static_cast<float>(sums[h]);
    const double y = static_cast<float>(inner_neuron[h].out);
    inner_neuron[h].delta = y * (1.0 - y) * s;
  }
}

namespace {

// change k of a sending neuron before momentum: (out * delta[k]) * rate,
// for the four neurons of a lane group at once.
struct products {
  const double* delta;
  double4 rate;
  ZELK_INLINE double4 operator()(double4 out, int k) const {
    return (out * splat4(delta[k])) * rate;
  }
};

// The same for input neurons, whose out is 0.1 or 0.9 after any forward
// pass: both products are formed once per step and each lane picks its own.
// Valid only for groups whose every lane holds one of the two values.
struct two_levels {
  double4 low[max_hidden], high[max_hidden];  // products for out 0.1 and 0.9
  ZELK_INLINE double4 operator()(double4 out, int k) const {
    return out == splat4(0.9) ? high[k] : low[k];
  }
};

ZELK_INLINE bool two_valued(double4 out) {
  const auto either = (out == splat4(0.1)) | (out == splat4(0.9));
  return either[0] & either[1] & either[2] & either[3];
}

// The outgoing weights of one sending neuron: change k is its product plus
// momentum times change k - 1, where change -1 is the neuron's old_wd; the
// last change becomes the new old_wd. One neuron's chain is sequential, so
// neurons run side by side instead, one per lane, 4 * Groups consecutive
// records at a time; every four changes are turned into rows of each
// neuron's weights and added at once.
template <int Groups, class Rec, class Product>
ZELK_INLINE void change_senders(Rec* r, const Product& product, const double4 (&out)[Groups],
                                int count) {
  const double4 mom = splat4(momentum);
  double4 chain[Groups];
  for (int g = 0; g < Groups; ++g) {
    const Rec* t = r + 4 * g;
    chain[g] = double4{t[0].old_wd, t[1].old_wd, t[2].old_wd, t[3].old_wd};
  }
  auto step = [&](int g, int k) __attribute__((always_inline)) {
    chain[g] = chain[g] * mom + product(out[g], k);
    return chain[g];
  };
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    for (int g = 0; g < Groups; ++g) {
      const double4 c0 = step(g, k), c1 = step(g, k + 1), c2 = step(g, k + 2), c3 = step(g, k + 3);
      double4 rows[4];
      transpose4(c0, c1, c2, c3, rows);
      for (int j = 0; j < 4; ++j) {
        double* w = r[4 * g + j].weight + k;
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
      for (int j = 0; j < 4; ++j) {
        double* w = r[4 * g + j].weight + k;
        store2(w, load2(w) + rows[j]);
      }
    }
    k += 2;
  }
  if (k < count) {
    for (int g = 0; g < Groups; ++g) {
      const double4 c0 = step(g, k);
      for (int j = 0; j < 4; ++j) r[4 * g + j].weight[k] += c0[j];
    }
  }
  for (int g = 0; g < Groups; ++g)
    for (int j = 0; j < 4; ++j) r[4 * g + j].old_wd = chain[g][j];
}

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

// One group of 4 * Groups consecutive sending neurons; with levels, groups
// of input neurons take their products from the two levels.
template <int Groups, class Rec>
ZELK_INLINE void change_group(Rec* r, const double* delta, const two_levels* levels, int count) {
  double4 out[Groups];
  bool two = levels != nullptr;
  for (int g = 0; g < Groups; ++g) {
    const Rec* t = r + 4 * g;
    out[g] = double4{t[0].out, t[1].out, t[2].out, t[3].out};
    two = two && two_valued(out[g]);
  }
  if (two)
    change_senders<Groups>(r, *levels, out, count);
  else
    change_senders<Groups>(r, products{delta, splat4(train_rate)}, out, count);
}

// All sending neurons of one layer: sixteen, eight or four at a time, then
// singly.
template <class Rec>
ZELK_INLINE void change_layer(Rec* r, int senders, const double* delta, const two_levels* levels,
                              int count) {
  int n = 0;
  for (; n + 16 <= senders; n += 16) change_group<4>(r + n, delta, levels, count);
  for (; n + 8 <= senders; n += 8) change_group<2>(r + n, delta, levels, count);
  for (; n + 4 <= senders; n += 4) change_group<1>(r + n, delta, levels, count);
  for (; n < senders; ++n) change_sender(r[n], delta, count);
}

}  // namespace

ZELK_HOT_CLONES void pass_three() {
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;
  const int inputs = network.input + 1;

  // Hidden-to-output weights, from the output deltas of the forward pass.
  double out_delta[max_outputs];
  for (int o = 0; o < outputs; ++o) out_delta[o] = output_neuron[o].delta;
  change_layer(inner_neuron, hidden, out_delta, nullptr, outputs);

  // Input-to-hidden weights, from the hidden deltas of pass_two.
  double mid_delta[max_hidden];
  two_levels levels;
  for (int h = 0; h < hidden; ++h) {
    mid_delta[h] = inner_neuron[h].delta;
    levels.low[h] = splat4((0.1 * mid_delta[h]) * train_rate);
    levels.high[h] = splat4((0.9 * mid_delta[h]) * train_rate);
  }
  change_layer(input_neuron, inputs, mid_delta, &levels, hidden);
}

int see_if_learned() {
  for (int p = 0; p <= target_num; ++p)
    if (!learned_it[p]) return 0;
  return 1;
}

}  // namespace zelk
