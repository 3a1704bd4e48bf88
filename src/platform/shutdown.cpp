#include "platform/shutdown.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/diagnostics.h"
#include "platform/failures.h"
#include "platform/files.h"
#include "platform/presenter.h"

namespace zelk {
namespace {

// Everything the signal handler touches is set up in advance, so that the
// handler itself only calls kill, waitpid, nanosleep, unlink, ftruncate,
// tcsetattr, write, sigaction, sigprocmask, raise and _exit (all
// async-signal-safe). It cannot run the presenter's finish():
// curses is not reentrant, and a signal may arrive in the middle of a frame.
struct termios saved_modes;
struct termios raw_modes;
volatile sig_atomic_t modes_saved = 0;
volatile sig_atomic_t raw_mode_wanted = 0;
int modes_fd = 0;
char restore_text[256];
volatile sig_atomic_t restore_length = 0;
bool installed_handlers = false;
struct sigaction xfsz_at_start;  // what a command we start gets back

const int ending_signals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

volatile sig_atomic_t waited_child = 0;

// A command still running would outlive us, with the terminal in its hands:
// it gets the signal, some time to end, and then SIGKILL.
void end_waited_child(int sig) {
  const pid_t child = static_cast<pid_t>(waited_child);
  if (child <= 0 || (sig != SIGTERM && sig != SIGHUP)) return;
  kill(child, sig);
  constexpr long step_ns = 20'000'000;
  for (long waited = 0; waited < child_grace_ms * 1'000'000L; waited += step_ns) {
    if (waitpid(child, nullptr, WNOHANG) != 0) return;  // ended (or not ours any more)
    struct timespec pause = {0, step_ns};
    nanosleep(&pause, nullptr);
  }
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void end_on_signal(int sig) {
  end_waited_child(sig);
  abandon_unfinished_writes();
  restore_terminal_modes();
  if (restore_length > 0) {
    ssize_t ignored = write(STDOUT_FILENO, restore_text, static_cast<size_t>(restore_length));
    (void)ignored;
  }
  // The signal again, with its default action: the parent sees the program
  // ended by it (the shell's 128 + signal), not an ordinary exit.
  struct sigaction plain;
  std::memset(&plain, 0, sizeof plain);
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(sig, &plain, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + sig);  // not reached: each of these signals ends the program
}

void install_signal(int sig) {
  struct sigaction current;
  if (sigaction(sig, nullptr, &current) != 0) return;
  // Started with it ignored (nohup, &): keep that. A handler already there
  // (a sanitizer's, for a fault) stays as well.
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = end_on_signal;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void end_on_terminate() {
  abandon_unfinished_writes();
  platform_shutdown();
  if (std::exception_ptr error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zelk: fatal error: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "zelk: fatal error\n");
    }
  } else {
    std::fprintf(stderr, "zelk: fatal error\n");
  }
  std::abort();
}

void shutdown_at_exit() { platform_shutdown(); }

bool output_error_seen = false;

// Flushes stdout and reports what went wrong with it, if anything did.
void check_stdout() {
  const bool flush_failed = std::fflush(stdout) != 0;
  const int error = errno;
  if (flush_failed || std::ferror(stdout)) report_output_error(flush_failed ? error : EIO);
}

}  // namespace

void platform_shutdown() {
  active_presenter().finish();
  raw_mode_wanted = 0;
  restore_terminal_modes();
  check_stdout();
  release_diagnostics();  // whatever a presenter that never got going still holds
}

void report_output_error(int error) {
  if (output_error_seen) return;
  output_error_seen = true;
  std::fprintf(stderr, "zelk: write error: %s\n", std::strerror(error));
}

int exit_status(int status) {
  check_stdout();
  return output_error_seen ? output_error_status : status;
}

void install_exit_handlers() {
  if (installed_handlers) return;
  installed_handlers = true;
  // Every signal whose default action ends the program. A reader that goes
  // away (zelk s.zlk | head, SIGPIPE) ends it quietly as it does any other,
  // but with the keyboard's modes given back first; a fault (SIGSEGV) leaves
  // the terminal usable as well.
  for (int sig : ending_signals) install_signal(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install_signal(sig);
  // A file-size limit (ulimit -f) then makes a write fail with EFBIG, which
  // the writer reports like any other write error, instead of killing us.
  sigaction(SIGXFSZ, nullptr, &xfsz_at_start);
  std::signal(SIGXFSZ, SIG_IGN);
  std::set_terminate(end_on_terminate);
  std::atexit(shutdown_at_exit);
}

void input_ended() {
  platform_shutdown();
  // Where the script waited, so the missing answer can be found.
  const std::string place = failure_place();
  std::fprintf(stderr, "zelk: %sinput ended while waiting for a key\n",
               place.empty() ? "" : (place + ": ").c_str());
  std::exit(3);
}

void set_waited_child(int pid) { waited_child = pid; }

void reset_signals_for_child() {
  if (installed_handlers) sigaction(SIGXFSZ, &xfsz_at_start, nullptr);
}

void save_terminal_modes(int fd) {
  if (modes_saved) return;
  if (tcgetattr(fd, &saved_modes) != 0) return;
  modes_fd = fd;
  modes_saved = 1;
}

void restore_terminal_modes() {
  if (modes_saved) tcsetattr(modes_fd, TCSANOW, &saved_modes);
}

void enter_raw_key_mode() {
  if (!modes_saved) return;
  raw_modes = saved_modes;
  // Keys one at a time, unechoed, bytes as typed (Enter stays '\r', no
  // flow control); ISIG stays on so Ctrl-C ends the program as a signal, and
  // output processing stays on for the messages on stderr.
  raw_modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw_modes.c_cflag |= CS8;
  raw_modes.c_cc[VMIN] = 1;
  raw_modes.c_cc[VTIME] = 0;
  raw_mode_wanted = 1;
  tcsetattr(modes_fd, TCSANOW, &raw_modes);
}

void reapply_raw_key_mode() {
  if (modes_saved && raw_mode_wanted) tcsetattr(modes_fd, TCSANOW, &raw_modes);
}

void set_signal_restore_text(const char* text) {
  restore_length = 0;
  std::size_t n = std::strlen(text);
  if (n >= sizeof restore_text) n = sizeof restore_text - 1;
  std::memcpy(restore_text, text, n);
  restore_length = static_cast<sig_atomic_t>(n);
}

}  // namespace zelk
