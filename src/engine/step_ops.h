// The operations of a learning step, each written once for the fast
// learning steps (kernels.h): the input rule, the activation, the output
// delta, the hidden delta with its single-precision step and the chained
// weight change. They take doubles or vectors of 2, 4 or 8 lanes alike, and
// lane k of a vector gives what the double form gives: every operation is a
// separate multiply, add or subtract, in the order written here. The
// reference (reference.h) spells the same arithmetic out on its own, as the
// definition the kernels are held to; a change to the learning rule is made
// in both.
//
// Every operation is always inlined: each kernel build carries its own copy,
// compiled for its instruction set, and no symbol is shared between builds.
#pragma once

#include "engine/exp_correct.h"
#include "engine/instruction_sets.h"
#include "engine/lanes.h"
#include "engine/single_precision.h"

namespace zelk::step {

// The input rule: a pattern character is presented high when it lies above
// '0' read as a signed char. On a vector of signed chars, lane by lane
// (all ones where high).
template <class C>
ZELK_INLINE auto presented_high(C ch) {
  return ch > '0';
}
// The values presented for a low (0) and a high (1) input.
inline constexpr double presented_values[2] = {0.1, 0.9};

// The activation of a net input, on every lane: 1 / (e^(-squash net) + 1).
template <class V, class Isa>
ZELK_INLINE V activation(V net) {
  return 1.0 / (exp_correct_lanes<V, Isa>(splat<V>(-squash) * net) + 1.0);
}

// The delta of an output neuron from its output and target - output.
template <class V>
ZELK_INLINE V output_delta(V diff, V out) {
  return diff * out * (1.0 - out);
}

// The delta of a hidden neuron from its error sum (the sum over the outputs
// of delta times weight) and its output: both rounded to single precision,
// the product formed in double.
ZELK_INLINE double hidden_delta(double error_sum, double out) {
  const double s = to_single(error_sum);
  const double y = to_single(out);
  return y * (1.0 - y) * s;
}

// The chained weight change: a sending neuron's change for its receiver k
// is its change for k - 1 (its old_wd before the first) times the momentum,
// plus the sender's output times the receiver's delta times the rate. The
// first term and the chaining are two operations, since a kernel may form
// the term once for many senders.
template <class V>
ZELK_INLINE V change_term(V out, V delta, V rate) {
  return (out * delta) * rate;
}
template <class V>
ZELK_INLINE V chained_change(V chain, V mom, V term) {
  return chain * mom + term;
}
template <class V>
ZELK_INLINE V chained_change(V chain, V mom, V out, V delta, V rate) {
  return chained_change(chain, mom, change_term(out, delta, rate));
}

}  // namespace zelk::step
