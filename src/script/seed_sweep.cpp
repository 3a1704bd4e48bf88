#include "script/seed_sweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/child_runs.h"
#include "platform/clock.h"
#include "platform/command.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "script/sweep_result.h"
#include "script/sweep_summary.h"

namespace zelk {
namespace {

constexpr long highest_seed = 65535;  // RANDOMSEED's range
constexpr const char* transcript_name = "zelk-transcript.txt";
constexpr const char* errors_name = "zelk-stderr.txt";
constexpr const char* csv_name = "summary.csv";
constexpr int status_commands_failed = 4;

bool read_seed(const char* from, const char* to, long& seed) {
  if (from == to || to - from > 5) return false;
  seed = 0;
  for (const char* p = from; p < to; ++p) {
    if (*p < '0' || *p > '9') return false;
    seed = seed * 10 + (*p - '0');
  }
  return seed <= highest_seed;
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The sweep's folder: SCRIPT.seeds, or SCRIPT.seeds-2, -3 ... when an earlier
// sweep has the name (its files stay as they are). Made here, so two sweeps
// started at once never share one.
bool make_sweep_folder(const std::string& script, std::string& folder, std::string& earlier) {
  const std::string base = base_name(script) + ".seeds";
  earlier = base;
  for (int n = 1; n <= 10000; ++n) {
    folder = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = false;
    const status made = make_new_folder(folder, taken);
    if (made.ok()) return true;
    if (!taken) {
      std::fprintf(stderr, "zelk: cannot make the folder %s: %s\n", visible_text(folder).c_str(),
                   made.reason().c_str());
      return false;
    }
  }
  std::fprintf(stderr, "zelk: no free name for the sweep's folder beside %s\n",
               visible_text(base).c_str());
  return false;
}

// The first failure the run reported on its standard error: its first
// "zelk: " line that is no warning, without that prefix.
std::string first_failure_in(const std::string& folder, int status) {
  std::string errors;
  (void)read_whole_file((folder + "/" + errors_name).c_str(), errors, 1 << 20);
  std::size_t at = 0;
  while (at < errors.size()) {
    std::size_t end = errors.find('\n', at);
    if (end == std::string::npos) end = errors.size();
    const std::string row_text = errors.substr(at, end - at);
    if (row_text.rfind("zelk: ", 0) == 0 && row_text.find(": warning: ") == std::string::npos)
      return row_text.substr(6);
    at = end + 1;
  }
  if (status == 0) return {};
  return status > 128 ? "ended by signal " + std::to_string(status - 128)
                      : "ended with status " + std::to_string(status);
}

// The run's record, as it wrote it, with the status it ended with (and, for
// a run that says nothing of it, its first failure) appended.
sweep_result finish_record(long seed, const std::string& folder, int status) {
  const std::string path = folder + "/" + sweep_result_name;
  std::string text;
  sweep_result r;
  if (!read_whole_file(path.c_str(), text, 1 << 20).ok() || !parse_sweep_result(text, r) ||
      r.seed != seed) {
    r = sweep_result{};
    r.seed = seed;
    text = format_sweep_result(r);
  } else {
    text.clear();
  }
  r.status = status;
  text += "status\t" + std::to_string(status) + "\n";
  if (r.first_failure.empty() && status != 0) {
    r.first_failure = first_failure_in(folder, status);
    sweep_result failure;
    failure.first_failure = r.first_failure;
    const std::string lines = format_sweep_result(failure);
    // Its first_failure line: the one after the seed's.
    const std::size_t from = lines.find('\n') + 1;
    text += lines.substr(from, lines.find('\n', from) + 1 - from);
  }
  appending_file file;
  if (file.open(path.c_str()).ok()) (void)file.append(text);
  (void)file.close();
  return r;
}

std::string seed_folder_name(long seed, long last) {
  const int width = static_cast<int>(std::to_string(last).size());
  char name[32];
  std::snprintf(name, sizeof name, "seed-%0*ld", width, seed);
  return name;
}

// The table's CSV in the sweep's folder, written whole or not at all.
void write_csv(const std::string& folder, const std::vector<sweep_result>& rows) {
  const std::size_t tests = most_tests(rows);
  std::string text = sweep_csv_header(tests);
  for (const sweep_result& r : rows) text += sweep_csv_row(r, tests);
  const std::string path = folder + "/" + csv_name;
  if (const status written = replace_file(path.c_str(), text.data(), text.size()); !written.ok())
    std::fprintf(stderr, "zelk: cannot write %s: %s\n", visible_text(path).c_str(),
                 written.reason().c_str());
}

struct progress_display {
  bool on;
  std::int64_t start;
  std::int64_t shown_at = 0;
  bool shown = false;
  void show(long done, long total, int running, bool now = false) {
    if (!on) return;
    const std::int64_t t = monotonic_now_ns();
    if (!now && shown && t - shown_at < ns_per_second / 4) return;
    shown_at = t;
    shown = true;
    std::fprintf(stderr, "\r\033[Kseeds done %ld of %ld, running %d, %.0f s", done, total, running,
                 static_cast<double>(t - start) / ns_per_second);
    std::fflush(stderr);
  }
  void clear() {
    if (on && shown) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }
};

}  // namespace

bool read_seed_range(const char* text, long& first, long& last) {
  const char* dash = std::strchr(text, '-');
  const char* end = text + std::strlen(text);
  if (!dash) return read_seed(text, end, first) && (last = first, true);
  return read_seed(text, dash, first) && read_seed(dash + 1, end, last) && first <= last;
}

void start_as_sweep_run(long seed, const char* folder, const char* start_folder, long sweep_pid) {
  enter_run_folder(static_cast<pid_t>(sweep_pid), folder, transcript_name, errors_name);
  set_run_folder_start(start_folder);
  set_commands_refused(true);
  start_sweep_run(seed);
}

int run_seed_sweep(const sweep_request& request) {
  // The runs name the script as the user did: their file layer reads a
  // relative name from the starting folder, so their reports say "SCRIPT:LINE"
  // as a single run's do.
  const std::string& script = request.script;
  std::string bytes;
  if (const status opened = read_regular_file(script.c_str(), bytes, 1); !opened.ok()) {
    std::fprintf(stderr, "zelk: cannot open the script %s: %s\n", visible_text(script).c_str(),
                 opened.reason().c_str());
    return 1;
  }
  const std::string start = current_folder();
  const std::string program = own_program_path();
  const long sweep_pid = own_process_id();
  if (start.empty() || program.empty()) {
    std::fputs("zelk: cannot tell the current folder or this program's file\n", stderr);
    return 1;
  }
  // Every run gets the same answers: standard input read once. A terminal
  // gives none (its keys cannot go to many runs at once).
  const bool no_input = standard_input_is_terminal();
  std::string input;
  if (!no_input) {
    if (const status read = read_standard_input(input); !read.ok()) {
      std::fprintf(stderr, "zelk: cannot read standard input: %s\n", read.reason().c_str());
      return 1;
    }
  }
  std::string folder, earlier;
  if (!make_sweep_folder(script, folder, earlier)) return 1;
  const long total = request.last - request.first + 1;
  const int jobs = static_cast<int>(
      std::min<long>(total, request.jobs > 0 ? request.jobs : usable_processors()));
  std::string note = "zelk: seeds " + std::to_string(request.first) + " to " +
                     std::to_string(request.last) + " of " + visible_text(script) + ", " +
                     std::to_string(jobs) + " at a time, each run in " + visible_text(folder) +
                     "/" + seed_folder_name(request.first, request.last) + "...";
  if (folder != earlier)
    note += " (" + visible_text(earlier) + " and the like hold earlier sweeps)";
  note += "; every RANDOMSEED takes the run's seed, SYSTEM is refused";
  if (no_input) note += "; standard input is a terminal, so the runs get no answers";
  std::fprintf(stderr, "%s\n", note.c_str());

  std::map<long, sweep_result> finished;
  std::map<pid_t, long> seed_of;
  long next = request.first;
  long done = 0;
  int stop_signal = 0;
  bool start_failed = false;
  progress_display progress{standard_error_is_terminal(), monotonic_now_ns()};
  {
    child_runs runs;
    auto record_end = [&](const child_runs::event& e) {
      const auto at = seed_of.find(e.pid);
      if (at == seed_of.end()) return;
      const long seed = at->second;
      seed_of.erase(at);
      const std::string run_folder = folder + "/" + seed_folder_name(seed, request.last);
      // A run ended by Ctrl-C or SIGTERM was stopped, not finished: the
      // whole sweep stops with it.
      if (e.by_signal && (e.status == 128 + 2 || e.status == 128 + 15 || e.status == 128 + 1)) {
        if (stop_signal == 0) stop_signal = e.status - 128;
        return;
      }
      finished[seed] = finish_record(seed, run_folder, e.status);
      ++done;
    };
    while (stop_signal == 0 && (next <= request.last || runs.running() > 0)) {
      while (!start_failed && next <= request.last && runs.running() < jobs) {
        // The run makes its own folder: the sweep's work per run stays small.
        std::vector<std::string> args{program,
                                      "--sweep-run",
                                      std::to_string(next),
                                      seed_folder_name(next, request.last),
                                      start,
                                      std::to_string(sweep_pid),
                                      "--batch"};
        args.insert(args.end(), request.run_options.begin(), request.run_options.end());
        args.insert(args.end(), {"--", script});
        pid_t pid = 0;
        const status started = runs.start(start + "/" + folder, args, input, no_input, pid);
        if (!started.ok()) {
          std::fprintf(stderr, "zelk: cannot start the run of seed %ld: %s\n", next,
                       started.reason().c_str());
          start_failed = true;
          break;
        }
        seed_of[pid] = next++;
      }
      if (start_failed && runs.running() == 0) break;
      progress.show(done, total, runs.running());
      const child_runs::event e = runs.next_event(progress.on ? ns_per_second : 60 * ns_per_second);
      if (e.what == child_runs::event::stop) stop_signal = e.stop_signal;
      if (e.what == child_runs::event::ended) record_end(e);
    }
    for (const child_runs::event& e : runs.stop_all()) {
      // After a stop only runs that exited by themselves count as finished.
      if (stop_signal != 0 && e.by_signal) {
        seed_of.erase(e.pid);
        continue;
      }
      record_end(e);
    }
  }
  progress.clear();

  std::vector<sweep_result> rows;
  for (const auto& [seed, r] : finished) rows.push_back(r);
  write_csv(folder, rows);
  if (stop_signal != 0)
    std::printf("Stopped by signal %d: %zu of %ld seeds finished.\n", stop_signal, rows.size(),
                total);
  std::fputs(sweep_summary_text(rows).c_str(), stdout);
  std::printf("Runs in %s/, the table in %s/%s.\n", folder.c_str(), folder.c_str(), csv_name);
  std::fflush(stdout);

  bool any_failed = false;
  for (const sweep_result& r : rows) {
    if (r.status == 0) continue;
    any_failed = true;
    std::fprintf(stderr, "zelk: seed %ld: status %d: %s\n", r.seed, r.status,
                 visible_text(r.first_failure).c_str());
  }
  if (stop_signal != 0) return 128 + stop_signal;
  if (start_failed) return 1;
  return any_failed ? status_commands_failed : 0;
}

int print_sweep_summary(const std::vector<std::string>& csv_files) {
  std::vector<sweep_result> rows;
  for (const std::string& name : csv_files) {
    std::string text;
    if (const status read = read_whole_file(name.c_str(), text); !read.ok()) {
      std::fprintf(stderr, "zelk: cannot read %s: %s\n", visible_text(name).c_str(),
                   read.reason().c_str());
      return 1;
    }
    if (const std::string fault = read_sweep_csv(text, rows); !fault.empty()) {
      std::fprintf(stderr, "zelk: %s: %s\n", visible_text(name).c_str(), fault.c_str());
      return 1;
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const sweep_result& a, const sweep_result& b) { return a.seed < b.seed; });
  std::fputs(sweep_summary_text(rows).c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace zelk
