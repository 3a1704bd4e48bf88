// The zelk command: --help and --version, otherwise the platform is chosen
// for the mode (one argument: a script; none, or two or more: the menus) and
// the program runs. Every way out leaves the terminal as it was found.
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/shutdown.h"
#include "platform/startup.h"
#include "script/training_log.h"
#include "ui/nnmaind.h"

namespace {

const char usage[] =
    "Usage: zelk [SCRIPT]\n"
    "Builds, trains and uses small three-layer backpropagation networks.\n"
    "\n"
    "  zelk            opens the menu interface (needs a terminal)\n"
    "  zelk SCRIPT     runs the command script SCRIPT; keys come from the terminal\n"
    "                  or, when standard input is a pipe or file, from there\n"
    "  zelk --train-log FILE [SCRIPT]\n"
    "                  appends one CSV row per epoch of every training run to FILE\n"
    "  zelk --help     shows this text\n"
    "  zelk --version  shows the version\n"
    "\n"
    "Two or more arguments open the menu interface, as none does.\n"
    "Exit status: 0 the script ran, 1 the script could not be opened, 2 no terminal\n"
    "for the menu interface, 3 the input ended while a key was awaited, 130 Ctrl-C.\n";

// --train-log FILE, first on the command line: taken out of the arguments, so
// the rest is read as without it. False when FILE is missing.
bool take_train_log(int& argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--train-log") != 0) return true;
  if (argc < 3) return false;
  zelk::set_train_log(argv[2]);
  for (int i = 3; i <= argc; ++i) argv[i - 2] = argv[i];  // argv[argc] is the null pointer
  argc -= 2;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!take_train_log(argc, argv)) {
    std::fputs("zelk: --train-log needs a file name\n", stderr);
    std::fputs(usage, stderr);
    return 2;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("zelk " ZELK_VERSION);
    return 0;
  }
  zelk::run_mode mode = argc == 2 ? zelk::run_mode::script : zelk::run_mode::interactive;
  if (int status = zelk::start_platform(mode)) return status;
  int status;
  try {
    status = zelk::zelk_main(argc, argv);
  } catch (const std::exception& e) {
    zelk::platform_shutdown();
    std::fprintf(stderr, "zelk: fatal error: %s\n", e.what());
    return 70;
  }
  zelk::platform_shutdown();
  return status;
}
