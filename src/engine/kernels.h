// The fast learning steps ("kernels"), one build for each instruction set.
// Every kernel has the one signature: learning steps on pairs first..last in
// turn, the same bits as the reference's passes, within a training run
// (backprop.h). learning_steps.cpp is the only place that picks one.
#pragma once

#include <utility>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/small_step.h"

namespace zelk {

using kernel_fn = void (*)(int first, int last);
// The final check of the network as a run holds it (kept_check.h).
using check_fn = pair_check_rec (*)();

struct kernel_set {
  // By hidden - 1 and outputs - 1, for small_step_fits() networks.
  kernel_fn small[small_most_hidden][small_most_outputs];
  check_fn small_check[small_most_hidden][small_most_outputs];
  // By hidden_class and output_class, for any network.
  kernel_fn lanes[hidden_classes][output_classes];
  // The check of the lanes step's layout, by the same classes.
  check_fn lanes_check[hidden_classes][output_classes];
};

namespace kernel_detail {

template <class Build, int H, int... O>
constexpr void fill_small_row(kernel_set& set, std::integer_sequence<int, O...>) {
  ((set.small[H][O] = Build::template small<H + 1, O + 1>), ...);
  ((set.small_check[H][O] = Build::template small_check<H + 1, O + 1>), ...);
}
template <class Build, int H, int... O>
constexpr void fill_lanes_row(kernel_set& set, std::integer_sequence<int, O...>) {
  ((set.lanes[H][O] = Build::template lanes<hidden_lanes[H], output_lanes[O]>), ...);
  ((set.lanes_check[H][O] = Build::template lanes_check<hidden_lanes[H], output_lanes[O]>), ...);
}
template <class Build, int... H>
constexpr void fill(kernel_set& set, std::integer_sequence<int, H...>) {
  (fill_small_row<Build, H>(set, std::make_integer_sequence<int, small_most_outputs>{}), ...);
}
template <class Build, int... H>
constexpr void fill_lanes(kernel_set& set, std::integer_sequence<int, H...>) {
  (fill_lanes_row<Build, H>(set, std::make_integer_sequence<int, output_classes>{}), ...);
}

}  // namespace kernel_detail

// A build's set from its entry points, Build::small<Hidden, Outputs> and
// Build::lanes<hidden lanes, output lanes>, and their checks small_check and
// lanes_check.
template <class Build>
constexpr kernel_set make_kernel_set() {
  kernel_set set{};
  kernel_detail::fill<Build>(set, std::make_integer_sequence<int, small_most_hidden>{});
  kernel_detail::fill_lanes<Build>(set, std::make_integer_sequence<int, hidden_classes>{});
  return set;
}

extern const kernel_set baseline_kernels, avx2_kernels, avx512_kernels;

// The set of the build that runs (instruction_sets.cpp).
extern const kernel_set* running_kernels;

}  // namespace zelk
