// zelk --seeds FIRST-LAST [--jobs N] SCRIPT: the script run once per seed, as
// batch runs of this program, at most N at a time, each in a folder of its
// own; then the summary on standard output and as a CSV file.
#pragma once

#include <string>
#include <vector>

namespace zelk {

struct sweep_request {
  long first = 0, last = 0;
  int jobs = 0;  // 0: the processors this process may use
  std::string script;
  // The command line's other options, word for word, for every run.
  std::vector<std::string> run_options;
};

// "FIRST-LAST" (or one seed) of seeds 0 to 65535; false when it is not.
bool read_seed_range(const char* text, long& first, long& last);

// Runs the sweep; returns the exit status: 0 when every run's status was 0,
// 4 when any was not, 1 when the script cannot be opened or the sweep cannot
// start, 128 + N when signal N stopped it.
int run_seed_sweep(const sweep_request& request);

// zelk --sweep-summary CSV...: the CSV files of sweeps read as one, and the
// same summary printed. 0, or 1 when a file cannot be read or is no such CSV.
int print_sweep_summary(const std::vector<std::string>& csv_files);

// In a run the sweep started: the run's seed, its folder (made and entered
// here), the folder the sweep started in (relative names are shared from
// there) and the sweep's process.
void start_as_sweep_run(long seed, const char* folder, const char* start_folder, long sweep_pid);

}  // namespace zelk
