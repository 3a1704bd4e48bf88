// Learning steps per second of a whole TRAINME run through train_me itself:
// the reset question answered 'N' by scripted keys, the progress window and
// the keyboard at checks paced by the clock as with a real keyboard, the
// headless presenter, and the epoch limit ending each run. The summary of
// engine_bench.cpp sets it against the engine's step alone, the plain loops
// and FANN on the same network.
//
// Run (Release build):
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel -j8 --target
//   zelk_bench && build-rel/bench/zelk_bench --benchmark_filter=trainme
#include <benchmark/benchmark.h>

#include "bench_sizes.h"
#include "engine/backprop.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "scripted_keys.h"
#include "ui/nnmaind.h"

namespace {

using namespace zelk;

using namespace zelk::bench;

struct trainme_case {
  net_size size;
  long epochs;  // per train_me run
};

void trainme_steps(benchmark::State& state, trainme_case c) {
  reset_process_state();
  set_presenter(nullptr);
  set_up(c.size);
  margin = -1.0;  // never learned: every run ends at its epoch limit, with no wait
  scripted_keys& keys = use_scripted_keys();
  keys.pace_by_time();  // polled by the clock, as a keyboard is
  for (auto _ : state) {
    keys.push('N');
    epoch_limit = c.epochs;
    train_me();
  }
  benchmark::DoNotOptimize(input_neuron);
  const double steps = static_cast<double>(state.iterations()) * c.epochs * c.size.pairs;
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

// Five runs each, interleaved with the others (see engine_bench.cpp).
BENCHMARK_CAPTURE(trainme_steps, 150_10_20, (trainme_case{largest, 20}))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(trainme_steps, 150_10_20_momentum_0, (trainme_case{largest_no_momentum, 20}))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(trainme_steps, 2_2_2, (trainme_case{start_up, 20000}))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace
