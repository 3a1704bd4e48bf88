// The command language's process-wide state: the held pattern, the keyword
// table and parameters, the running script, the message queue.
// Lower layers read it here, never through cmdlang.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/backprop.h"
#include "platform/page.h"
#include "script/script_file.h"
#include "script/text_bytes.h"
#include "script/training_record.h"

namespace zelk {

// The 30 keywords of the language, RANDOMSEED, PAIRFILE, TESTFILE.
constexpr int command_count = 34;
constexpr int param_count = 10;
constexpr int param_size = 100;  // 99 characters and a terminator
constexpr int line_size = 200;

// The held output pattern (RECOGNIZE(HOLD,...)).
extern char hold_pattern[max_outputs + 1];

// Keyword table and parameters.
extern char commands[command_count][30];
extern int cmd_len[command_count];
extern char params[param_count][param_size];
extern int actual_params;
// The script's own bytes of each character of params[i] (text_bytes.h): file
// names and commands leave the program in these.
extern text_bytes param_origin[param_count];
// The same for the branch IFINPUT or IFOUTPUT chose.
extern text_bytes branch_origin;

// The running script and its line buffer.
extern script_file cl_handle;
extern char line[line_size];

// Message queue and the command language's window save areas.
extern char message[15][80];
extern int msg_index;
extern window_save sc_buff, sc_buff1;

// Why the last do_params() could not fill the table. The parameters read up
// to that point stay in it; the line must be refused (parse_line does).
enum class param_fault { none, too_many, too_long };
extern param_fault params_fault;

// TRAINME(n): training stops after n epochs (0: no limit).
extern long epoch_limit;

// How the outputs are given: rounded to 0 or 1, left as they are, or as
// blocks and dots (OUTPUT(ROUND), OUTPUT(LEAVE), OUTPUT(BLOCKDOT), and the
// Recognize menu's Output Format).
enum out_format_value : int { out_round = 0, out_leave = 1, out_block_dot = 2 };
extern int out_format;  // one of the out_format_value constants

// RANDOMSEED(n): the seed of every later weight reset; -1: the clock's.
extern long fixed_seed;

// --require-learned: a script's TRAINME that ends without learning is a
// failed command.
extern bool require_learned;

// The last warning of pairs never entered, so that a loop says it once.
extern std::string blank_pairs_warned;

// The figures of the last TESTFILE, for its line and NETFACTS.
struct test_outcome {
  char name[param_size];  // the file as named; "" before the first test
  int patterns;
  bool with_outputs;  // the file gave outputs: the figures below hold
  int within;         // patterns with every output within the allowable error
  int rounded_right;  // patterns with every output on its target's side of 0.5
  double allowed_error;
  double worst_error;  // the largest |target - out|; NaN when an output is
  int worst_line;      // the file's line of the worst error
  // Whether every target has exactly one ON output (one-hot classes); then
  // by_largest holds: patterns whose largest output is the target's ON output,
  // with no other output equal to it.
  bool one_hot = false;
  int by_largest = 0;
};
extern test_outcome last_test;

void reset_cmdlang_state();

}  // namespace zelk
