// The forward pass: hidden outputs from the pattern, output outputs from the
// hidden ones, and for a stored pair the output deltas and the learned flag.
#include <cmath>
#include <utility>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/lanes.h"
#include "engine/plain_loops.h"
#include "script/cmdlang_state.h"  // run_input

namespace zelk {

// A table rather than a branch: patterns mix '0' and '1' unpredictably.
static constexpr double presented[2] = {0.1, 0.9};

double input_value(char ch) { return presented[static_cast<signed char>(ch) - '0' >= 1]; }

double target_value(char ch) { return ch >= '1' && ch <= '9' ? 0.9 : 0.1; }

const char* pattern_row(int pair) { return pair == -1 ? run_input : the_inputs[pair]; }

using engine_loops = plain_loops<exp_correct>;

double calc_out(double net) { return engine_loops::calc_out(net); }
double sum_into_mid(int pair, int neuron) { return engine_loops::sum_into_mid(pair, neuron); }
double sum_into_output(int neuron) { return engine_loops::sum_into_output(neuron); }

namespace {

// calc_out on every lane: the same operations as the single-value one.
template <int N, class Product>
ZELK_INLINE void activate(lanes<N>& net) {
  const double minus_squash = -squash;
  for (int k = 0; k < lanes<N>::quads; ++k)
    net.q[k] = 1.0 / (exp_correct_lanes<double4, Product>(splat4(minus_squash) * net.q[k]) + 1.0);
  if constexpr (N % 4 != 0)
    net.tail =
        1.0 /
        (exp_correct_lanes<double2, Product>(double2{minus_squash, minus_squash} * net.tail) + 1.0);
}

// The pass keeps every sum in ascending order of the sending neuron but runs
// the sums of all receiving neurons side by side: a sending neuron's weights
// are contiguous, so one step adds its term to every receiver at once. Hidden
// lanes Hidden and output lanes Outputs cover the current layer sizes; lanes
// past them are computed and thrown away.
template <int Hidden, int Outputs, class Product>
ZELK_INLINE void forward_pass(int pair) {
  const bool stored = pair != -1;
  const char* row = pattern_row(pair);

  lanes<Hidden> mid;
  for (int i = 0; i <= network.input; ++i) {
    const double v = input_value(row[i]);
    if (stored) input_neuron[i].out = v;
    mid.add_product(input_neuron[i].weight, v);
  }
  activate<Hidden, Product>(mid);
  for (int h = 0; h <= network.in_mid_layer; ++h) inner_neuron[h].out = mid[h];

  lanes<Outputs> out;
  for (int h = 0; h <= network.in_mid_layer; ++h) out.add_product(inner_neuron[h].weight, mid[h]);
  activate<Outputs, Product>(out);

  if (!stored) {
    for (int o = 0; o <= network.output; ++o) output_neuron[o].out = out[o];
    return;
  }
  const double* wanted = target[pair];
  int learned = 1;
  for (int o = 0; o <= network.output; ++o) {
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

template <int Hidden, int Outputs>
ZELK_WIDE void forward_pass_wide(int pair) {
  forward_pass<Hidden, Outputs, exp_detail::wide_product>(pair);
}
template <int Hidden, int Outputs>
void forward_pass_baseline(int pair) {
  forward_pass<Hidden, Outputs, exp_detail::dekker_product>(pair);
}

using pass_fn = void (*)(int);

// Lane counts by layer size: 2, 4, 8 or 10 hidden; 2, 4, 8 .. 20 outputs.
constexpr int hidden_lanes[] = {2, 4, 8, 10};
constexpr int output_lanes[] = {2, 4, 8, 12, 16, 20};

int hidden_class(int count) { return count <= 2 ? 0 : count <= 4 ? 1 : count <= 8 ? 2 : 3; }
int output_class(int count) { return count <= 2 ? 0 : count <= 4 ? 1 : (count + 3) / 4; }

template <int H, int... O>
constexpr void fill_row(pass_fn (&wide)[6], pass_fn (&base)[6], std::integer_sequence<int, O...>) {
  ((wide[O] = forward_pass_wide<hidden_lanes[H], output_lanes[O]>,
    base[O] = forward_pass_baseline<hidden_lanes[H], output_lanes[O]>),
   ...);
}

struct pass_table {
  pass_fn wide[4][6];
  pass_fn base[4][6];
  constexpr pass_table() : wide{}, base{} {
    const auto outs = std::make_integer_sequence<int, 6>{};
    fill_row<0>(wide[0], base[0], outs);
    fill_row<1>(wide[1], base[1], outs);
    fill_row<2>(wide[2], base[2], outs);
    fill_row<3>(wide[3], base[3], outs);
  }
};

constexpr pass_table passes;

}  // namespace

// Every network takes the lanes here, the smallest too: their exps, two or
// four at a time, cost less than one by one (whole 2-2-2 runs 1.25-1.4x).
void pass_one(int pair) {
  const int h = hidden_class(network.in_mid_layer + 1);
  const int o = output_class(network.output + 1);
  (wide_vectors ? passes.wide : passes.base)[h][o](pair);
}

}  // namespace zelk
