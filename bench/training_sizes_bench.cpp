// Whole TRAINME runs through train_me itself against the plain loops, at four
// network sizes, in one run that alternates between them: the reset question
// answered 'N' by keys that are polled as a keyboard is (by the clock), the
// progress window, the headless presenter, and the epoch limit ending each
// run. The plain loops are the forward pass and the learning step written as
// a naive program would write them, with the C library's exp. On the largest
// network the engine's loops alone and a run whose presenter draws a frame
// every 1/30 s, as the full screen does, show what the display costs; the
// engine's loops alone at every size (one training run, an epoch a run of
// steps, as the driver runs them) show what the driver costs. Sizes whose
// bits differ from the reference's are refused before anything is measured.
//
// Prints steps/s per run (Google Benchmark), then a table of medians, the
// ratio zelk / plain loops per size and the lowest and highest ratio of the
// rounds.
//
// clang-format off
// Run (Release build):
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel -j6 --target zelk_training_bench && build-rel/bench/zelk_training_bench
// clang-format on
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "engine/backprop.h"
#include "platform/interval_gate.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "platform/page_text.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "scripted_keys.h"
#include "training_fixture.h"
#include "ui/nnmaind.h"

namespace {

using namespace zelk;

// The plain loops, one neuron at a time, with std::exp.
namespace plain {

double calc_out(double net) { return 1.0 / (std::exp(-squash * net) + 1.0); }

void pass_one(int pair) {
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    double sum = 0.0;
    for (int i = 0; i <= network.input; ++i) {
      double v = the_inputs[pair][i] > '0' ? 0.9 : 0.1;
      input_neuron[i].out = v;
      sum += input_neuron[i].weight[h] * v;
    }
    inner_neuron[h].out = calc_out(sum);
  }
  int learned = 1;
  for (int o = 0; o <= network.output; ++o) {
    double sum = 0.0;
    for (int h = 0; h <= network.in_mid_layer; ++h)
      sum += inner_neuron[h].weight[o] * inner_neuron[h].out;
    double out = calc_out(sum);
    output_neuron[o].out = out;
    double diff = target[pair][o] - out;
    output_neuron[o].delta = diff * out * (1.0 - out);
    if (std::fabs(diff) > margin) learned = 0;
  }
  learned_it[pair] = learned;
}

void pass_two() {
  for (int h = 0; h <= network.in_mid_layer; ++h) {
    double sum = 0.0;
    for (int o = 0; o <= network.output; ++o)
      sum += output_neuron[o].delta * inner_neuron[h].weight[o];
    double y = inner_neuron[h].out;
    inner_neuron[h].delta = y * (1.0 - y) * sum;
  }
}

void pass_three() {
  for (int h = 0; h <= network.in_mid_layer; ++h)
    for (int o = 0; o <= network.output; ++o) {
      double change = inner_neuron[h].out * output_neuron[o].delta * train_rate +
                      inner_neuron[h].old_wd * momentum;
      inner_neuron[h].old_wd = change;
      inner_neuron[h].weight[o] += change;
    }
  for (int n = 0; n <= network.input; ++n)
    for (int h = 0; h <= network.in_mid_layer; ++h) {
      double change = input_neuron[n].out * inner_neuron[h].delta * train_rate +
                      input_neuron[n].old_wd * momentum;
      input_neuron[n].old_wd = change;
      input_neuron[n].weight[h] += change;
    }
}

// Trains until every pair is learned or the epochs are done, as a naive
// program's main loop would.
void train(long epochs) {
  for (long e = 0; e < epochs; ++e) {
    for (int p = 0; p <= target_num; ++p) {
      pass_one(p);
      pass_two();
      pass_three();
    }
    int done = 1;
    for (int p = 0; p <= target_num; ++p) done &= learned_it[p] != 0;
    if (done) break;
  }
}

}  // namespace plain

// Draws a frame at most every 1/30 s while the keyboard is polled, as the
// full-screen presenter does; the text stands in for what curses is sent. As
// on the full screen, training draws its chart of the worst error too.
class frame_presenter : public presenter {
 public:
  bool is_full_screen() const override { return true; }
  void poll() override {
    if (gate_.due()) frame_bytes += page_as_terminal_text(video, false).size();
  }
  std::size_t frame_bytes = 0;

 private:
  interval_gate gate_{frame_interval_ns};
};

struct size_case {
  const char* name;
  int inputs, hidden, outputs, pairs;
  long epochs;  // per run
};

const size_case sizes[] = {
    {"2-2-2", 2, 2, 2, 1, 3'000'000},
    {"9-3-2", 9, 3, 2, 4, 500'000},
    {"64-10-10", 64, 10, 10, 100, 3'000},
    {"150-10-20", 150, 10, 20, 100, 1'000},
};

enum class way { zelk, plain_loops, engine_loops, zelk_with_frames };

const char* way_name(way w) {
  switch (w) {
    case way::zelk:
      return "zelk";
    case way::plain_loops:
      return "plain";
    case way::engine_loops:
      return "engine";
    case way::zelk_with_frames:
      return "zelk+frames";
  }
  return "";
}

void set_up(const size_case& c) {
  reset_process_state();
  fixture::set_up_network(c.inputs, c.hidden, c.outputs, c.pairs, 4711, 0.3, 0.5);
  margin = -1.0;  // never learned: every run trains all its epochs
}

void whole_run(benchmark::State& state, size_case c, way w) {
  set_up(c);
  scripted_keys& keys = use_scripted_keys();
  keys.pace_by_time();
  frame_presenter* frames = nullptr;
  if (w == way::zelk_with_frames) {
    auto p = std::make_unique<frame_presenter>();
    frames = p.get();
    set_presenter(std::move(p));
  } else {
    set_presenter(nullptr);
  }
  for (auto _ : state) {
    switch (w) {
      case way::zelk:
      case way::zelk_with_frames:
        keys.push('N');
        epoch_limit = c.epochs;
        train_me();
        break;
      case way::plain_loops:
        plain::train(c.epochs);
        break;
      case way::engine_loops:
        // What the driver runs: one training run, every epoch one run of steps.
        fixture::train_engine_runs(static_cast<int>(c.epochs), max_pairs);
        break;
    }
  }
  benchmark::DoNotOptimize(input_neuron);
  if (frames) benchmark::DoNotOptimize(frames->frame_bytes);
  set_presenter(nullptr);
  const double steps = static_cast<double>(state.iterations()) * c.epochs * c.pairs;
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

// Keeps steps/s of every run, by size and way.
class table_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      // "<size>/<way>/round:<n>"
      const auto first = name.find('/'), second = name.find('/', first + 1);
      const std::string size = name.substr(0, first);
      const std::string how = name.substr(first + 1, second - first - 1);
      auto counter = run.counters.find("steps/s");
      if (counter != run.counters.end()) rates[size][how].push_back(counter->second.value);
    }
  }
  std::map<std::string, std::map<std::string, std::vector<double>>> rates;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void print_table(table_reporter& r) {
  std::printf("\n%-10s %14s %14s %8s %17s %15s %15s\n", "network", "zelk steps/s", "plain steps/s",
              "ratio", "ratio low..high", "engine steps/s", "+frames steps/s");
  for (const size_case& c : sizes) {
    auto& by_way = r.rates[c.name];
    auto& z = by_way["zelk"];
    auto& p = by_way["plain"];
    if (z.empty() || z.size() != p.size()) continue;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < z.size(); ++i) ratios.push_back(z[i] / p[i]);
    auto& e = by_way["engine"];
    auto& f = by_way["zelk+frames"];
    std::printf("%-10s %14.0f %14.0f %8.2f %8.2f..%-8.2f %15.0f %15.0f\n", c.name, median(z),
                median(p), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), e.empty() ? 0.0 : median(e),
                f.empty() ? 0.0 : median(f));
  }
  auto& largest = r.rates["150-10-20"];
  if (!largest["engine"].empty() && !largest["zelk+frames"].empty()) {
    const double engine = median(largest["engine"]);
    std::printf(
        "\n150-10-20: engine loops alone %.0f steps/s; whole runs cost %.1f%% more headless, "
        "%.1f%% with a frame every 1/30 s\n",
        engine, (engine / median(largest["zelk"]) - 1) * 100,
        (engine / median(largest["zelk+frames"]) - 1) * 100);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A size whose bits differ from the reference's is not measured.
  std::vector<const size_case*> measured;
  int refused = 0;
  for (const size_case& c : sizes) {
    const bench::net_size size{c.inputs, c.hidden, c.outputs, c.pairs, 0.3, 0.5};
    const int epochs = c.inputs == 150 ? 300 : 3000;
    if (bench::same_bits_as_reference(size, epochs)) {
      measured.push_back(&c);
    } else {
      std::fprintf(stderr, "%s: the engine's bits differ from the reference's: not measured\n",
                   c.name);
      ++refused;
    }
  }
  constexpr int rounds = 5;
  for (int round = 1; round <= rounds; ++round)
    for (const size_case* measured_case : measured) {
      const size_case& c = *measured_case;
      std::vector<way> ways = {way::zelk, way::plain_loops, way::engine_loops};
      ways.push_back(way::zelk_with_frames);
      // Which way goes first alternates from round to round.
      if (round % 2 == 0) std::reverse(ways.begin(), ways.end());
      for (way w : ways) {
        const std::string name =
            std::string(c.name) + "/" + way_name(w) + "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(name.c_str(), whole_run, c, w)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  table_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_table(reporter);
  benchmark::Shutdown();
  return refused > 0 ? 1 : 0;
}
