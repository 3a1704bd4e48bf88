// Whole seed sweeps of examples/digits.zlk, 100 seeds each, through the zelk
// binary: at --jobs 1 and at --jobs N (the processors this process may use),
// alternating round by round, in one run. Each sweep answers Y at the reset
// question for every seed and writes its 100 folders, which are removed
// between sweeps, outside the timing.
//
// Prints seeds/s per sweep (Google Benchmark), then the medians, the speed-up
// of N jobs over one with its lowest and highest round, and 0.7 x N, the
// speed-up a machine with N free processors should reach. --jobs=N sets N. The load average
// before the first round says how free the machine was.
//
// clang-format off
// Run (Release build):
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZELK_BENCH=ON && cmake --build build/release -j8 --target zelk zelk_sweep_bench && build/release/bench/zelk_sweep_bench
// clang-format on
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/child_runs.h"

namespace {

constexpr int seeds = 100;
std::string work;  // a temporary folder holding the example's files

bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

void sweep(benchmark::State& state, int jobs) {
  const std::string run = "cd '" + work + "' && '" ZELK_BINARY "' --seeds 0-" +
                          std::to_string(seeds - 1) + " --jobs " + std::to_string(jobs) +
                          " digits.zlk <yes.txt >/dev/null 2>&1";
  for (auto _ : state) {
    if (!shell(run)) state.SkipWithError("the sweep failed");
    state.PauseTiming();
    shell("rm -rf '" + work + "'/digits.zlk.seeds*");
    state.ResumeTiming();
  }
  state.counters["seeds/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * seeds,
                                                 benchmark::Counter::kIsRate);
}

class table_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // "digits/jobs:<n>/round:<r>"
      const std::string name = run.benchmark_name();
      const auto first = name.find('/'), second = name.find('/', first + 1);
      seconds[name.substr(first + 1, second - first - 1)].push_back(run.GetAdjustedRealTime() /
                                                                    1000.0);
    }
  }
  std::map<std::string, std::vector<double>> seconds;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/zelk-sweep-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  work = folder;
  if (!shell("cp '" ZELK_EXAMPLES "'/digits.* '" + work + "'/ && printf 'Y\\n' >'" + work +
             "/yes.txt'"))
    return 1;
  // --jobs=N measures N jobs instead of every processor (a shared machine's
  // free ones, say).
  int cores = zelk::usable_processors();
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--jobs=", 0) == 0) {
      cores = std::max(1, std::atoi(argv[i] + 7));
      for (int j = i; j < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  constexpr int rounds = 5;
  const std::string one = "jobs:1", all = "jobs:" + std::to_string(cores);
  for (int round = 1; round <= rounds; ++round) {
    std::vector<int> order = {1, cores};
    if (round % 2 == 0) std::reverse(order.begin(), order.end());
    for (int jobs : order)
      benchmark::RegisterBenchmark(
          ("digits/jobs:" + std::to_string(jobs) + "/round:" + std::to_string(round)).c_str(),
          sweep, jobs)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  table_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  shell("rm -rf '" + work + "'");

  const auto& s1 = reporter.seconds[one];
  const auto& sn = reporter.seconds[all];
  if (s1.empty() || s1.size() != sn.size()) return 0;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < s1.size(); ++i) ratios.push_back(s1[i] / sn[i]);
  std::printf(
      "\n%d seeds of digits.zlk, load average %.2f before the first round\n"
      "%-10s %12s %12s\n%-10s %12.3f %12.0f\n%-10s %12.3f %12.0f\n"
      "speed-up %.2f (rounds %.2f..%.2f) with %d processors; 0.7 x %d = %.1f\n",
      seeds, load, "jobs", "seconds", "seeds/s", "1", median(s1), seeds / median(s1),
      std::to_string(cores).c_str(), median(sn), seeds / median(sn), median(ratios),
      *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()), cores, cores, 0.7 * cores);
  return 0;
}
