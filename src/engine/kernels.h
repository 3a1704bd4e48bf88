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

// By hidden - 1 and outputs - 1, for small_step_fits() networks.
struct small_kernel_table {
  kernel_fn by_size[small_most_hidden][small_most_outputs];
  check_fn check_by_size[small_most_hidden][small_most_outputs];
};
// By hidden_class and output_class, for any network.
struct lanes_kernel_table {
  kernel_fn by_class[hidden_classes][output_classes];
  check_fn check_by_class[hidden_classes][output_classes];
};
// A build's set: the small kernels may be another build's (the AVX-512 set
// runs the AVX2 ones).
struct kernel_set {
  const small_kernel_table* small;
  lanes_kernel_table lanes;
};

namespace kernel_detail {

template <class Build, int H, int... O>
constexpr void fill_small_row(small_kernel_table& t, std::integer_sequence<int, O...>) {
  ((t.by_size[H][O] = Build::template small<H + 1, O + 1>), ...);
  ((t.check_by_size[H][O] = Build::template small_check<H + 1, O + 1>), ...);
}
template <class Build, int H, int... O>
constexpr void fill_lanes_row(lanes_kernel_table& t, std::integer_sequence<int, O...>) {
  ((t.by_class[H][O] = Build::template lanes<hidden_lanes[H], output_lanes[O]>), ...);
  ((t.check_by_class[H][O] = Build::template lanes_check<hidden_lanes[H], output_lanes[O]>), ...);
}
template <class Build, int... H>
constexpr void fill_small(small_kernel_table& t, std::integer_sequence<int, H...>) {
  (fill_small_row<Build, H>(t, std::make_integer_sequence<int, small_most_outputs>{}), ...);
}
template <class Build, int... H>
constexpr void fill_lanes(lanes_kernel_table& t, std::integer_sequence<int, H...>) {
  (fill_lanes_row<Build, H>(t, std::make_integer_sequence<int, output_classes>{}), ...);
}

}  // namespace kernel_detail

// A build's tables from its entry points, Build::small<Hidden, Outputs> and
// Build::lanes<hidden lanes, output lanes>, and their checks small_check and
// lanes_check.
template <class Build>
constexpr small_kernel_table make_small_kernels() {
  small_kernel_table t{};
  kernel_detail::fill_small<Build>(t, std::make_integer_sequence<int, small_most_hidden>{});
  return t;
}
template <class Build>
constexpr lanes_kernel_table make_lanes_kernels() {
  lanes_kernel_table t{};
  kernel_detail::fill_lanes<Build>(t, std::make_integer_sequence<int, hidden_classes>{});
  return t;
}

extern const small_kernel_table avx2_small_kernels;
extern const kernel_set baseline_kernels, avx2_kernels, avx512_kernels;

// The set of the build that runs (instruction_sets.cpp).
extern const kernel_set* running_kernels;

}  // namespace zelk
