// Learning steps per second of the engine and of the plain reference, for the
// start-up 2-2-2 network and the largest 150-10-20 network with 100 pairs, and
// one recognition (pass_one(-1)). Before measuring, the engine is checked bit
// for bit against the reference after 1,000 epochs on the large network.
//
// clang-format off
// Run from the source folder (a Release build):
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel -j8 --target zelk_bench && build-rel/bench/zelk_bench
// clang-format on
// Learning steps use rate 0.3 and momentum 0.5 on reproducible patterns; the
// steps/s column is the figure to compare (median of five runs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "engine/backprop.h"
#include "reference_engine.h"
#include "script/cmdlang.h"
#include "training_fixture.h"

namespace {

using namespace zelk;

struct net_size {
  int inputs, hidden, outputs, pairs;
};
constexpr net_size start_up{2, 2, 2, 1};
constexpr net_size largest{150, 10, 20, 100};

void set_up(const net_size& s) {
  fixture::set_up_network(s.inputs, s.hidden, s.outputs, s.pairs, 4711, 0.3, 0.5);
}

template <bool Engine>
void learning_steps(benchmark::State& state, net_size size) {
  set_up(size);
  int pair = 0;
  for (auto _ : state) {
    if (Engine) {
      pass_one(pair);
      pass_two();
      pass_three();
    } else {
      reference::pass_one(pair);
      reference::pass_two();
      reference::pass_three();
    }
    pair = pair == target_num ? 0 : pair + 1;
  }
  benchmark::DoNotOptimize(input_neuron);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

template <bool Engine>
void recognition(benchmark::State& state) {
  set_up(largest);
  for (int i = 0; i <= network.input; ++i) run_input[i] = i % 3 ? '1' : '0';
  for (auto _ : state) {
    if (Engine)
      pass_one(-1);
    else
      reference::pass_one(-1);
    benchmark::DoNotOptimize(output_neuron);
  }
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void steps_engine(benchmark::State& state, net_size size) { learning_steps<true>(state, size); }
void steps_reference(benchmark::State& state, net_size size) { learning_steps<false>(state, size); }
void recognize_engine(benchmark::State& state) { recognition<true>(state); }
void recognize_reference(benchmark::State& state) { recognition<false>(state); }

// Five runs each; the median is robust against other load on the machine.
#define ZELK_RUNS Repetitions(5)->ReportAggregatesOnly(true)
BENCHMARK_CAPTURE(steps_engine, 2_2_2, start_up)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_reference, 2_2_2, start_up)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_engine, 150_10_20, largest)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_reference, 150_10_20, largest)->ZELK_RUNS;
BENCHMARK(recognize_engine)->ZELK_RUNS;
BENCHMARK(recognize_reference)->ZELK_RUNS;

// The same start, 1,000 epochs each way, every written bit compared.
bool engine_matches_reference() {
  static fixture::snapshot start, by_reference, by_engine;
  set_up(largest);
  start.take();
  fixture::train_reference(1000);
  by_reference.take();
  start.restore();
  fixture::train_engine(1000);
  by_engine.take();
  return by_engine.same_bits(by_reference);
}

}  // namespace

int main(int argc, char** argv) {
  if (!engine_matches_reference()) {
    std::fprintf(stderr, "engine and reference differ after 1000 epochs on 150-10-20\n");
    return 1;
  }
  std::printf("check: engine equals reference bit for bit after 1000 epochs on 150-10-20\n");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
