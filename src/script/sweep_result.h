// The result of one run of a seed sweep: what the run recorded of its
// training and tests, and the status it ended with. Each run keeps it in a
// small tab-separated file in its folder (zelk-result.tsv), written as the
// run exits, however it exits, so a run that ends early still tells what it
// did; the sweep appends the status and the first failure. The
// sweep's summary and its CSV file are made from these records, never from a
// transcript's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "script/cmdlang_state.h"

namespace zelk {

constexpr const char* sweep_result_name = "zelk-result.tsv";

// One TESTFILE of the run. Counts of -1 are figures the file did not give: a
// file without outputs gives none but the patterns; the class figure comes
// only with one-hot targets.
struct sweep_test_figures {
  std::string file;
  long patterns = 0;
  long within = -1;
  long rounded_right = -1;
  long class_right = -1;
  double worst_error = 0;  // meaningful when within >= 0
};

struct sweep_result {
  long seed = -1;
  int status = -1;            // the run's exit status; -1 while it runs
  std::string first_failure;  // the first failure it reported, if any
  int trainings = 0;          // TRAINME runs
  bool learned = false;       // every one of them ended learned
  std::int64_t epochs = 0;    // of all of them together
  // The final check after the last training run: the kept network on every
  // stored pair (pairs is -1 before any training).
  long within = -1;
  long pairs = -1;
  double worst_error = 0;
  std::vector<sweep_test_figures> tests;  // in the order they ran
};

std::string format_sweep_result(const sweep_result& result);
// The record as the file's whole contents.
status write_sweep_record_file(const char* path, const sweep_result& result);
// False when the text is no result record (a line it does not know is
// skipped, so that later fields do not break older readers).
bool parse_sweep_result(std::string_view text, sweep_result& result);

// The CSV of a sweep: a header line (starting "seed,"), then one row per
// result, every column the same however many seeds ran, so the CSV files of
// sweeps over other seeds concatenate into one. `tests` is the number of
// TESTFILE column groups (the most any row has).
std::string sweep_csv_header(std::size_t tests);
std::string sweep_csv_row(const sweep_result& result, std::size_t tests);
// Reads CSV text of such files, concatenated: a header line gives the columns
// of the rows after it. Returns the first fault, if any ("line N: ...").
std::string read_sweep_csv(std::string_view text, std::vector<sweep_result>& rows);

// In a run of a sweep: the run's seed (every RANDOMSEED takes it, and so does
// a weight reset before any), and the record written as the run goes, into
// the current folder. A seed below 0 ends that (tests).
void start_sweep_run(long seed);
long sweep_seed();  // -1 outside a sweep
void note_training_for_sweep(const training_outcome& outcome);
void note_test_for_sweep(const test_outcome& outcome);
// Writes the record now (the run's exit does it too).
void write_sweep_record();

}  // namespace zelk
