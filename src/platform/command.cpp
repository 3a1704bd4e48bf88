#include "platform/command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/presenter.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

std::function<int(const std::string&)> replacement;

int spawn_and_wait(const char* path, char* const argv[]) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    reset_signals_for_child();
    execv(path, argv);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// $SHELL (else /bin/sh) on the terminal the presenter has left; the full
// screen comes back when it ends.
int start_shell() {
  const char* shell = std::getenv("SHELL");
  std::string path = shell && *shell ? shell : "/bin/sh";
  char* argv[] = {path.data(), nullptr};
  int status = spawn_and_wait(path.c_str(), argv);
  active_presenter().resume();
  return status;
}

}  // namespace

void set_command_runner(std::function<int(const std::string&)> runner) {
  replacement = std::move(runner);
}

int run_system_command(const std::string& text) {
  if (replacement) return replacement(text);
  active_presenter().suspend();
  std::string copy = text;
  char sh[] = "/bin/sh", dash_c[] = "-c";
  char* argv[] = {sh, dash_c, copy.data(), nullptr};
  int status = spawn_and_wait("/bin/sh", argv);
  active_presenter().resume();
  return status;
}

int run_interactive_shell() {
  if (replacement) return replacement(std::string());
  active_presenter().suspend();
  return start_shell();
}

int run_interactive_shell_with_banner(const char* banner, unsigned char attribute) {
  if (replacement) return replacement(std::string());
  active_presenter().suspend();
  active_presenter().clear_normal_screen(attribute);
  if (banner) {
    std::fputs(banner, stdout);
    std::fflush(stdout);
  }
  return start_shell();
}

}  // namespace zelk
