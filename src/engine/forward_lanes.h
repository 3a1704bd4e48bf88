// The forward pass of the lanes step with the sums of a layer side by side.
#pragma once

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/lanes.h"
#include "engine/output_columns.h"
#include "engine/step_ops.h"

namespace zelk {

// The value an input is presented with, by a table rather than a branch:
// patterns mix '0' and '1' unpredictably.
ZELK_INLINE int presented_index(char ch) {
  return step::presented_high(static_cast<signed char>(ch));
}
ZELK_INLINE double presented_value(char ch) { return step::presented_values[presented_index(ch)]; }

// The activation on every lane.
template <int N, class Isa>
ZELK_INLINE void activate(lanes<N>& net) {
  for (int k = 0; k < lanes<N>::quads; ++k) net.q[k] = step::activation<double4, Isa>(net.q[k]);
  if constexpr (N % 4 != 0) net.tail = step::activation<double2, Isa>(net.tail);
}

// |v| lane by lane.
template <class V>
ZELK_INLINE V magnitude(V v) {
  using bits = std::conditional_t<sizeof(V) == sizeof(double4), long4, long2>;
  return __builtin_bit_cast(V, __builtin_bit_cast(bits, v) & 0x7fffffffffffffffLL);
}

// The output deltas, the learned flag and the worst error of a stored pair,
// four outputs at a time where they fill a quad; the rest one by one. The
// deltas go to out_delta, and with the outputs to the records when `keep`.
template <int Outputs>
ZELK_INLINE void output_deltas(int pair, const lanes<Outputs>& out, double* out_delta, bool keep) {
  const int outputs = network.output + 1;
  const double* wanted = target[pair];
  int learned = 1;
  int o = 0;
  if constexpr (lanes<Outputs>::quads > 0) {
    const double4 allowed = splat4(margin);
    long4 within = ~long4{};
    double4 worst = {};
    for (; o + 4 <= outputs; o += 4) {
      const double4 y = out.q[o / 4];
      const double4 diff = load4(wanted + o) - y;
      const double4 delta = step::output_delta(diff, y);
      store4(out_delta + o, delta);
      const double4 even = __builtin_shufflevector(y, delta, 0, 4, 2, 6);
      const double4 odd = __builtin_shufflevector(y, delta, 1, 5, 3, 7);
      const double4 first = __builtin_shufflevector(even, odd, 0, 1, 4, 5);
      const double4 second = __builtin_shufflevector(even, odd, 2, 3, 6, 7);
      if (keep) {
        std::memcpy(output_neuron + o, &first, sizeof first);
        std::memcpy(output_neuron + o + 2, &second, sizeof second);
      }
      const double4 error = magnitude(diff);
      within &= error <= allowed;
      worst = worst > error ? worst : error;
    }
    if (o > 0) {
      if (!every_true(within)) learned = 0;
      // A NaN error takes the order of the outputs; otherwise the largest.
      if (every_true(worst == worst)) {
        const double2 half =
            low_half(worst) > high_half(worst) ? low_half(worst) : high_half(worst);
        note_error(half[0] > half[1] ? half[0] : half[1]);
      } else {
        for (int k = 0; k < o; ++k) note_error(std::fabs(wanted[k] - out[k]));
      }
    }
  }
  for (; o < outputs; ++o) {
    const double y = out[o];
    const double diff = wanted[o] - y;
    out_delta[o] = step::output_delta(diff, y);
    if (keep) output_neuron[o] = {y, out_delta[o]};
    const double error = std::fabs(diff);
    if (!(error <= margin)) learned = 0;
    note_error(error);
  }
  learned_it[pair] = learned;
}

// The output layer of a pattern once mid holds its hidden sums: mid then
// holds the hidden outputs, out the outputs.
template <int Hidden, int Outputs, class Isa>
ZELK_INLINE void outputs_from_hidden_sums(lanes<Hidden>& mid, lanes<Outputs>& out) {
  activate<Hidden, Isa>(mid);
  add_output_terms<Hidden, Outputs>(mid, out);
  activate<Outputs, Isa>(out);
}

// The rest of the pass of a stored pair once mid holds the hidden sums; the
// output deltas go to out_delta, and the layers' outputs and the deltas to
// the records when `keep` (the last step of a run of steps: nothing reads
// them in between).
template <int Hidden, int Outputs, class Isa>
ZELK_INLINE void forward_from_hidden_sums(int pair, lanes<Hidden>& mid, lanes<Outputs>& out,
                                          double* out_delta, bool keep) {
  const int hidden = network.in_mid_layer + 1;
  outputs_from_hidden_sums<Hidden, Outputs, Isa>(mid, out);
  if (keep)
    for (int h = 0; h < hidden; ++h) inner_neuron[h].out = mid[h];
  output_deltas(pair, out, out_delta, keep);
}

// Lane counts by layer size: 2, 4, 8 or 10 hidden; 2, 4, 8 .. 20 outputs.
constexpr int hidden_lanes[] = {2, 4, 8, 10};
constexpr int output_lanes[] = {2, 4, 8, 12, 16, 20};
constexpr int hidden_classes = 4, output_classes = 6;

inline int hidden_class(int count) { return count <= 2 ? 0 : count <= 4 ? 1 : count <= 8 ? 2 : 3; }
inline int output_class(int count) { return count <= 2 ? 0 : count <= 4 ? 1 : (count + 3) / 4; }

}  // namespace zelk
