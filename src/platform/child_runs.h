// Runs of this program as child processes, several at a time, for a seed
// sweep: each in a folder of its own, with its standard input given as bytes
// and its output kept in files there. The signals that stop the program
// (Ctrl-C, SIGTERM, SIGHUP) are taken in turn, as events, never by a handler,
// so the caller decides what becomes of the runs.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/status.h"

namespace zelk {

// What the program's own executable is, to run it again.
std::string own_program_path();
// This process's id.
long own_process_id();
// The processors this process may run on.
int usable_processors();
// The current folder, absolute; empty when it cannot be told.
std::string current_folder();
// Whether standard input, or standard error, is a terminal.
bool standard_input_is_terminal();
bool standard_error_is_terminal();
// All of standard input, to its end.
status read_standard_input(std::string& bytes);
// Makes a folder that did not exist; `taken` is set when the name was.
status make_new_folder(const std::string& path, bool& taken);

// In a run a child_runs started: ends the run when the program that started
// it (`parent`) ends, then makes the folder `name` (which must not exist, so
// that no two runs share one), enters it, and sends standard output and
// error to the files `output` and `errors` there. A failure is said on
// standard error and the process exits with status 1.
void enter_run_folder(pid_t parent, const std::string& name, const char* output,
                      const char* errors);

class child_runs {
 public:
  // From here on the stopping signals wait to be taken by next_event.
  child_runs();
  ~child_runs();
  child_runs(const child_runs&) = delete;
  child_runs& operator=(const child_runs&) = delete;

  // Starts `args` (args[0]: the program) in `folder`, its standard input
  // `input` (or nothing, when `no_input`). The run is started as cheaply as
  // the system allows (no copy of this process), so whatever else it needs
  // it does itself (enter_run_folder).
  status start(const std::string& folder, const std::vector<std::string>& args,
               const std::string& input, bool no_input, pid_t& pid);

  struct event {
    enum kind { ended, stop, timeout } what;
    pid_t pid = 0;
    int status = 0;  // the exit status, or 128 + the signal that ended it
    bool by_signal = false;
    int stop_signal = 0;
  };
  // Waits at most timeout_ns for a run to end or a stopping signal to come.
  event next_event(std::int64_t timeout_ns);

  // Ends every run still going (SIGTERM; SIGKILL for one that takes more
  // than a few seconds) and waits for each; their ends are returned.
  std::vector<event> stop_all();

  int running() const { return static_cast<int>(live_.size()); }

 private:
  std::vector<pid_t> live_;
  void forget(pid_t pid);
};

}  // namespace zelk
