// The whole learning step on a stored pair - forward pass, hidden deltas,
// weight changes - as one routine, and runs of such steps on pairs in turn:
// the training driver's steps. A step gives the bits of pass_one, pass_two
// and pass_three in turn, and the same records after it (after a run, once
// the run ends); the values passed between the passes stay in registers.
#include <type_traits>
#include <utility>

#include "engine/backprop.h"
#include "engine/forward_lanes.h"
#include "engine/input_columns.h"
#include "engine/plain_loops.h"
#include "engine/single_precision.h"
#include "engine/weight_changes.h"

namespace zelk {

namespace {

// Networks of any size, a run of steps on pairs first..last: the input
// layer's weights in columns (the records hold them again after the run).
template <int Hidden, int Outputs, class Product>
ZELK_INLINE void run_in_lanes(int first, int last) {
  for (int pair = first; pair <= last; ++pair) {
    const lit_inputs lit(the_inputs[pair]);
    lanes<Hidden> mid;
    lanes<Outputs> out;
    add_column_terms<Hidden>(lit, mid);
    double out_delta[max_outputs];
    forward_from_hidden_sums<Hidden, Outputs, Product>(pair, mid, out, out_delta);
    double mid_delta[max_hidden];
    hidden_deltas(out_delta, mid_delta);
    hidden_weight_changes(out_delta);
    // The AVX2 build hands the input layer's changes to the AVX-512 routine
    // where the processor has it.
    constexpr bool wide = std::is_same_v<Product, exp_detail::wide_product>;
    if (wide && widest_vectors)
      change_columns_widest(lit, mid_delta);
    else
      change_columns<wide>(lit, mid_delta);
  }
}

// Small networks (small_step_fits()), their hidden and output counts known
// at compile time: every value of the step stays in a register. A step is
// one long chain of dependent operations here, so what counts is how many
// of them wait on memory. Every weight row is read and written as one
// vector of two or four lanes (lanes past the layer written back
// unchanged), so that each load takes its value straight from the store of
// the step before.
constexpr int small_most_inputs = 16, small_most_hidden = 4, small_most_outputs = 4;

bool small_step_fits() {
  return network.input < small_most_inputs && network.in_mid_layer < small_most_hidden &&
         network.output < small_most_outputs;
}

template <int Count>
using row_vector = std::conditional_t<(Count <= 2), double2, double4>;

// Lanes from Count on set to 0.
template <int Count, class V>
ZELK_INLINE void clear_past(V& v) {
  for (int k = Count; k < static_cast<int>(sizeof(V) / sizeof(double)); ++k) v[k] = 0.0;
}

// The first Count weights of a sending neuron, as one vector of type V:
// change k is (out * delta[k]) * rate plus momentum times change k - 1 (the
// neuron's old_wd before the first); the lanes from Count on are written
// back unchanged.
template <int Count, class V, class Rec, class Deltas>
ZELK_INLINE void change_row(Rec& r, double out, const Deltas& delta, double rate, double mom) {
  double chain = r.old_wd;
  V change = {};
  for (int k = 0; k < Count; ++k) {
    chain = chain * mom + (out * delta[k]) * rate;
    change[k] = chain;
  }
  r.old_wd = chain;
  const V w = load<V>(r.weight);
  V next = w + change;
  for (int k = Count; k < static_cast<int>(sizeof(V) / sizeof(double)); ++k) next[k] = w[k];
  store(r.weight, next);
}

template <int Hidden, int Outputs, class Product>
ZELK_INLINE void small_step(int pair) {
  using hidden_vector = row_vector<Hidden>;
  using output_vector = row_vector<Outputs>;
  const char* row = the_inputs[pair];
  const int inputs = network.input + 1;
  const double rate = train_rate, mom = momentum;

  // The sums into the hidden and the output neurons start from their first
  // term rather than from 0 + it: the two differ only in the sign of a zero
  // sum, and the activation turns either zero into the same output.
  double v[small_most_inputs];
  v[0] = presented_value(row[0]);
  input_neuron[0].out = v[0];
  hidden_vector mid = load<hidden_vector>(input_neuron[0].weight) * splat<hidden_vector>(v[0]);
  for (int i = 1; i < inputs; ++i) {
    v[i] = presented_value(row[i]);
    input_neuron[i].out = v[i];
    mid = mid + load<hidden_vector>(input_neuron[i].weight) * splat<hidden_vector>(v[i]);
  }
  // Lanes past the layer hold sums of weight slots not in use, which a file
  // may fill with anything: they are set to 0, so that their exps stay cheap.
  clear_past<Hidden>(mid);
  mid = activate_vector<hidden_vector, Product>(mid);
  for (int h = 0; h < Hidden; ++h) inner_neuron[h].out = mid[h];

  output_vector y = load<output_vector>(inner_neuron[0].weight) * splat<output_vector>(mid[0]);
  for (int h = 1; h < Hidden; ++h)
    y = y + load<output_vector>(inner_neuron[h].weight) * splat<output_vector>(mid[h]);
  clear_past<Outputs>(y);
  y = activate_vector<output_vector, Product>(y);

  const output_vector diff = load<output_vector>(target[pair]) - y;
  const output_vector d = diff * y * (1.0 - y);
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
    const double s = to_single(sum);
    const double yh = to_single(mid[h]);
    mid_delta[h] = yh * (1.0 - yh) * s;
    inner_neuron[h].delta = mid_delta[h];
  }

  // The weight changes: each sending neuron's chain in index order.
  for (int h = 0; h < Hidden; ++h)
    change_row<Outputs, output_vector>(inner_neuron[h], mid[h], d, rate, mom);
  for (int n = 0; n < inputs; ++n)
    change_row<Hidden, hidden_vector>(input_neuron[n], v[n], mid_delta, rate, mom);
}

using step_fn = void (*)(int);
using run_fn = void (*)(int, int);

template <int Hidden, int Outputs>
ZELK_WIDE void lanes_wide(int first, int last) {
  run_in_lanes<Hidden, Outputs, exp_detail::wide_product>(first, last);
}
template <int Hidden, int Outputs>
void lanes_baseline(int first, int last) {
  run_in_lanes<Hidden, Outputs, exp_detail::dekker_product>(first, last);
}
template <int Hidden, int Outputs>
ZELK_WIDE void small_wide(int pair) {
  small_step<Hidden, Outputs, exp_detail::wide_product>(pair);
}
template <int Hidden, int Outputs>
void small_baseline(int pair) {
  small_step<Hidden, Outputs, exp_detail::dekker_product>(pair);
}

struct step_table {
  run_fn wide[hidden_classes][output_classes] = {};
  run_fn base[hidden_classes][output_classes] = {};
  // Indexed by hidden - 1, outputs - 1.
  step_fn small_wide_steps[small_most_hidden][small_most_outputs] = {};
  step_fn small_base_steps[small_most_hidden][small_most_outputs] = {};

  template <int H, int... O>
  constexpr void fill_lanes(std::integer_sequence<int, O...>) {
    ((wide[H][O] = lanes_wide<hidden_lanes[H], output_lanes[O]>,
      base[H][O] = lanes_baseline<hidden_lanes[H], output_lanes[O]>),
     ...);
  }
  template <int H, int... O>
  constexpr void fill_small(std::integer_sequence<int, O...>) {
    ((small_wide_steps[H - 1][O] = small_wide<H, O + 1>,
      small_base_steps[H - 1][O] = small_baseline<H, O + 1>),
     ...);
  }
  constexpr step_table() {
    const auto outs = std::make_integer_sequence<int, output_classes>{};
    fill_lanes<0>(outs);
    fill_lanes<1>(outs);
    fill_lanes<2>(outs);
    fill_lanes<3>(outs);
    const auto small_outs = std::make_integer_sequence<int, small_most_outputs>{};
    fill_small<1>(small_outs);
    fill_small<2>(small_outs);
    fill_small<3>(small_outs);
    fill_small<4>(small_outs);
  }
};

constexpr step_table steps;

}  // namespace

void learning_step(int pair) { learning_steps(pair, pair); }

void learning_steps(int first, int last) {
  if (small_step_fits()) {
    const auto& table = wide_vectors ? steps.small_wide_steps : steps.small_base_steps;
    const step_fn step = table[network.in_mid_layer][network.output];
    for (int pair = first; pair <= last; ++pair) step(pair);
    return;
  }
  const int h = hidden_class(network.in_mid_layer + 1);
  const int o = output_class(network.output + 1);
  fill_input_columns();
  (wide_vectors ? steps.wide : steps.base)[h][o](first, last);
  write_back_input_columns(last);
}

}  // namespace zelk
