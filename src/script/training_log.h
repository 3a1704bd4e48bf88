// The training log: one CSV row per epoch of every training run, appended to
// the file named on the command line (--train-log FILE), so the error curve
// can be plotted with any tool. Header, written when the file is new:
//   run,epoch,passes,worst_error,percent_learned,seconds
// Runs are numbered on from the last run found in the file. Rows are kept in
// memory and written at least once a second and at the end of every run; a
// file that cannot be opened or written is reported once and training goes on.
#pragma once

#include <cstdint>

#include "engine/backprop.h"

namespace zelk {

// The file to append to; nullptr or "" logs nothing.
void set_train_log(const char* path);

// The training driver's side. begin returns whether this run is logged (the
// first run opens the file and reports a failure then, with the error pause).
bool train_log_begin_run();
void train_log_epoch(std::int64_t epoch, std::uint64_t passes, double worst_error,
                     double percent_learned, double seconds);
// Writes what is kept when a second has passed since the last write.
void train_log_tick(std::int64_t now_ns);
// After the run's last epoch: the final check of the trained network, as a
// comment line that CSV readers skip and a program can read by its names:
//   # run 3 final check: pairs=15 within=14 allowable_error=0.1 worst_error=0.107 worst_pair=3
// (numbers in the shortest form that reads back exactly; worst_pair counts
// from 1, as the outcome line does).
void train_log_final(const pair_check_rec& check, double allowable_error);
void train_log_end_run();
// After the training window has closed: a write failure of the run, on screen
// with the error pause and once on stderr.
void train_log_show_fault();

// Process start values: no file.
void reset_train_log_state();

}  // namespace zelk
