// The zelk command: the options, then the platform chosen for the mode (one
// argument: a script; none, or two or more: the menus), then the program.
// Every way out leaves the terminal as it was found.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/command.h"
#include "platform/diagnostics.h"
#include "platform/keys.h"
#include "platform/shutdown.h"
#include "platform/startup.h"
#include "script/cmdlang_state.h"
#include "script/export_c_command.h"
#include "script/seed_sweep.h"
#include "script/training_log.h"
#include "ui/nnmaind.h"

namespace {

const char usage[] =
    "Usage: zelk [OPTION]... [SCRIPT]\n"
    "Builds, trains and uses small three-layer backpropagation networks.\n"
    "\n"
    "  zelk            opens the menu interface (needs a terminal)\n"
    "  zelk SCRIPT     runs the command script SCRIPT; keys come from the terminal\n"
    "                  or, when standard input is a pipe or file, from there\n"
    "  zelk --export-c NETWORK.net [OUT.c]\n"
    "                  writes the network as one C file and its header (OUT.h):\n"
    "                  OUT_recognize gives RECOGNIZE's outputs to the last bit;\n"
    "                  OUT.c defaults to NETWORK.c (docs/export.md)\n"
    "\n"
    "Options, before SCRIPT:\n"
    "  -b, --batch            the waits that only acknowledge (error pauses,\n"
    "                         notices, the completion notice, the diagram) go on\n"
    "                         without a key; questions still read their answers,\n"
    "                         one line each (a Y/N question takes the line's first\n"
    "                         character)\n"
    "      --no-system        refuses SYSTEM and the File menu's shell: the\n"
    "                         script runs no other program\n"
    "      --require-learned  a TRAINME that ends without learning (its epoch\n"
    "                         limit, Esc, or Esc at the reset question) is a\n"
    "                         failed command: 'TRAINME: not learned in N epochs\n"
    "                         (M of P pairs within E).' (the menus ignore it)\n"
    "      --train-log FILE   appends a row per training epoch to FILE\n"
    "      --seeds FIRST-LAST runs SCRIPT once per seed, each a --batch run in a\n"
    "                         folder of its own (SCRIPT.seeds/seed-N/), every\n"
    "                         RANDOMSEED taking the run's seed; the other options\n"
    "                         go to every run; prints a table of the runs and\n"
    "                         their totals, also kept as SCRIPT.seeds/summary.csv\n"
    "      --jobs N           with --seeds: at most N runs at a time (default:\n"
    "                         the processors this process may use)\n"
    "      --sweep-summary CSV...  the summary of sweeps' CSV files read as one\n"
    "  -h, --help             shows this text\n"
    "      --version          shows the version\n"
    "      --                 ends the options\n"
    "\n"
    "Two or more arguments open the menu interface, as none does.\n"
    "A script can run other programs (SYSTEM): run only scripts you trust, or\n"
    "use --no-system. Each command SYSTEM runs is shown as 'SYSTEM: COMMAND'.\n"
    "Exit status: 0 the script ran and every command succeeded; 4 it ran to its\n"
    "end but commands failed, each reported on standard error as\n"
    "'zelk: FILE:LINE: message'; 1 the script could not be opened; 2 a wrong\n"
    "command line, or no terminal for the menu interface; 3 the input ended while\n"
    "a key was awaited; 74 a write to standard output failed ('zelk: write error:'\n"
    "on standard error); 128 + N when signal N ended it (130 Ctrl-C, 131 Ctrl-\\,\n"
    "129 SIGHUP, 143 SIGTERM, 141 when the reader of standard output went away,\n"
    "138 SIGUSR1, 142 SIGALRM, 139 SIGSEGV ...), with the terminal restored and\n"
    "no temporary file left.\n"
    "A sweep exits with 0 when every run's status was 0, 4 when any was not (the\n"
    "seeds named on standard error), 1 when the script cannot be opened, 2 for a\n"
    "wrong range or --jobs, and 130/143 after Ctrl-C or SIGTERM, with the summary\n"
    "of the seeds that finished.\n"
    "--export-c exits with 0, or 1 when the network cannot be read or the files\n"
    "cannot be written (then neither changed).\n";

constexpr int status_usage = 2;

// With arg null, the separator and the argument both print as empty strings, so the message stands
// alone. The status is returned so that a caller can report and leave in one statement.
int usage_error(const char* what, const char* arg) {
  std::fprintf(stderr, "zelk: %s%s%s\n\n", what, arg ? ": " : "",
               arg ? zelk::visible_text(arg).c_str() : "");
  std::fputs(usage, stderr);
  return status_usage;
}

struct command_line {
  bool batch = false;
  bool no_system = false;
  bool require_learned = false;
  const char* train_log = nullptr;
  std::vector<char*> args;  // the program name, then the arguments after the options
  // A seed sweep: its range and runs at a time, and the other options word
  // for word, which every run gets.
  bool sweep = false;
  zelk::sweep_request request;
  std::vector<std::string> run_options;
  // A run of a sweep (the sweep starts the program again with these).
  long sweep_run_seed = -1;
  const char* sweep_folder = nullptr;
  const char* sweep_start = nullptr;
  long sweep_pid = 0;
  bool sweep_summary = false;
  bool export_c = false;  // the arguments: NETWORK.net [OUT.c]
};

// The value of an option given as "--name VALUE" or "--name=VALUE"; nullptr
// when `a` is not that option. Moves i past a separate value.
const char* option_value(const char* name, int argc, char** argv, int& i, bool& missing) {
  const char* a = argv[i];
  const std::size_t n = std::strlen(name);
  missing = false;
  if (std::strncmp(a, name, n) != 0) return nullptr;
  if (a[n] == '=') return a + n + 1;
  if (a[n] != '\0') return nullptr;
  if (i + 1 >= argc) {
    missing = true;
    return "";
  }
  return argv[++i];
}

// Options come first; the first argument that is none (or everything after
// "--") starts the arguments. Returns -1 to go on, or the exit status.
int read_command_line(int argc, char** argv, command_line& cl) {
  cl.args.push_back(argv[0]);
  int i = 1;
  bool dashes = false;
  for (; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--") == 0) {
      dashes = true;
      ++i;
      break;
    }
    if (a[0] != '-' || a[1] == '\0') break;  // "-" is a file name
    if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
    if (std::strcmp(a, "--version") == 0) {
      std::puts("zelk " ZELK_VERSION);
      return 0;
    }
    const int option_start = i;
    bool missing = false;
    if (const char* range = option_value("--seeds", argc, argv, i, missing)) {
      if (missing || !zelk::read_seed_range(range, cl.request.first, cl.request.last))
        return usage_error("--seeds needs FIRST-LAST, seeds from 0 to 65535, FIRST not above LAST",
                           missing ? nullptr : range);
      cl.sweep = true;
      continue;
    }
    if (const char* jobs = option_value("--jobs", argc, argv, i, missing)) {
      char* end = nullptr;
      const long n = missing ? 0 : std::strtol(jobs, &end, 10);
      if (missing || end == jobs || *end != '\0' || n < 1 || n > 4096)
        return usage_error("--jobs needs a number of runs from 1 to 4096",
                           missing ? nullptr : jobs);
      cl.request.jobs = static_cast<int>(n);
      continue;
    }
    if (std::strcmp(a, "--sweep-run") == 0) {
      // Internal: SEED FOLDER START_FOLDER SWEEP_PID, given by a sweep to
      // each of its runs.
      if (i + 4 >= argc ||
          !zelk::read_seed_range(argv[i + 1], cl.sweep_run_seed, cl.sweep_run_seed))
        return usage_error("--sweep-run is for the runs a sweep starts", nullptr);
      cl.sweep_folder = argv[i + 2];
      cl.sweep_start = argv[i + 3];
      cl.sweep_pid = std::strtol(argv[i + 4], nullptr, 10);
      i += 4;
      continue;
    }
    if (std::strcmp(a, "--export-c") == 0) {
      if (option_start != 1) return usage_error("--export-c goes alone", nullptr);
      cl.export_c = true;
      ++i;
      break;
    }
    if (std::strcmp(a, "--sweep-summary") == 0) {
      cl.sweep_summary = true;
      ++i;
      break;
    }
    if (std::strcmp(a, "-b") == 0 || std::strcmp(a, "--batch") == 0) {
      cl.batch = true;
    } else if (std::strcmp(a, "--no-system") == 0) {
      cl.no_system = true;
    } else if (std::strcmp(a, "--require-learned") == 0) {
      cl.require_learned = true;
    } else if (std::strcmp(a, "--train-log") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0')
        return usage_error("--train-log needs a FILE", nullptr);
      cl.train_log = argv[++i];
    } else if (std::strncmp(a, "--train-log=", 12) == 0) {
      if (a[12] == '\0') return usage_error("--train-log needs a FILE", nullptr);
      cl.train_log = a + 12;
    } else {
      return usage_error("unknown option", a);
    }
    for (int w = option_start; w <= i; ++w) cl.run_options.push_back(argv[w]);
  }
  if (cl.sweep_summary) {
    for (; i < argc; ++i) cl.args.push_back(argv[i]);
    if (cl.args.size() < 2) return usage_error("--sweep-summary needs CSV files", nullptr);
    return -1;
  }
  if (cl.export_c) {
    for (; i < argc; ++i) cl.args.push_back(argv[i]);
    if (cl.args.size() < 2 || cl.args.size() > 3)
      return usage_error("--export-c needs NETWORK.net and at most OUT.c", nullptr);
    return -1;
  }
  for (; i < argc; ++i) {
    // An option after the script name was meant as one, unless "--" said
    // that only names follow.
    if (!dashes && cl.args.size() > 1 && argv[i][0] == '-' && argv[i][1] != '\0')
      return usage_error("options go before the script name", argv[i]);
    cl.args.push_back(argv[i]);
  }
  if (cl.sweep && cl.args.size() != 2) return usage_error("--seeds needs one SCRIPT", nullptr);
  if (cl.request.jobs > 0 && !cl.sweep) return usage_error("--jobs goes with --seeds", nullptr);
  if (cl.batch && cl.args.size() != 2) return usage_error("--batch needs one SCRIPT", nullptr);
  if (cl.sweep && cl.train_log && cl.train_log[0] == '/')
    return usage_error("in a sweep --train-log needs a relative FILE (each run writes its own)",
                       cl.train_log);
  if (cl.sweep) cl.request.script = cl.args[1];
  cl.args.push_back(nullptr);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  command_line cl;
  if (int status = read_command_line(argc, argv, cl); status >= 0) return zelk::exit_status(status);
  if (cl.export_c)
    return zelk::exit_status(
        zelk::export_c_command(cl.args[1], cl.args.size() > 2 ? cl.args[2] : nullptr));
  if (cl.sweep_summary)
    return zelk::exit_status(zelk::print_sweep_summary({cl.args.begin() + 1, cl.args.end()}));
  if (cl.sweep) {
    cl.request.run_options = cl.run_options;
    return zelk::exit_status(zelk::run_seed_sweep(cl.request));
  }
  const int args = static_cast<int>(cl.args.size()) - 1;
  zelk::set_batch_mode(cl.batch);
  zelk::set_commands_refused(cl.no_system);
  zelk::require_learned = cl.require_learned;
  if (cl.sweep_start)
    zelk::start_as_sweep_run(cl.sweep_run_seed, cl.sweep_folder, cl.sweep_start, cl.sweep_pid);
  if (cl.train_log) zelk::set_train_log(cl.train_log);

  zelk::run_mode mode = args == 2 ? zelk::run_mode::script : zelk::run_mode::interactive;
  if (int status = zelk::start_platform(mode)) return status;
  int status;
  try {
    status = zelk::zelk_main(args, cl.args.data());
  } catch (const std::exception& e) {
    zelk::platform_shutdown();
    std::fprintf(stderr, "zelk: fatal error: %s\n", zelk::visible_text(e.what()).c_str());
    return 70;
  }
  zelk::platform_shutdown();
  return zelk::exit_status(status);
}
