// The observers of a training run: what shows and keeps a run while the
// training driver paces it (training.cpp). Each is told at every check of
// the loop (where the page can be seen and the keyboard is polled), after
// every epoch, when the run ends, and once the training window has closed;
// they all see the same moment of the run. The driver holds them side by
// side in a tuple, so a call to each is a plain inline call: a network of
// one pair has an epoch per step.
#pragma once

#include <cstdint>

#include "engine/backprop.h"
#include "screen/screen.h"
#include "script/training_chart.h"
#include "script/training_log.h"

namespace zelk {

constexpr int status_fore = colour::white, status_back = colour::cyan;

// An error and the allowable error as the window and the lines write them.
struct error_pair {
  char error[32], allowed[32];
};
error_pair error_texts(double error, double allowed);

int count_learned();
double percent_of(int learned);
long whole_seconds(std::int64_t ns);

// The kept network's figures at the last epoch whose flags counted every
// pair while the network itself fell short; none otherwise.
struct kept_shortfall {
  bool short_now = false;
  pair_check_rec check{};
  bool operator==(const kept_shortfall& o) const {
    return short_now == o.short_now &&
           (!short_now || (check.within == o.check.within && check.pairs == o.check.pairs));
  }
};

// A moment of the run, as every observer is told it.
struct run_moment {
  std::uint64_t times = 0;    // learning steps so far
  std::int64_t start_ns = 0;  // when the run started
  std::int64_t at_ns = 0;     // the check's time; after an epoch the last check's; the end
  int learned = 0;            // pairs flagged learned (at a check and at the end)
  double charted_error = 0;   // after an epoch: the error the chart and the stall watch take
  kept_shortfall kept;        // what the kept network lacks, as of the last epoch
  const pair_check_rec* final_check = nullptr;  // at the end
};

// Observers take no part in what they are not told: each event is empty here.
struct run_observer {
  void check(const run_moment&) {}
  void epoch(const run_moment&) {}
  void end(const run_moment&) {}
  void closed() {}
};

// The training status window's lines (the window itself is the driver's).
class status_window : public run_observer {
 public:
  void check(const run_moment& m);
  void end(const run_moment& m) { check(m); }

 private:
  long shown_et_ = -1;
  int shown_learned_ = -1;
  std::int64_t shown_epochs_ = -1;
  kept_shortfall shown_kept_;
};

// For a transcript: a line of the window's figures about once a second.
class progress_lines : public run_observer {
 public:
  void check(const run_moment& m);

 private:
  std::int64_t next_ns_ = -1;
};

// Where no key can stop an unlimited run: one line once it makes no progress.
class stall_watch : public run_observer {
 public:
  explicit stall_watch(bool watching) : watching_(watching) {}
  void epoch(const run_moment& m);

 private:
  bool watching_;
  double mark_;  // the error at the last progress
  std::int64_t mark_epoch_ = 0;
  std::int64_t mark_ns_ = -1;
  bool said_ = false;
};

// The Worst Error window above the status window, and the run's error series.
class chart_window : public run_observer {
 public:
  chart_window() { chart_.start(); }
  void check(const run_moment&) { chart_.frame(); }
  void epoch(const run_moment& m) { chart_.record(m.charted_error); }
  void end(const run_moment&) { chart_.finish(); }
  void closed() { chart_.end(); }

 private:
  training_chart chart_;
};

// The training log (--train-log): a row per epoch and the final check.
class log_rows : public run_observer {
 public:
  explicit log_rows(bool logged) : logged_(logged) {}
  void check(const run_moment& m) {
    if (logged_) train_log_tick(m.at_ns);
  }
  void epoch(const run_moment& m);
  void end(const run_moment& m);
  void closed() {
    if (logged_) train_log_show_fault();
  }

 private:
  bool logged_;
};

}  // namespace zelk
