// The whole learning step on a stored pair - forward pass, hidden deltas,
// weight changes - as one routine: the training driver's step. It gives the
// bits of pass_one, pass_two and pass_three in turn, and the same records
// after it; the values passed between the passes stay in registers.
#include <utility>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/plain_loops.h"
#include "engine/weight_changes.h"

namespace zelk {

namespace {

// Networks of any size: the passes' own loops, one after the other.
template <int Hidden, int Outputs, class Product>
ZELK_INLINE void step_in_lanes(int pair) {
  lanes<Hidden> mid;
  lanes<Outputs> out;
  forward_lanes<Hidden, Outputs, Product>(pair, the_inputs[pair], mid, out);
  double out_delta[max_outputs];
  for (int o = 0; o <= network.output; ++o) out_delta[o] = output_neuron[o].delta;
  double mid_delta[max_hidden];
  hidden_deltas(out_delta, mid_delta);
  weight_changes(out_delta, mid_delta);
}

// The smallest networks (small_network()), their sizes known at compile
// time: every value of the step stays in a register. A step is one long
// chain of dependent operations here, so what counts is how many of them wait
// on memory. Every weight row is read and written as a pair of lanes (the
// second one, when not in use, written back unchanged), so that each load
// takes its value straight from the store of the step before.
template <int Inputs, int Hidden, int Outputs, class Product>
ZELK_INLINE void small_step(int pair) {
  static_assert(Inputs <= 4 && Hidden <= 2 && Outputs <= 2);
  const char* row = the_inputs[pair];
  const double rate = train_rate, mom = momentum;

  double v[Inputs];
  lanes<2> mid;
  for (int i = 0; i < Inputs; ++i) {
    v[i] = presented_value(row[i]);
    input_neuron[i].out = v[i];
    mid.tail = mid.tail + load2(input_neuron[i].weight) * double2{v[i], v[i]};
  }
  activate<2, Product>(mid);
  for (int h = 0; h < Hidden; ++h) inner_neuron[h].out = mid.tail[h];

  lanes<2> out;
  for (int h = 0; h < Hidden; ++h)
    out.tail = out.tail + load2(inner_neuron[h].weight) * double2{mid.tail[h], mid.tail[h]};
  activate<2, Product>(out);

  const double2 y = out.tail;
  const double2 diff = load2(target[pair]) - y;
  const double2 d = diff * y * (1.0 - y);
  int learned = 1;
  for (int o = 0; o < Outputs; ++o) {
    output_neuron[o].out = y[o];
    output_neuron[o].delta = d[o];
    const double error = std::fabs(diff[o]);
    if (!(error <= margin)) learned = 0;
    note_error(error);
  }
  learned_it[pair] = learned;

  // Hidden deltas, from the hidden-to-output weights before their change.
  double mid_delta[Hidden];
  for (int h = 0; h < Hidden; ++h) {
    double sum = 0.0;
    for (int o = 0; o < Outputs; ++o) sum = sum + d[o] * inner_neuron[h].weight[o];
    const double s = static_cast<float>(sum);
    const double yh = static_cast<float>(mid.tail[h]);
    mid_delta[h] = yh * (1.0 - yh) * s;
    inner_neuron[h].delta = mid_delta[h];
  }

  // The weight changes: each sending neuron's chain in index order.
  auto change_row = [&](double* weight, double& old_wd, double out, const double* delta, int count)
      __attribute__((always_inline)) {
    double chain = old_wd;
    double2 change = {0.0, 0.0};
    for (int k = 0; k < count; ++k) {
      chain = chain * mom + (out * delta[k]) * rate;
      change[k] = chain;
    }
    old_wd = chain;
    const double2 w = load2(weight);
    double2 next = w + change;
    if (count == 1) next[1] = w[1];
    store2(weight, next);
  };
  const double out_delta[2] = {d[0], d[1]};
  for (int h = 0; h < Hidden; ++h)
    change_row(inner_neuron[h].weight, inner_neuron[h].old_wd, mid.tail[h], out_delta, Outputs);
  for (int n = 0; n < Inputs; ++n)
    change_row(input_neuron[n].weight, input_neuron[n].old_wd, v[n], mid_delta, Hidden);
}

using step_fn = void (*)(int);

template <int Hidden, int Outputs>
ZELK_WIDE void lanes_wide(int pair) {
  step_in_lanes<Hidden, Outputs, exp_detail::wide_product>(pair);
}
template <int Hidden, int Outputs>
void lanes_baseline(int pair) {
  step_in_lanes<Hidden, Outputs, exp_detail::dekker_product>(pair);
}
template <int Inputs, int Hidden, int Outputs>
ZELK_WIDE void small_wide(int pair) {
  small_step<Inputs, Hidden, Outputs, exp_detail::wide_product>(pair);
}
template <int Inputs, int Hidden, int Outputs>
void small_baseline(int pair) {
  small_step<Inputs, Hidden, Outputs, exp_detail::dekker_product>(pair);
}

struct step_table {
  step_fn wide[hidden_classes][output_classes] = {};
  step_fn base[hidden_classes][output_classes] = {};
  // Indexed by inputs - 1, hidden - 1, outputs - 1.
  step_fn small_wide_steps[4][2][2] = {};
  step_fn small_base_steps[4][2][2] = {};

  template <int H, int... O>
  constexpr void fill_lanes(std::integer_sequence<int, O...>) {
    ((wide[H][O] = lanes_wide<hidden_lanes[H], output_lanes[O]>,
      base[H][O] = lanes_baseline<hidden_lanes[H], output_lanes[O]>),
     ...);
  }
  template <int I, int H, int O>
  constexpr void fill_small() {
    small_wide_steps[I - 1][H - 1][O - 1] = small_wide<I, H, O>;
    small_base_steps[I - 1][H - 1][O - 1] = small_baseline<I, H, O>;
  }
  template <int I>
  constexpr void fill_small_inputs() {
    fill_small<I, 1, 1>();
    fill_small<I, 1, 2>();
    fill_small<I, 2, 1>();
    fill_small<I, 2, 2>();
  }
  constexpr step_table() {
    const auto outs = std::make_integer_sequence<int, output_classes>{};
    fill_lanes<0>(outs);
    fill_lanes<1>(outs);
    fill_lanes<2>(outs);
    fill_lanes<3>(outs);
    fill_small_inputs<1>();
    fill_small_inputs<2>();
    fill_small_inputs<3>();
    fill_small_inputs<4>();
  }
};

constexpr step_table steps;

}  // namespace

void learning_step(int pair) {
  if (small_network()) {
    const auto& table = wide_vectors ? steps.small_wide_steps : steps.small_base_steps;
    table[network.input][network.in_mid_layer][network.output](pair);
    return;
  }
  const int h = hidden_class(network.in_mid_layer + 1);
  const int o = output_class(network.output + 1);
  (wide_vectors ? steps.wide : steps.base)[h][o](pair);
}

}  // namespace zelk
