// The final check's figures for the network as a training run holds it, in
// the middle of the run: the forward pass of every stored pair with the
// weights read where the run keeps them, nothing written. The sums add their
// terms in the order the steps add them, so the outputs are the bits the
// reference's forward pass gives for the same weights. The run's stop rule
// makes this check after every epoch whose flags count every pair, so it is
// built for speed like the steps.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/input_columns.h"
#include "engine/lanes.h"
#include "engine/small_step.h"

namespace zelk {

namespace check_detail {

// The figures so far, pair after pair in index order.
struct tally {
  pair_check_rec check{target_num + 1, 0, 0.0, 0};
  bool first = true;

  // One pair's figures from its largest error (a NaN when any is one: it
  // outweighs every number, as the plain check's scan lets it) and whether
  // every output is within: the same figures as that scan output by output.
  ZELK_INLINE void add_pair(int pair, double largest, bool within) {
    if (first || replaces_worst_error(largest, check.worst_error)) {
      check.worst_error = largest;
      check.worst_pair = pair;
      first = false;
    }
    if (within) ++check.within;
  }

  template <class Outputs>
  ZELK_INLINE void add(int pair, const Outputs& out) {
    const int outputs = network.output + 1;
    bool within = true, nan = false;
    double largest = 0.0;
    for (int o = 0; o < outputs; ++o) {
      const double error = std::fabs(target[pair][o] - out[o]);
      if (!(error <= margin)) within = false;
      if (error != error) nan = true;
      largest = error > largest ? error : largest;
    }
    add_pair(pair, nan ? std::numeric_limits<double>::quiet_NaN() : largest, within);
  }

  // The lanes' outputs four at a time where they fill a quad.
  template <int Outputs>
  ZELK_INLINE void add(int pair, const lanes<Outputs>& out) {
    const int outputs = network.output + 1;
    const double* wanted = target[pair];
    const double4 allowed = splat4(margin);
    long4 within4 = ~long4{}, nan4 = long4{};
    double4 largest4 = {};
    int o = 0;
    if constexpr (lanes<Outputs>::quads > 0)
      for (; o + 4 <= outputs; o += 4) {
        const double4 error = magnitude(load4(wanted + o) - out.q[o / 4]);
        within4 &= error <= allowed;
        nan4 |= error != error;
        largest4 = error > largest4 ? error : largest4;
      }
    bool within = every_true(within4), nan = !every_true(nan4 == long4{});
    double largest =
        std::max(std::max(largest4[0], largest4[1]), std::max(largest4[2], largest4[3]));
    for (; o < outputs; ++o) {
      const double error = std::fabs(wanted[o] - out[o]);
      if (!(error <= margin)) within = false;
      if (error != error) nan = true;
      largest = error > largest ? error : largest;
    }
    add_pair(pair, nan ? std::numeric_limits<double>::quiet_NaN() : largest, within);
  }
};

}  // namespace check_detail

// The lanes step's layout: the input layer's weights in their columns. A
// pattern's sums there cross the lanes once for every four inputs, which is
// the price the step pays for its weight changes; the check changes none, so
// with more than a couple of pairs it first lays the weights out as the
// records do (a row of hidden weights for each input) and then adds each
// input's row into the sums of two pairs at a time, their chains side by
// side. Either way each sum adds its terms in input order.
struct check_rows_rec {
  alignas(64) double weight[max_inputs][max_hidden + 2];  // rows of whole quads
};
extern check_rows_rec check_rows;

// Lane k of a pattern's sums += row[k] * x, for the Hidden lanes; the rows
// hold 0 past the layer, so those lanes take 0 and are never used.
template <int Hidden>
ZELK_INLINE void add_row(lanes<Hidden>& mid, const double* row, double x) {
  const double4 xx = splat4(x);
  for (int q = 0; q < lanes<Hidden>::quads; ++q) mid.q[q] = mid.q[q] + load4(row + 4 * q) * xx;
  if constexpr (Hidden % 4 != 0)
    mid.tail = mid.tail + load2(row + 4 * lanes<Hidden>::quads) * low_half(xx);
}

template <int Hidden, int Outputs, class Isa, int Pairs>
ZELK_INLINE void check_from_rows(int first, check_detail::tally& t) {
  const int inputs = network.input + 1;
  const char* row[Pairs];
  for (int k = 0; k < Pairs; ++k) row[k] = the_inputs[first + k];
  lanes<Hidden> mid[Pairs];
  for (int i = 0; i < inputs; ++i)
    for (int k = 0; k < Pairs; ++k)
      add_row<Hidden>(mid[k], check_rows.weight[i], presented_value(row[k][i]));
  for (int k = 0; k < Pairs; ++k) {
    lanes<Outputs> out;
    outputs_from_hidden_sums<Hidden, Outputs, Isa>(mid[k], out);
    t.add(first + k, out);
  }
}

template <int Hidden, int Outputs, class Isa>
ZELK_INLINE pair_check_rec lanes_check() {
  using namespace check_detail;
  tally t;
  if (target_num < 2) {
    for (int pair = 0; pair <= target_num; ++pair) {
      lanes<Hidden> mid;
      lanes<Outputs> out;
      add_column_terms<Hidden>(run_patterns[pair], mid);
      outputs_from_hidden_sums<Hidden, Outputs, Isa>(mid, out);
      t.add(pair, out);
    }
    return t.check;
  }
  const int inputs = network.input + 1;
  const int hidden = network.in_mid_layer + 1;
  for (int i = 0; i < inputs; ++i) {
    double* w = check_rows.weight[i];
    for (int h = 0; h < hidden; ++h) w[h] = input_columns.weight[h][i];
    for (int h = hidden; h < Hidden; ++h) w[h] = 0.0;
  }
  int pair = 0;
  for (; pair + 1 <= target_num; pair += 2) check_from_rows<Hidden, Outputs, Isa, 2>(pair, t);
  for (; pair <= target_num; ++pair) check_from_rows<Hidden, Outputs, Isa, 1>(pair, t);
  return t.check;
}

// The small step's records, read as the small step reads them: each row as
// one vector, the sums started from their first term (the sign of a zero
// sum is all that differs from 0 + it, and the activation gives both zeros
// the same output).
template <int Hidden, int Outputs, class Isa>
ZELK_INLINE pair_check_rec small_check() {
  using hidden_vector = small_detail::row_vector<Hidden>;
  using output_vector = small_detail::row_vector<Outputs>;
  check_detail::tally t;
  const int inputs = network.input + 1;
  for (int pair = 0; pair <= target_num; ++pair) {
    const char* row = the_inputs[pair];
    hidden_vector mid =
        load<hidden_vector>(input_neuron[0].weight) * splat<hidden_vector>(presented_value(row[0]));
    for (int i = 1; i < inputs; ++i)
      mid = mid + load<hidden_vector>(input_neuron[i].weight) *
                      splat<hidden_vector>(presented_value(row[i]));
    small_detail::clear_past<Hidden>(mid);
    mid = step::activation<hidden_vector, Isa>(mid);
    output_vector y = load<output_vector>(inner_neuron[0].weight) * splat<output_vector>(mid[0]);
    for (int h = 1; h < Hidden; ++h)
      y = y + load<output_vector>(inner_neuron[h].weight) * splat<output_vector>(mid[h]);
    small_detail::clear_past<Outputs>(y);
    y = step::activation<output_vector, Isa>(y);
    t.add(pair, y);
  }
  return t.check;
}

}  // namespace zelk
