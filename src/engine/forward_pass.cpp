// The forward pass: hidden outputs from the pattern, output outputs from the
// hidden ones, and for a stored pair the output deltas and the learned flag.
#include <utility>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/plain_loops.h"
#include "script/cmdlang_state.h"  // run_input

namespace zelk {

double input_value(char ch) { return presented_value(ch); }

double target_value(char ch) { return ch >= '1' && ch <= '9' ? 0.9 : 0.1; }

const char* pattern_row(int pair) { return pair == -1 ? run_input : the_inputs[pair]; }

using engine_loops = plain_loops<exp_correct>;

double calc_out(double net) { return engine_loops::calc_out(net); }
double sum_into_mid(int pair, int neuron) { return engine_loops::sum_into_mid(pair, neuron); }
double sum_into_output(int neuron) { return engine_loops::sum_into_output(neuron); }

namespace {

template <int Hidden, int Outputs, class Product>
ZELK_INLINE void forward_pass(int pair) {
  lanes<Hidden> mid;
  lanes<Outputs> out;
  forward_lanes<Hidden, Outputs, Product>(pair, pattern_row(pair), mid, out);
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
// four at a time, cost less than one by one.
void pass_one(int pair) {
  const int h = hidden_class(network.in_mid_layer + 1);
  const int o = output_class(network.output + 1);
  (wide_vectors ? passes.wide : passes.base)[h][o](pair);
}

}  // namespace zelk
