// Test files: patterns the network has not been trained on, measured with
// TESTFILE(name) or TESTFILE(name,results). A test file has the pair file's
// format, with any number of lines, and the output patterns may be left out
// on every line (then the patterns are only recognised, not measured).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/status.h"
#include "script/cmdlang_state.h"
#include "script/pair_file.h"

namespace zelk {

// The largest test file read, in bytes: about 95,000 patterns of the largest
// network with their outputs. The file is held whole while it is tested.
constexpr std::size_t test_file_max_bytes = pair_file_max_bytes;

// Reads the text of a test file for layers of `inputs` and `outputs` neurons,
// calling `each` with every pattern line and its number (from 1), in order.
// The first pattern line decides whether the lines carry output patterns;
// every later line must do as it does. Fails at the first wrong line with the
// reason (a text without a line end or a final full stop) on its line (0
// for the file as a whole), after `each` took the lines before it; callers
// that must not act on a wrong file read it twice.
using test_line_action = std::function<void(const pattern_line& read, int number)>;
status read_test_lines(std::string_view text, int inputs, int outputs,
                       const test_line_action& each);

// The line TESTFILE writes (without a line end), e.g. "Test digits.test: 191
// of 200 within 0.1, 196 of 200 right when rounded, 198 of 200 right by the
// largest output, worst error 0.93 (line 17)." (the class figure for one-hot
// targets only) or, for a file without outputs, "Test x.test: 200 patterns
// recognised."
std::string test_outcome_line(const test_outcome& outcome);

// TESTFILE(name[,results]): every pattern of the file recognised with the
// current network on the side (no record changes, so what SAVE writes stays
// the same), the figures written as a line and kept for NETFACTS; with a
// result file, each pattern's result block is appended to it as RECOGNIZE
// appends one. A file that cannot be read or holds a wrong line is refused
// with its name, the line and the reason, before anything is written.
void do_testfile();

}  // namespace zelk
