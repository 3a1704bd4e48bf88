// The forward pass with the sums of a layer side by side, shared by the
// forward pass on its own and the whole learning step.
#pragma once

#include <cmath>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/lanes.h"
#include "engine/plain_loops.h"

namespace zelk {

// The input rule as a table rather than a branch: patterns mix '0' and '1'
// unpredictably. The same values four times over, for the lanes.
inline constexpr double presented[2] = {0.1, 0.9};
alignas(32) inline constexpr double presented_in_lanes[2][4] = {
    {presented[0], presented[0], presented[0], presented[0]},
    {presented[1], presented[1], presented[1], presented[1]}};
ZELK_INLINE int presented_index(char ch) { return static_cast<signed char>(ch) - '0' >= 1; }
ZELK_INLINE double presented_value(char ch) { return presented[presented_index(ch)]; }

// calc_out on every lane: the same operations as the single-value one.
template <class V, class Product>
ZELK_INLINE V activate_vector(V net) {
  return 1.0 / (exp_correct_lanes<V, Product>(splat<V>(-squash) * net) + 1.0);
}
template <int N, class Product>
ZELK_INLINE void activate(lanes<N>& net) {
  for (int k = 0; k < lanes<N>::quads; ++k) net.q[k] = activate_vector<double4, Product>(net.q[k]);
  if constexpr (N % 4 != 0) net.tail = activate_vector<double2, Product>(net.tail);
}

// The input neurons' terms in the hidden sums. When the layer fills the
// lanes, every row is read in full.
template <bool Stored, bool Full, int Hidden>
ZELK_INLINE void add_input_terms_of(const char* row, lanes<Hidden>& mid) {
  const int hidden = network.in_mid_layer + 1;
  for (int i = 0; i <= network.input; ++i) {
    const double4 v = load4(presented_in_lanes[presented_index(row[i])]);
    if (Stored) input_neuron[i].out = v[0];
    if (Full)
      mid.add_product(input_neuron[i].weight, v);
    else
      mid.add_product_of_row(input_neuron[i].weight, v, hidden);
  }
}
template <bool Stored, int Hidden>
ZELK_INLINE void add_input_terms(const char* row, lanes<Hidden>& mid) {
  if (network.in_mid_layer + 1 == Hidden)
    add_input_terms_of<Stored, true>(row, mid);
  else
    add_input_terms_of<Stored, false>(row, mid);
}

// The rest of the pass once mid holds the hidden sums.
template <int Hidden, int Outputs, class Product>
ZELK_INLINE void forward_from_hidden_sums(int pair, lanes<Hidden>& mid, lanes<Outputs>& out) {
  const bool stored = pair != -1;
  const int hidden = network.in_mid_layer + 1;
  const int outputs = network.output + 1;

  activate<Hidden, Product>(mid);
  for (int h = 0; h < hidden; ++h) inner_neuron[h].out = mid[h];

  for (int h = 0; h < hidden; ++h) out.add_product_of_row(inner_neuron[h].weight, mid[h], outputs);
  activate<Outputs, Product>(out);

  if (!stored) {
    for (int o = 0; o < outputs; ++o) output_neuron[o].out = out[o];
    return;
  }
  const double* wanted = target[pair];
  int learned = 1;
  for (int o = 0; o < outputs; ++o) {
    const double y = out[o];
    output_neuron[o].out = y;
    const double diff = wanted[o] - y;
    output_neuron[o].delta = diff * y * (1.0 - y);
    const double error = std::fabs(diff);
    if (!(error <= margin)) learned = 0;
    note_error(error);
  }
  learned_it[pair] = learned;
}

// The pass keeps every sum in ascending order of the sending neuron but runs
// the sums of all receiving neurons side by side: a sending neuron's weights
// are contiguous, so one step adds its term to every receiver at once. Hidden
// lanes Hidden and output lanes Outputs cover the current layer sizes; lanes
// past them are computed and thrown away. The hidden and output outputs are
// left in mid and out as well as in the records. row is pattern_row(pair).
template <int Hidden, int Outputs, class Product>
ZELK_INLINE void forward_lanes(int pair, const char* row, lanes<Hidden>& mid, lanes<Outputs>& out) {
  if (pair != -1)
    add_input_terms<true>(row, mid);
  else
    add_input_terms<false>(row, mid);
  forward_from_hidden_sums<Hidden, Outputs, Product>(pair, mid, out);
}

// Lane counts by layer size: 2, 4, 8 or 10 hidden; 2, 4, 8 .. 20 outputs.
constexpr int hidden_lanes[] = {2, 4, 8, 10};
constexpr int output_lanes[] = {2, 4, 8, 12, 16, 20};
constexpr int hidden_classes = 4, output_classes = 6;

inline int hidden_class(int count) { return count <= 2 ? 0 : count <= 4 ? 1 : count <= 8 ? 2 : 3; }
inline int output_class(int count) { return count <= 2 ? 0 : count <= 4 ? 1 : (count + 3) / 4; }

}  // namespace zelk
