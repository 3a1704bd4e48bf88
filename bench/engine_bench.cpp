// Learning steps per second, for the start-up 2-2-2 network, 9-3-2 with 4
// pairs, 64-10-10 and the largest 150-10-20 network with 100 pairs: the engine's whole learning
// step (as the training driver runs it), a whole TRAINME run (training_bench.cpp), the plain loops
// as a naive program would run them (the C library's exp), and FANN's incremental training
// (doublefann) on the same sizes, rate and momentum. Every benchmark runs five times and the runs
// of all of them are interleaved, so that other load on the machine falls on all alike; the summary
// at the end gives medians, the spread (lowest..highest) and the ratios. Before measuring, the
// engine is checked bit for bit against the reference (the definition, with the engine's
// correctly rounded exp) at every size, trained as the driver trains; a size that differs stops
// the benchmark before any figure.
//
// clang-format off
// Run from the source folder (a Release build):
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel -j8 --target zelk_bench && build-rel/bench/zelk_bench
// clang-format on
#include <benchmark/benchmark.h>
#include <doublefann.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "engine/backprop.h"
#include "engine/reference.h"
#include "script/cmdlang.h"
#include "training_fixture.h"

namespace {

using namespace zelk;
using namespace zelk::bench;

double library_exp(double x) { return std::exp(x); }
using naive_loops = reference<library_exp>;

// One epoch an iteration; the engine runs it as one run of steps, as the
// training driver does between two looks at the keyboard.
template <bool Engine>
void learning_steps(benchmark::State& state, net_size size) {
  set_up(size);
  const training_run run;
  for (auto _ : state) {
    if (Engine) {
      zelk::learning_steps(0, target_num);
    } else {
      for (int pair = 0; pair <= target_num; ++pair) {
        naive_loops::pass_one(pair);
        naive_loops::pass_two();
        naive_loops::pass_three();
      }
    }
  }
  benchmark::DoNotOptimize(input_neuron);
  state.counters["steps/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (target_num + 1), benchmark::Counter::kIsRate);
}

// FANN on the same patterns: logistic units (FANN's steepness s gives
// 1 / (1 + e^(-2 s net)), so 2.5 matches ours), incremental training, one
// fann_train per pair in index order. FANN adds a bias neuron to each layer.
void steps_fann(benchmark::State& state, net_size size) {
  set_up(size);
  static double in[max_pairs][max_inputs], out[max_pairs][max_outputs];
  for (int p = 0; p < size.pairs; ++p) {
    for (int i = 0; i < size.inputs; ++i) in[p][i] = input_value(the_inputs[p][i]);
    for (int o = 0; o < size.outputs; ++o) out[p][o] = target[p][o];
  }
  fann* ann = fann_create_standard(3, size.inputs, size.hidden, size.outputs);
  fann_set_training_algorithm(ann, FANN_TRAIN_INCREMENTAL);
  fann_set_learning_rate(ann, static_cast<float>(size.rate));
  fann_set_learning_momentum(ann, static_cast<float>(size.momentum));
  fann_set_activation_function_hidden(ann, FANN_SIGMOID);
  fann_set_activation_function_output(ann, FANN_SIGMOID);
  fann_set_activation_steepness_hidden(ann, 2.5);
  fann_set_activation_steepness_output(ann, 2.5);
  fann_randomize_weights(ann, -0.25, 0.25);
  int pair = 0;
  for (auto _ : state) {
    fann_train(ann, in[pair], out[pair]);
    pair = pair == size.pairs - 1 ? 0 : pair + 1;
  }
  fann_destroy(ann);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A run's tail: once the epoch's flags count every pair they usually do so
// every epoch, and each epoch is followed by the check of the kept network
// (in the run's own layout). The summary gives its cost against a plain epoch.
void steps_kept_check(benchmark::State& state, net_size size) {
  set_up(size);
  const training_run run;
  for (auto _ : state) {
    zelk::learning_steps(0, target_num);
    benchmark::DoNotOptimize(check_kept_network());
  }
  benchmark::DoNotOptimize(input_neuron);
  state.counters["steps/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (target_num + 1), benchmark::Counter::kIsRate);
}

void recognition(benchmark::State& state) {
  set_up(largest);
  for (int i = 0; i <= network.input; ++i) run_input[i] = i % 3 ? '1' : '0';
  for (auto _ : state) {
    pass_one(-1);
    benchmark::DoNotOptimize(output_neuron);
  }
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void steps_engine(benchmark::State& state, net_size size) { learning_steps<true>(state, size); }
void steps_plain(benchmark::State& state, net_size size) { learning_steps<false>(state, size); }

#define ZELK_RUNS Repetitions(5)
BENCHMARK_CAPTURE(steps_engine, 2_2_2, start_up)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_kept_check, 2_2_2, start_up)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_plain, 2_2_2, start_up)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_fann, 2_2_2, start_up)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_engine, 9_3_2, small_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_kept_check, 9_3_2, small_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_plain, 9_3_2, small_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_fann, 9_3_2, small_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_engine, 64_10_10, middle_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_kept_check, 64_10_10, middle_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_plain, 64_10_10, middle_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_fann, 64_10_10, middle_net)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_engine, 150_10_20, largest)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_kept_check, 150_10_20, largest)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_plain, 150_10_20, largest)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_fann, 150_10_20, largest)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_engine, 150_10_20_momentum_0, largest_no_momentum)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_plain, 150_10_20_momentum_0, largest_no_momentum)->ZELK_RUNS;
BENCHMARK_CAPTURE(steps_fann, 150_10_20_momentum_0, largest_no_momentum)->ZELK_RUNS;
BENCHMARK(recognition)->ZELK_RUNS;

// Keeps every run's steps/s for the summary.
class collecting_reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::vector<double>> rates;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto it = run.counters.find("steps/s");
      if (it != run.counters.end()) rates[run.run_name.function_name].push_back(it->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

struct figure {
  double median = 0, low = 0, high = 0;
};

figure summarise(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

void print_summary(const collecting_reporter& r) {
  auto get = [&](const std::string& name) {
    const auto it = r.rates.find(name);
    return it == r.rates.end() ? figure{} : summarise(it->second);
  };
  std::printf("\nsteps/s: median (lowest..highest) of the runs, and ratios of the medians\n");
  for (const char* size : {"2_2_2", "9_3_2", "64_10_10", "150_10_20", "150_10_20_momentum_0"}) {
    const std::string s = size;
    const figure trainme = get("trainme_steps/" + s), engine = get("steps_engine/" + s),
                 plain = get("steps_plain/" + s), fann = get("steps_fann/" + s),
                 tail = get("steps_kept_check/" + s);
    std::printf("%s\n", size);
    auto line = [&](const char* what, const figure& f) {
      if (f.median <= 0) return;
      std::printf("  %-22s %12.0f (%.0f..%.0f)", what, f.median, f.low, f.high);
      if (plain.median > 0) std::printf("  %5.2fx plain", f.median / plain.median);
      if (fann.median > 0) std::printf("  %5.2fx FANN", f.median / fann.median);
      std::printf("\n");
    };
    line("TRAINME run", trainme);
    line("engine step", engine);
    line("plain loops (libc exp)", plain);
    line("FANN incremental", fann);
    if (tail.median > 0 && engine.median > 0)
      std::printf("  %-22s %12.0f (%.0f..%.0f)  an epoch takes %.2fx a plain one\n",
                  "epoch + kept check", tail.median, tail.low, tail.high,
                  engine.median / tail.median);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every size measured, from the same start, every written bit compared.
  for (const net_size& size : {start_up, small_net, middle_net, largest, largest_no_momentum}) {
    const int epochs = size.inputs == 150 ? 1000 : 3000;
    if (!same_bits_as_reference(size, epochs)) {
      std::fprintf(stderr, "engine and reference differ after %d epochs on %d-%d-%d: no figures\n",
                   epochs, size.inputs, size.hidden, size.outputs);
      return 1;
    }
  }
  std::printf("check: engine equals the reference bit for bit at every size measured\n");
  // Interleave the runs of all benchmarks unless told otherwise.
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool told = false;
  for (char* a : args) told = told || std::strstr(a, "random_interleaving") != nullptr;
  if (!told) args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  collecting_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_summary(reporter);
  benchmark::Shutdown();
  return 0;
}
