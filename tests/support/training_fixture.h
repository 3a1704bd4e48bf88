// A reproducible network and training set, training loops for the engine and
// for the reference (the definition of the arithmetic), and a bitwise
// snapshot of everything a learning step writes. Shared by the engine tests
// and the benchmarks.
#pragma once

#include <algorithm>
#include <cstring>

#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/reference.h"

namespace zelk::fixture {

// Counts as the user gives them; weights from the generator with a fixed
// seed, patterns of '0'/'1' and targets of 0.1/0.9 drawn from it as well.
inline void set_up_network(int inputs, int hidden, int outputs, int pairs, long seed, double rate,
                           double mom) {
  reset_backprop_state();
  network = {inputs - 1, outputs - 1, hidden - 1};
  target_num = pairs - 1;
  train_rate = rate;
  momentum = mom;
  assign_weights(seed);
  for (int p = 0; p < pairs; ++p) {
    for (int i = 0; i < inputs; ++i) the_inputs[p][i] = next_random() % 2 ? '1' : '0';
    for (int o = 0; o < outputs; ++o) target[p][o] = target_value(next_random() % 2 ? '1' : '0');
    pair_entered[p] = true;
  }
}

// Epochs of every pair in index order, step(pair) for each, as TRAINME runs them.
template <class Step>
void train_epochs(int epochs, Step step) {
  for (int e = 0; e < epochs; ++e) {
    for (int p = 0; p <= target_num; ++p) step(p);
    close_epoch();
  }
}

// One step at a time, each a training run of its own.
inline void train_engine(int epochs) { train_epochs(epochs, learning_step); }

// As the training driver runs them: one training run, in runs of at most
// `run` steps (learning_steps) between two looks at the keyboard.
inline void train_engine_runs(int epochs, int run) {
  const training_run scope;
  for (int e = 0; e < epochs; ++e) {
    for (int p = 0; p <= target_num; p += run) learning_steps(p, std::min(p + run - 1, target_num));
    close_epoch();
  }
}

// The same with the three passes called one by one.
inline void train_engine_passes(int epochs) {
  train_epochs(epochs, [](int p) {
    pass_one(p);
    pass_two();
    pass_three();
  });
}

// The definition: the reference's loops with the engine's exponential.
using definition = reference<exp_correct>;

template <class Loops = definition>
void train_plain(int epochs) {
  train_epochs(epochs, [](int p) {
    Loops::pass_one(p);
    Loops::pass_two();
    Loops::pass_three();
  });
}

struct snapshot {
  input_neuron_rec inputs[max_inputs];
  inner_neuron_rec inner[max_hidden];
  output_neuron_rec outputs[max_outputs];
  int learned[max_pairs];
  training_figures_rec figures;

  void take() {
    figures = training_figures;
    std::memcpy(inputs, input_neuron, sizeof inputs);
    std::memcpy(inner, inner_neuron, sizeof inner);
    std::memcpy(outputs, output_neuron, sizeof outputs);
    std::memcpy(learned, learned_it, sizeof learned);
  }
  void restore() const {
    training_figures = figures;
    std::memcpy(input_neuron, inputs, sizeof inputs);
    std::memcpy(inner_neuron, inner, sizeof inner);
    std::memcpy(output_neuron, outputs, sizeof outputs);
    std::memcpy(learned_it, learned, sizeof learned);
  }
  bool same_bits(const snapshot& other) const {
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return same(inputs, other.inputs) && same(inner, other.inner) && same(outputs, other.outputs) &&
           same(learned, other.learned) && figures.epochs == other.figures.epochs &&
           same(figures.worst_error, other.figures.worst_error) &&
           same(figures.epoch_worst, other.figures.epoch_worst);
  }
};

}  // namespace zelk::fixture
