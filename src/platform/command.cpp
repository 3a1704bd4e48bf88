#include "platform/command.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/diagnostics.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

std::function<int(const std::string&)> replacement;
bool refused = false;

// The command as the log shows it, from the bytes it runs: UTF-8 as it is,
// any other byte as its CP437 character (a code-page script's), control
// characters in a visible form.
std::string logged_command(const std::string& bytes) {
  std::string utf8;
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const std::size_t n = at[i] >= 0x80 ? decode_utf8(at + i, bytes.size() - i, &cp) : 0;
    if (n > 1) {
      utf8.append(bytes, i, n);
      i += n;
    } else {
      utf8 += cp437_to_utf8(std::string_view(bytes).substr(i, 1));
      ++i;
    }
  }
  return visible_text(utf8);
}

// The child stays in our process group: it has the terminal while it runs.
// SIGTERM and SIGHUP are held from the fork until the signal handler knows
// the child, so none of them can end us and leave it behind.
int spawn_and_wait(const char* path, char* const argv[]) {
  sigset_t passed_on, before;
  sigemptyset(&passed_on);
  sigaddset(&passed_on, SIGTERM);
  sigaddset(&passed_on, SIGHUP);
  sigprocmask(SIG_BLOCK, &passed_on, &before);
  pid_t child = fork();
  if (child == 0) {
    reset_signals_for_child();
    sigprocmask(SIG_SETMASK, &before, nullptr);
    execv(path, argv);
    _exit(127);
  }
  if (child > 0) set_waited_child(child);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (child < 0) return -1;
  int status = 0;
  int waited;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  set_waited_child(0);
  if (waited < 0) return -1;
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

void set_commands_refused(bool on) { refused = on; }
bool commands_refused() { return refused; }

int run_system_command(const std::string& text) {
  const std::string logged = "SYSTEM: " + logged_command(text);
  active_presenter().progress_line(logged.c_str());
  if (batch_mode()) diagnostic(("zelk: " + logged).c_str());
  if (replacement) return replacement(text);
  active_presenter().suspend();
  // execv takes pointers to non-const char, so the text is passed as a copy.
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
    // Without the flush the banner could stay in the buffer and come out only after the shell had
    // ended.
    std::fflush(stdout);
  }
  return start_shell();
}

}  // namespace zelk
