// Learning steps per second of a whole TRAINME run through train_me itself:
// the reset question answered 'N' by scripted keys, the progress window
// refreshed before every step, the keyboard polled after every step, the
// headless presenter, and the epoch limit ending each run. Compare steps/s
// with steps_engine of engine_bench.cpp on the same network: the driver's own
// cost per step is the difference.
//
// Run (Release build):
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel -j8 --target
//   zelk_bench && build-rel/bench/zelk_bench --benchmark_filter=trainme
#include <benchmark/benchmark.h>

#include "engine/backprop.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "scripted_keys.h"
#include "training_fixture.h"
#include "ui/nnmaind.h"

namespace {

using namespace zelk;

struct trainme_case {
  int inputs, hidden, outputs, pairs;
  long epochs;  // per train_me run
};

void trainme_steps(benchmark::State& state, trainme_case c) {
  reset_process_state();
  set_presenter(nullptr);
  fixture::set_up_network(c.inputs, c.hidden, c.outputs, c.pairs, 4711, 0.3, 0.5);
  margin = -1.0;  // never learned: every run ends at its epoch limit, with no wait
  scripted_keys& keys = use_scripted_keys();
  for (auto _ : state) {
    keys.push('N');
    epoch_limit = c.epochs;
    train_me();
  }
  benchmark::DoNotOptimize(input_neuron);
  const double steps = static_cast<double>(state.iterations()) * c.epochs * c.pairs;
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

// Medians of five runs, like the engine's figures they are compared with.
BENCHMARK_CAPTURE(trainme_steps, 150_10_20, (trainme_case{150, 10, 20, 100, 20}))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(trainme_steps, 2_2_2, (trainme_case{2, 2, 2, 1, 20000}))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
