#include "platform/child_runs.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"

namespace zelk {
namespace {

sigset_t stopping_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  return set;
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The bytes as a file of their own in memory, read from the start.
int input_descriptor(const std::string& input, bool no_input) {
  if (no_input) return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int fd = ::memfd_create("zelk-input", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (!write_all(fd, input.data(), input.size()) || ::lseek(fd, 0, SEEK_SET) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

child_runs::event ended_event(pid_t pid, int wait_status) {
  child_runs::event e{child_runs::event::ended};
  e.pid = pid;
  e.by_signal = WIFSIGNALED(wait_status);
  e.status = e.by_signal ? 128 + WTERMSIG(wait_status) : WEXITSTATUS(wait_status);
  return e;
}

}  // namespace

std::string own_program_path() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  return std::string(path, static_cast<std::size_t>(n));
}

long own_process_id() { return static_cast<long>(::getpid()); }

int usable_processors() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

std::string current_folder() {
  char path[PATH_MAX];
  return ::getcwd(path, sizeof path) ? std::string(path) : std::string();
}

bool standard_input_is_terminal() { return ::isatty(STDIN_FILENO) == 1; }
bool standard_error_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

status read_standard_input(std::string& bytes) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return status::from_errno(errno);
    if (n == 0) return {};
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

status make_new_folder(const std::string& path, bool& taken) {
  taken = false;
  if (::mkdir(path.c_str(), 0777) == 0) return {};
  taken = errno == EEXIST;
  return status::from_errno(errno);
}

child_runs::child_runs() {
  // SIGCHLD left at its default, so ended children are kept for waitpid.
  std::signal(SIGCHLD, SIG_DFL);
  const sigset_t set = stopping_signals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

child_runs::~child_runs() {
  stop_all();
  const sigset_t set = stopping_signals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

status child_runs::start(const std::string& folder, const std::vector<std::string>& args,
                         const std::string& input, bool no_input, pid_t& pid) {
  const int in = input_descriptor(input, no_input);
  if (in < 0) return status::from_errno(errno);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The run starts with no signal blocked; what was ignored when the sweep
  // started (nohup) stays ignored, as across any exec.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in);
  if (error != 0) return status::from_errno(error);
  live_.push_back(pid);
  return {};
}

void enter_run_folder(pid_t parent, const std::string& name, const char* output,
                      const char* errors) {
  // A run never outlives the sweep, even one killed outright.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(143);
  const char* step = "make";
  int out = -1, err = -1;
  bool ok = ::mkdir(name.c_str(), 0777) == 0;
  if (ok) step = "enter", ok = ::chdir(name.c_str()) == 0;
  if (ok) {
    step = "write in";
    out = ::open(output, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = ::open(errors, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ok = out >= 0 && err >= 0 && ::dup2(out, STDOUT_FILENO) >= 0 && ::dup2(err, STDERR_FILENO) >= 0;
  }
  if (!ok) {
    std::fprintf(stderr, "zelk: cannot %s the run's folder %s: %s\n", step, name.c_str(),
                 std::strerror(errno));
    std::exit(1);
  }
  ::close(out);
  ::close(err);
}

void child_runs::forget(pid_t pid) {
  live_.erase(std::remove(live_.begin(), live_.end(), pid), live_.end());
}

child_runs::event child_runs::next_event(std::int64_t timeout_ns) {
  const sigset_t set = stopping_signals();
  const std::int64_t until = monotonic_now_ns() + timeout_ns;
  for (;;) {
    int wait_status = 0;
    const pid_t pid = ::waitpid(-1, &wait_status, WNOHANG);
    if (pid > 0) {
      forget(pid);
      return ended_event(pid, wait_status);
    }
    const std::int64_t left = until - monotonic_now_ns();
    if (left <= 0) return event{event::timeout};
    timespec wait_for{static_cast<time_t>(left / ns_per_second),
                      static_cast<long>(left % ns_per_second)};
    siginfo_t info;
    const int sig = ::sigtimedwait(&set, &info, &wait_for);
    if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP) {
      event e{event::stop};
      e.stop_signal = sig;
      return e;
    }
    if (sig < 0 && errno == EAGAIN) return event{event::timeout};
  }
}

std::vector<child_runs::event> child_runs::stop_all() {
  std::vector<event> ends;
  for (pid_t pid : live_) ::kill(pid, SIGTERM);
  const std::int64_t patience = monotonic_now_ns() + 5 * ns_per_second;
  bool killed = false;
  while (!live_.empty()) {
    int wait_status = 0;
    const pid_t pid = ::waitpid(-1, &wait_status, WNOHANG);
    if (pid > 0) {
      forget(pid);
      ends.push_back(ended_event(pid, wait_status));
      continue;
    }
    if (pid < 0 && errno == ECHILD) break;
    if (!killed && monotonic_now_ns() > patience) {
      for (pid_t p : live_) ::kill(p, SIGKILL);
      killed = true;
    }
    pause_ns(1'000'000);
  }
  live_.clear();
  return ends;
}

}  // namespace zelk
