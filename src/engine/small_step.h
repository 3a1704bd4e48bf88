// The learning step of small networks (small_step_fits()), their hidden and
// output counts known at compile time: every value of the step stays in a
// register. A step is one long chain of dependent operations here, so what
// counts is how many of them wait on memory. Every weight row is read and
// written as one vector of two or four lanes (lanes past the layer written
// back unchanged), so that each load takes its value straight from the store
// of the step before. It works on the records themselves.
#pragma once

#include <type_traits>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/lanes.h"
#include "engine/step_ops.h"

namespace zelk {

constexpr int small_most_inputs = 16, small_most_hidden = 4, small_most_outputs = 4;

inline bool small_step_fits() {
  return network.input < small_most_inputs && network.in_mid_layer < small_most_hidden &&
         network.output < small_most_outputs;
}

namespace small_detail {

template <int Count>
using row_vector = std::conditional_t<(Count <= 2), double2, double4>;

// Lanes from Count on set to 0.
template <int Count, class V>
ZELK_INLINE void clear_past(V& v) {
  for (int k = Count; k < static_cast<int>(sizeof(V) / sizeof(double)); ++k) v[k] = 0.0;
}

// The first Count weights of a sending neuron, as one vector of type V:
// change k is (out * delta[k]) * rate plus momentum times change k - 1 (the
// neuron's old_wd before the first); the lanes from Count on are written
// back unchanged.
template <int Count, class V, class Rec, class Deltas>
ZELK_INLINE void change_row(Rec& r, double out, const Deltas& delta, double rate, double mom) {
  double chain = r.old_wd;
  V change = {};
  for (int k = 0; k < Count; ++k) {
    chain = step::chained_change(chain, mom, out, static_cast<double>(delta[k]), rate);
    change[k] = chain;
  }
  r.old_wd = chain;
  const V w = load<V>(r.weight);
  V next = w + change;
  for (int k = Count; k < static_cast<int>(sizeof(V) / sizeof(double)); ++k) next[k] = w[k];
  store(r.weight, next);
}

template <int Hidden, int Outputs, class Isa>
ZELK_INLINE void small_step(int pair) {
  using hidden_vector = row_vector<Hidden>;
  using output_vector = row_vector<Outputs>;
  const char* row = the_inputs[pair];
  const int inputs = network.input + 1;
  const double rate = train_rate, mom = momentum;

  // The sums into the hidden and the output neurons start from their first
  // term rather than from 0 + it: the two differ only in the sign of a zero
  // sum, and the activation turns either zero into the same output.
  double v[small_most_inputs];
  v[0] = presented_value(row[0]);
  input_neuron[0].out = v[0];
  hidden_vector mid = load<hidden_vector>(input_neuron[0].weight) * splat<hidden_vector>(v[0]);
  for (int i = 1; i < inputs; ++i) {
    v[i] = presented_value(row[i]);
    input_neuron[i].out = v[i];
    mid = mid + load<hidden_vector>(input_neuron[i].weight) * splat<hidden_vector>(v[i]);
  }
  // Lanes past the layer hold sums of weight slots not in use, which a file
  // may fill with anything: they are set to 0, so that their exps stay cheap.
  clear_past<Hidden>(mid);
  mid = step::activation<hidden_vector, Isa>(mid);
  for (int h = 0; h < Hidden; ++h) inner_neuron[h].out = mid[h];

  output_vector y = load<output_vector>(inner_neuron[0].weight) * splat<output_vector>(mid[0]);
  for (int h = 1; h < Hidden; ++h)
    y = y + load<output_vector>(inner_neuron[h].weight) * splat<output_vector>(mid[h]);
  clear_past<Outputs>(y);
  y = step::activation<output_vector, Isa>(y);

  const output_vector diff = load<output_vector>(target[pair]) - y;
  const output_vector d = step::output_delta(diff, y);
  int learned = 1;
  for (int o = 0; o < Outputs; ++o) {
    output_neuron[o].out = y[o];
    output_neuron[o].delta = d[o];
    const double error = std::fabs(diff[o]);
    if (!(error <= margin)) learned = 0;
    note_error(error);
  }
  learned_it[pair] = learned;

  // Hidden deltas, from the hidden-to-output weights before their change.
  double mid_delta[Hidden];
  for (int h = 0; h < Hidden; ++h) {
    double sum = 0.0;
    for (int o = 0; o < Outputs; ++o) sum = sum + d[o] * inner_neuron[h].weight[o];
    mid_delta[h] = step::hidden_delta(sum, mid[h]);
    inner_neuron[h].delta = mid_delta[h];
  }

  // The weight changes: each sending neuron's chain in index order.
  for (int h = 0; h < Hidden; ++h)
    change_row<Outputs, output_vector>(inner_neuron[h], mid[h], d, rate, mom);
  for (int n = 0; n < inputs; ++n)
    change_row<Hidden, hidden_vector>(input_neuron[n], v[n], mid_delta, rate, mom);
}

}  // namespace small_detail

// Steps on pairs first..last in turn.
template <int Hidden, int Outputs, class Isa>
ZELK_INLINE void small_steps(int first, int last) {
  for (int pair = first; pair <= last; ++pair) small_detail::small_step<Hidden, Outputs, Isa>(pair);
}

}  // namespace zelk
