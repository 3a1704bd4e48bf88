// The lanes step's changes of the input layer's weights in their columns
// (input_columns.h), one template for vectors of four or eight inputs. Apart
// from the builds that include it at the top, kernels_avx512.cpp includes it
// inside its AVX-512F region, so that its eight-input routine is built for
// that instruction set with these templates inlined into it.
#pragma once

#include "engine/backprop.h"
#include "engine/input_columns.h"
#include "engine/lanes.h"
#include "engine/step_ops.h"

namespace zelk {

// The input layer's weight changes, Width inputs to a vector: an input's
// change for hidden neuron h is (out * delta[h]) * rate plus momentum times
// its change for h - 1 (old_wd before the first), and out is 0.1 or 0.9, so
// the change's first term is one of two products, formed once per step. The
// vector type comes from a policy: four inputs (double4, column_quads below)
// or eight (with AVX-512F, kernels_avx512.cpp), with the same operations in
// the same order, so the same bits.
//   Columns::vector, Columns::mask, Columns::width (inputs a vector), and
//   Columns::most (vectors side by side at most, a power of two);
//   Columns::high(lit, v, groups), the mask of high inputs of vector v;
//   Columns::pick(mask, high, low), Columns::load, store and splat.

// N vectors of inputs from vector v on: their chains run down the hidden
// neurons side by side.
template <class Columns, int N>
ZELK_INLINE void change_column_vectors(const lit_inputs& lit, int v, int groups,
                                       const typename Columns::vector (*term)[2], int hidden,
                                       typename Columns::vector mom) {
  using vector = typename Columns::vector;
  constexpr int width = Columns::width;
  auto& c = input_columns;
  typename Columns::mask high[N];
  vector chain[N];
  for (int k = 0; k < N; ++k) {
    high[k] = Columns::high(lit, v + k, groups);
    chain[k] = Columns::load(c.old_wd + width * (v + k));
  }
  for (int h = 0; h < hidden; ++h) {
    const vector low_change = term[h][0];
    for (int k = 0; k < N; ++k) {
      chain[k] =
          step::chained_change(chain[k], mom, Columns::pick(high[k], term[h][1], low_change));
      double* w = c.weight[h] + width * (v + k);
      Columns::store(w, Columns::load(w) + chain[k]);
    }
  }
  for (int k = 0; k < N; ++k) Columns::store(c.old_wd + width * (v + k), chain[k]);
}

// The first term of hidden neuron h's change for an input presented low
// (high = 0) or high (high = 1).
ZELK_INLINE double change_term(const double* mid_delta, int h, int high) {
  return step::change_term(step::presented_values[high], mid_delta[h], train_rate);
}

template <class Columns>
ZELK_INLINE void change_columns_by(const lit_inputs& lit, const double* mid_delta) {
  using vector = typename Columns::vector;
  const int hidden = network.in_mid_layer + 1;
  const int groups = (network.input + 4) / 4;
  constexpr int groups_a_vector = Columns::width / 4;
  const int vectors = (groups + groups_a_vector - 1) / groups_a_vector;
  vector term[max_hidden][2];
  for (int h = 0; h < hidden; ++h)
    for (int high = 0; high < 2; ++high)
      term[h][high] = Columns::splat(change_term(mid_delta, h, high));
  const vector mom = Columns::splat(momentum);
  int v = 0;
  if constexpr (Columns::most >= 4)
    for (; v + 4 <= vectors; v += 4)
      change_column_vectors<Columns, 4>(lit, v, groups, term, hidden, mom);
  for (; v + 2 <= vectors; v += 2)
    change_column_vectors<Columns, 2>(lit, v, groups, term, hidden, mom);
  if (v < vectors) change_column_vectors<Columns, 1>(lit, v, groups, term, hidden, mom);
}

// Four inputs to a vector: one group each.
template <class Isa>
struct column_quads {
  using vector = double4;
  using mask = long4;
  static constexpr int width = 4, most = 4;
  static ZELK_INLINE mask high(const lit_inputs& lit, int v, int) { return lit.mask(v); }
  static ZELK_INLINE vector pick(mask m, vector high, vector low) {
    return zelk::pick<Isa>(m, high, low);
  }
  static ZELK_INLINE vector load(const double* p) { return load4(p); }
  static ZELK_INLINE void store(double* p, vector x) { store4(p, x); }
  static ZELK_INLINE vector splat(double x) { return splat4(x); }
};

template <class Isa>
ZELK_INLINE void change_columns(const lit_inputs& lit, const double* mid_delta) {
  change_columns_by<column_quads<Isa>>(lit, mid_delta);
}

}  // namespace zelk
