// The input-to-hidden weights as columns during a run of learning steps: one
// row per hidden neuron, the inputs side by side in it. A weight change then
// needs no crossing of lanes: each input's chain of changes runs down the
// hidden neurons in its own lane, and the changes of four inputs land on four
// neighbouring weights. The forward pass crosses the lanes instead, on the
// products, so that each hidden sum still adds its terms in input order. The
// records are filled into the columns when a run starts and written back
// when it ends; nothing else reads the columns.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/lanes.h"
#include "engine/step_ops.h"

namespace zelk {

constexpr int column_inputs = (max_inputs + 3) / 4 * 4;  // whole groups of four
constexpr int column_groups = column_inputs / 4;

struct input_columns_rec {
  // weight[h][i] is input_neuron[i].weight[h]. Rows of hidden neurons past
  // the layer hold 0 (their sums stay 0); the lanes of inputs past the layer
  // start at 0 and take no part.
  // Rows of whole cache lines (152 doubles are 19 lines), for the changes
  // eight inputs at a time.
  alignas(64) double weight[max_hidden][column_inputs];
  alignas(64) double old_wd[column_inputs];
};
extern input_columns_rec input_columns;

// The columns from the records, and the patterns' codes.
void fill_input_columns();
// The columns back into the records, and each input's out as the last pair
// presented it.
void write_back_input_columns(int last_pair);

// The lanes of a group of four inputs, by the group's code (bit j set when
// input j is presented high): the input values, and the mask of high lanes.
struct group_lanes_rec {
  alignas(32) double value[16][4];
  alignas(32) long long high[16][4];
};
inline constexpr group_lanes_rec group_lanes = [] {
  group_lanes_rec t{};
  for (int code = 0; code < 16; ++code)
    for (int j = 0; j < 4; ++j) {
      const bool high = (code >> j) & 1;
      t.value[code][j] = step::presented_values[high];
      t.high[code][j] = high ? -1 : 0;
    }
  return t;
}();

// A pattern as the codes of its groups of four inputs.
struct lit_inputs {
  unsigned char code[column_groups];

  lit_inputs() = default;
  ZELK_INLINE explicit lit_inputs(const char* row) {
    using char16 = signed char __attribute__((vector_size(16)));
    const int inputs = network.input + 1;
    // The whole row, of a size known here: the characters past the layer
    // only fill lanes that take no part.
    alignas(16) signed char lit[column_inputs + 16] = {};
    std::memcpy(lit, row, max_inputs);
    // One byte per input, 1 when it is presented high (above '0', signed).
    for (int i = 0; i < inputs; i += 16) {
      char16 c;
      std::memcpy(&c, lit + i, sizeof c);
      c = step::presented_high(c) & 1;
      std::memcpy(lit + i, &c, sizeof c);
    }
    for (int g = 0; 4 * g < inputs; ++g) {
      const signed char* b = lit + 4 * g;
      if constexpr (std::endian::native == std::endian::little) {
        // The four bytes gathered into bits 0..3 of the top byte.
        std::uint32_t bytes;
        std::memcpy(&bytes, b, sizeof bytes);
        code[g] = static_cast<unsigned char>((bytes * 0x01020408u) >> 24);
      } else {
        code[g] = static_cast<unsigned char>(b[0] | b[1] << 1 | b[2] << 2 | b[3] << 3);
      }
    }
  }
  ZELK_INLINE long4 mask(int g) const {
    long4 m;
    std::memcpy(&m, group_lanes.high[code[g]], sizeof m);
    return m;
  }
  ZELK_INLINE double4 values(int g) const { return load4(group_lanes.value[code[g]]); }
};
// The stored pairs' patterns as codes, made when a run starts (the patterns
// do not change within a run).
extern lit_inputs run_patterns[max_pairs];

// The terms of the inputs of group g in the hidden sums, the first Count of
// its four inputs. Each four products of a hidden quad are turned into one
// vector per input.
template <int Hidden, int Count>
ZELK_INLINE void add_group_terms(int g, double4 x, lanes<Hidden>& mid) {
  const auto& w = input_columns.weight;
  const int at = 4 * g;
  for (int q = 0; q < lanes<Hidden>::quads; ++q) {
    double4 terms[4];
    transpose4(load4(w[4 * q] + at) * x, load4(w[4 * q + 1] + at) * x, load4(w[4 * q + 2] + at) * x,
               load4(w[4 * q + 3] + at) * x, terms);
    for (int i = 0; i < Count; ++i) mid.q[q] = mid.q[q] + terms[i];
  }
  if constexpr (Hidden % 4 != 0) {
    constexpr int h = 4 * lanes<Hidden>::quads;
    const double4 a = load4(w[h] + at) * x, b = load4(w[h + 1] + at) * x;
    const double4 even = __builtin_shufflevector(a, b, 0, 4, 2, 6);
    const double4 odd = __builtin_shufflevector(a, b, 1, 5, 3, 7);
    const double2 terms[4] = {low_half(even), low_half(odd), high_half(even), high_half(odd)};
    for (int i = 0; i < Count; ++i) mid.tail = mid.tail + terms[i];
  }
}

// Every input's terms in the hidden sums, in input order.
template <int Hidden>
ZELK_INLINE void add_column_terms(const lit_inputs& lit, lanes<Hidden>& mid) {
  const int inputs = network.input + 1;
  int g = 0;
  for (; 4 * g + 4 <= inputs; ++g) add_group_terms<Hidden, 4>(g, lit.values(g), mid);
  switch (inputs - 4 * g) {
    case 3:
      add_group_terms<Hidden, 3>(g, lit.values(g), mid);
      break;
    case 2:
      add_group_terms<Hidden, 2>(g, lit.values(g), mid);
      break;
    case 1:
      add_group_terms<Hidden, 1>(g, lit.values(g), mid);
      break;
    default:
      break;
  }
}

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

// The same changes eight inputs to a vector, with AVX-512F; only for
// processors that have it.
void change_columns_avx512(const lit_inputs& lit, const double* mid_delta);

}  // namespace zelk
