// The weight reset and its generator: the portable 15-bit generator, so that
// one seed gives the same weights on every machine and in every build.
#include <cstdint>

#include "engine/backprop.h"

namespace zelk {

namespace {

std::uint32_t next = 1;  // wraps as an unsigned 32-bit number

}  // namespace

void seed_generator(unsigned long seed) { next = static_cast<std::uint32_t>(seed); }

int next_random() {
  next = next * 1103515245u + 12345u;
  return static_cast<int>((next / 65536u) % 32768u);
}

double rand_weight() { return (next_random() / 32767.0 - 0.5) / 2.0; }

void assign_weights(unsigned long seed) {
  seed_generator(seed);

  // Drawing order: every input neuron's weights first, then the hidden ones'.
  for (int n = 0; n <= network.input; ++n) {
    for (int h = 0; h <= network.in_mid_layer; ++h) input_neuron[n].weight[h] = rand_weight();
    input_neuron[n].old_wd = 0.0;
  }
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    inner_neuron[h].old_wd = 0.0;
    for (int o = 0; o <= network.output; ++o) inner_neuron[h].weight[o] = rand_weight();
  }
}

}  // namespace zelk
