// FANN's training-data files, read by PAIRFILE and TESTFILE beside pair
// files: a first line "PAIRS INPUTS OUTPUTS", then for each pair its input
// values and then its output values, numbers separated by any white space
// (line ends included, so a pair may take one line, two, or share one).
// Only ON/OFF data is taken: every value must be a number equal to 1 (ON),
// 0 or -1 (OFF), however it is written ("1", "1.0", "1.000e+00", "-1").
#pragma once

#include <functional>
#include <string_view>

#include "platform/status.h"
#include "script/pair_file.h"

namespace zelk {

// Whether the text is a FANN data file: its first line that is not blank
// holds three whole numbers as FANN writes them (no sign, no leading zero)
// and nothing else. No valid pair-file line looks so: it holds at most two
// patterns.
bool is_fann_data(std::string_view text);

// Reads a FANN data file for layers of `inputs` and `outputs` neurons and at
// most `most_pairs` pairs, calling `each` with every pair in order: its
// patterns as '0' and '1' cells, as a pair-file line gives them, and the line
// its first value stands on. Fails at the first wrong value or count with the
// reason (a text without a line end or a final full stop) on its line (0 for
// the file as a whole), after `each` took the pairs before it.
using fann_pair_action = std::function<void(const pattern_line& read, int line)>;
status read_fann_pairs(std::string_view text, int inputs, int outputs, long long most_pairs,
                       const fann_pair_action& each);

// Where the guide explains how to give real values to the network.
constexpr const char* real_values_pointer = "docs/coming-from-fann.md, \"Real-valued columns\"";

}  // namespace zelk
