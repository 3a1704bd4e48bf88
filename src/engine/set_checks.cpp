// Checks of the training set and the weights before a training run: pairs
// that cannot both be learned, hidden neurons that cannot grow apart.
#include <cmath>

#include "engine/backprop.h"
#include "engine/step_ops.h"

namespace zelk {
namespace {

// The input rule on the characters themselves, inlined: this runs for every
// couple of pairs before each training run.
bool same_inputs(int a, int b) {
  const char* x = the_inputs[a];
  const char* y = the_inputs[b];
  for (int i = 0; i <= network.input; ++i)
    if (step::presented_high(static_cast<signed char>(x[i])) !=
        step::presented_high(static_cast<signed char>(y[i])))
      return false;
  return true;
}

bool targets_apart(int a, int b) {
  for (int o = 0; o <= network.output; ++o)
    if (std::fabs(target[a][o] - target[b][o]) > 2.0 * margin) return true;
  return false;
}

}  // namespace

int conflicting_pairs(int couples[][2], int most) {
  int found = 0;
  for (int a = 0; a <= target_num; ++a)
    for (int b = a + 1; b <= target_num; ++b) {
      if (!same_inputs(a, b) || !targets_apart(a, b)) continue;
      if (found < most) couples[found][0] = a, couples[found][1] = b;
      ++found;
    }
  return found;
}

bool hidden_neurons_alike() {
  if (network.in_mid_layer < 1) return false;
  for (int h = 1; h <= network.in_mid_layer; ++h) {
    for (int i = 0; i <= network.input; ++i)
      if (input_neuron[i].weight[h] != input_neuron[i].weight[0]) return false;
    for (int o = 0; o <= network.output; ++o)
      if (inner_neuron[h].weight[o] != inner_neuron[0].weight[o]) return false;
  }
  return true;
}

}  // namespace zelk
