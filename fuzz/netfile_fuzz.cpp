// The network file decoder on arbitrary bytes: never a crash or a sanitizer
// report, and the model is either exactly what the bytes say or untouched.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/backprop.h"
#include "engine/network_image.h"
#include "fuzz_args.h"
#include "script/cmdlang.h"
#include "ui/nnmaind.h"

namespace {

using namespace zelk;

// Everything the decoder could touch, stored or not.
struct model_copy {
  network_rec net;
  input_neuron_rec in[max_inputs];
  inner_neuron_rec mid[max_hidden];
  output_neuron_rec outn[max_outputs];
  char inputs[max_pairs][max_inputs];
  double targets[max_pairs][max_outputs];
  int pairs, pair_count, learned[max_pairs];
  double params[4];
  int grid[4], format;
  char run[max_inputs + 1], hold[max_outputs + 1];
};

model_copy before;

void take(model_copy& m) {
  m.net = network;
  std::memcpy(m.in, input_neuron, sizeof m.in);
  std::memcpy(m.mid, inner_neuron, sizeof m.mid);
  std::memcpy(m.outn, output_neuron, sizeof m.outn);
  std::memcpy(m.inputs, the_inputs, sizeof m.inputs);
  std::memcpy(m.targets, target, sizeof m.targets);
  m.pairs = target_num;
  m.pair_count = cur_pair_num;
  std::memcpy(m.learned, learned_it, sizeof m.learned);
  const double params[4] = {train_rate, momentum, margin, squash};
  std::memcpy(m.params, params, sizeof m.params);
  const int grid[4] = {in_hsize, in_vsize, out_hsize, out_vsize};
  std::memcpy(m.grid, grid, sizeof m.grid);
  m.format = out_format;
  std::memcpy(m.run, run_input, sizeof m.run);
  std::memcpy(m.hold, hold_pattern, sizeof m.hold);
}

bool same(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

void check(bool ok) {
  if (!ok) std::abort();
}

// After a load: what the file does not hold is as it was.
void check_unstored(const model_copy& now) {
  check(same(now.learned, before.learned, sizeof now.learned));
  check(same(now.params, before.params, sizeof now.params));
  check(now.format == before.format);
  check(same(now.run, before.run, sizeof now.run) && same(now.hold, before.hold, sizeof now.hold));
  const int ni = network.input, no = network.output, nh = network.in_mid_layer;
  for (int i = ni + 1; i < max_inputs; ++i)
    check(same(&now.in[i], &before.in[i], sizeof now.in[i]));
  for (int o = no + 1; o < max_outputs; ++o)
    check(same(&now.outn[o], &before.outn[o], sizeof now.outn[o]));
  for (int h = 0; h < max_hidden; ++h) {
    if (h > nh) {
      check(same(&now.mid[h], &before.mid[h], sizeof now.mid[h]));
      continue;
    }
    // The record's ten slots are stored whole; the rest beyond O are not.
    for (int o = no < file_hidden_weights ? file_hidden_weights : no + 1; o < max_outputs; ++o)
      check(same(&now.mid[h].weight[o], &before.mid[h].weight[o], sizeof(double)));
  }
  for (int p = target_num + 1; p < max_pairs; ++p) {
    check(same(now.inputs[p], before.inputs[p], sizeof now.inputs[p]));
    check(same(now.targets[p], before.targets[p], sizeof now.targets[p]));
  }
  for (int p = 0; p <= target_num; ++p) {
    check(same(now.inputs[p] + ni + 1, before.inputs[p] + ni + 1, max_inputs - ni - 1));
    check(same(now.targets[p] + no + 1, before.targets[p] + no + 1,
               sizeof(double) * (max_outputs - no - 1)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Inputs may grow past the largest file (47580 bytes), so files of every
  // size, and those one byte too long, are tried.
  zelk::fuzz::absolute_fuzz_paths(argc, argv, {"-max_len=49152"});
  // A model full of distinct bytes, so any stray write shows.
  auto fill = [](void* p, std::size_t n, unsigned seed) {
    auto* b = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i * 7);
  };
  fill(input_neuron, sizeof input_neuron, 1);
  fill(inner_neuron, sizeof inner_neuron, 2);
  fill(output_neuron, sizeof output_neuron, 3);
  fill(the_inputs, sizeof the_inputs, 4);
  fill(target, sizeof target, 5);
  fill(learned_it, sizeof learned_it, 6);
  network = {3, 4, 5};
  target_num = 6;
  cur_pair_num = 7;
  in_hsize = 2;
  in_vsize = 2;
  out_hsize = 5;
  out_vsize = 1;
  out_format = 2;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  take(before);
  const bool refused = !decode_network(data, size).ok();
  static model_copy now;
  std::memset(&now, 0, sizeof now);  // padding included, for the whole-copy compare
  take(now);
  if (refused) {
    check(same(&now, &before, sizeof now));
    return 0;
  }
  check(cur_pair_num == target_num + 1);
  check_unstored(now);

  // Loaded: encoding the model again gives the file's bytes back.
  static unsigned char again[netfile_max_size];
  std::size_t n = 0;
  check(encode_network(again, n).ok());
  const std::size_t layout =
      netfile_layout_size(network.input, network.output, network.in_mid_layer, target_num);
  check(n >= layout && same(again, data, layout));
  if (size > layout) check(n == size && same(again, data, size));
  return 0;
}
