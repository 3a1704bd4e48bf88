#include "script/training_log.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "script/cmdlang_state.h"

namespace zelk {
namespace {

const char header[] = "run,epoch,passes,worst_error,percent_learned,seconds\n";

struct log_state {
  std::string path;
  appending_file file;
  bool open = false;
  bool failed = false;            // reported: nothing more is tried
  bool unreported_fault = false;  // a write failed during a run: shown on screen at its end
  std::string fault;              // what went wrong, for the screen
  long run = 0;                   // the last run number used in the file
  char rows[65536];               // rows not yet written
  std::size_t used = 0;
  std::int64_t last_write_ns = 0;
};
log_state state;

// The number at the start of the last line that starts with one, followed by
// a comma: the last run in the file. Lines are whole only after the first
// line end when the tail does not reach back to the start of the file, and
// only up to the last line end: a row after it was cut short.
long last_run_in(const std::string& tail, bool whole_file) {
  const std::size_t last_end = tail.rfind('\n');
  if (last_end == std::string::npos) return 0;
  std::size_t end = last_end;
  while (end > 0) {
    std::size_t begin = tail.rfind('\n', end - 1);
    const bool first = begin == std::string::npos;
    begin = first ? 0 : begin + 1;
    if (!first || whole_file) {
      long run = 0;
      const char* p = tail.data() + begin;
      const char* stop = tail.data() + end;
      auto [next, error] = std::from_chars(p, stop, run);
      if (error == std::errc() && next != p && next < stop && *next == ',' && run > 0) return run;
    }
    if (first) break;
    end = begin - 1;
  }
  return 0;
}

// The failure on screen with the error pause, and once on stderr: in a
// script the error pause reports it with the script's file and line, in the
// menus it is said here.
void show_fault(const std::string& what) {
  if (in_ui) {
    const std::string line = "zelk: training log " + state.path + ": " + what;
    diagnostic(line.c_str());
    // As many rows as the lines take when they wrap, so nothing scrolls out
    // of the window.
    const int title_line = static_cast<int>(state.path.size()) + 15;  // " Training log NAME:"
    const int what_line = static_cast<int>(what.size()) + 1;
    const int width =
        std::clamp(static_cast<int>(std::max(what.size(), state.path.size())) + 3, 36, 73);
    // A line that fills the width exactly leaves the cursor on the next row.
    auto rows_of = [width](int length) { return length / width + 1; };
    const int rows = rows_of(title_line) + rows_of(what_line) + 1;
    make_window(3, 3, 4 + width, std::min(23, 4 + rows), notice_fore, notice_back, notice_fore,
                notice_back, sc_buff1);
    cputs(" Training log ");
    cputs(state.path.c_str());
    cputs(":\r\n ");
    cputs(what.c_str());
    cputs("\r\n Hit [ESC].");
    while (getch() != key_code::esc) {
    }
    close_window(sc_buff1);
  } else {
    refuse_with_pause("\r\n Training log " + state.path + ": " + what);
  }
}

void fail() {
  state.failed = true;
  state.file.close();
  state.open = false;
  state.used = 0;
}

void write_rows() {
  if (state.used == 0 || state.failed) return;
  const status written = state.file.append_lines(std::string_view(state.rows, state.used));
  if (!written.ok()) {
    fail();
    state.unreported_fault = true;
    state.fault = "cannot be written (" + written.reason() + "); training goes on without it.";
    return;
  }
  state.used = 0;
}

bool open_log() {
  const status opened = state.file.open(state.path.c_str());
  if (!opened.ok()) {
    fail();
    show_fault("cannot be opened (" + opened.reason() + "); training goes on without it.");
    return false;
  }
  state.open = true;
  return true;
}

// Another program appends a run to the same file: this one waits for it to
// end, or trains without the log when Esc is pressed.
bool wait_for_lock() {
  if (state.file.try_lock()) return true;
  const std::string text =
      " Training log " + state.path + " is in use by another run; waiting (Esc: train without it).";
  if (in_ui) {
    const int width = std::clamp(static_cast<int>(text.size()) + 1, 36, 73);
    make_window(3, 3, 4 + width, std::min(23, 4 + static_cast<int>(text.size()) / width + 1),
                notice_fore, notice_back, notice_fore, notice_back, sc_buff1);
  } else {
    cputs("\r\n");
  }
  cputs(text.c_str());
  bool taken = false;
  for (;;) {
    if (state.file.try_lock()) {
      taken = true;
      break;
    }
    if (kbhit() && read_menu_key() == key_code::esc) break;
    pause_ns(ns_per_second / 20);
  }
  if (in_ui)
    close_window(sc_buff1);
  else
    cputs("\r\n");
  return taken;
}

// Under the lock: the run number goes on from the file's last run, a new file
// gets the header, and a row that an earlier program left cut short (killed
// while it wrote) is taken off again when the file is a training log, or
// left on a line of its own when it is some other file.
void start_run_in_file() {
  std::string tail;
  bool whole = true;
  read_file_end(state.path.c_str(), tail, 65536, whole);
  state.run = last_run_in(tail, whole);
  if (tail.empty() && whole) {
    std::memcpy(state.rows, header, sizeof header - 1);
    state.used = sizeof header - 1;
    return;
  }
  if (tail.back() == '\n') return;
  std::string start;
  read_whole_file(state.path.c_str(), start, sizeof header - 1);
  const std::size_t last_end = tail.rfind('\n');
  std::uint64_t length = 0;
  if (start == std::string(header, sizeof header - 1) && last_end != std::string::npos &&
      state.file.length(length).ok() && length >= tail.size() - last_end - 1 &&
      state.file.cut_to(length - (tail.size() - last_end - 1)).ok())
    return;
  state.rows[state.used++] = '\n';
}

template <typename... Format>
char* put(char* at, char* end, double value, Format... format) {
  return std::to_chars(at, end, value, format...).ptr;
}

}  // namespace

void set_train_log(const char* path) {
  state.file.close();
  state.open = false;
  state.path = path ? path : "";
  state.failed = state.unreported_fault = false;
  state.run = 0;
  state.used = 0;
}

bool train_log_begin_run() {
  if (state.path.empty() || state.failed) return false;
  if (!state.open && !open_log()) return false;
  if (!wait_for_lock()) return false;
  start_run_in_file();
  ++state.run;
  state.last_write_ns = monotonic_now_ns();
  return true;
}

void train_log_epoch(std::int64_t epoch, std::uint64_t passes, double worst_error,
                     double percent_learned, double seconds) {
  if (state.failed) return;
  constexpr std::size_t longest_row = 160;
  if (sizeof state.rows - state.used < longest_row) write_rows();
  if (state.failed) return;
  char* at = state.rows + state.used;
  char* end = state.rows + sizeof state.rows;
  at = std::to_chars(at, end, state.run).ptr;
  *at++ = ',';
  at = std::to_chars(at, end, epoch).ptr;
  *at++ = ',';
  at = std::to_chars(at, end, passes).ptr;
  *at++ = ',';
  at = put(at, end, worst_error, std::chars_format::general, 17);
  *at++ = ',';
  at = put(at, end, percent_learned, std::chars_format::fixed, 2);
  *at++ = ',';
  at = put(at, end, seconds, std::chars_format::fixed, 3);
  *at++ = '\n';
  state.used = static_cast<std::size_t>(at - state.rows);
}

void train_log_final(const pair_check_rec& check, double allowable_error) {
  if (state.failed) return;
  // The shortest text that reads back as the same double.
  auto real = [](double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  const std::string row =
      "# run " + std::to_string(state.run) + " final check: pairs=" + std::to_string(check.pairs) +
      " within=" + std::to_string(check.within) + " allowable_error=" + real(allowable_error) +
      " worst_error=" + real(check.worst_error) +
      " worst_pair=" + std::to_string(check.worst_pair + 1) + "\n";
  if (sizeof state.rows - state.used < row.size()) write_rows();
  if (state.failed) return;
  std::memcpy(state.rows + state.used, row.data(), row.size());
  state.used += row.size();
}

void train_log_tick(std::int64_t now_ns) {
  // Half a second: rows are never more than a second old in the file.
  if (now_ns - state.last_write_ns < ns_per_second / 2) return;
  state.last_write_ns = now_ns;
  write_rows();
}

void train_log_end_run() {
  write_rows();
  state.file.unlock();
}

void train_log_show_fault() {
  if (state.unreported_fault) {
    state.unreported_fault = false;
    show_fault(state.fault);
  }
}

void reset_train_log_state() { set_train_log(nullptr); }

}  // namespace zelk
