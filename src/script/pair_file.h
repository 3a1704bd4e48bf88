// Pair files: the training set as a text file, one pair a line, for
// PAIRFILE(name); test files (TESTFILE) share the format. A line holds the input pattern and the
// output pattern as runs of '0' and '1', separated by blanks or tabs with at most one ',' or
// ';' among them; blank lines and lines starting with '#' or ';' are skipped.
// Lines have no length limit.
#pragma once

#include <string>
#include <string_view>

#include "engine/backprop.h"
#include "platform/status.h"

namespace zelk {

// The largest pair file read, in bytes: far beyond 100 pairs of 150 inputs
// with comments, and a bound on what a wrong file name can make us read.
constexpr std::size_t pair_file_max_bytes = 16 * 1024 * 1024;

// The lines of a pattern file one by one, without their line ends (LF or
// CR LF); a UTF-8 byte order mark at the start is dropped.
class pattern_file_lines {
 public:
  explicit pattern_file_lines(std::string_view text);
  bool next(std::string_view& text);      // false after the last line
  int number() const { return number_; }  // of the line last given, from 1

 private:
  std::string_view rest_;
  int number_ = 0;
};

// One line of a pattern file as written: no pattern (a blank line or a
// comment), or one or two runs of '0' and '1' with a separator between them.
struct pattern_line {
  int patterns = 0;
  std::string_view input, output;  // output: empty without a second pattern
};
// Fails with the reason (naming the column) when the line is neither.
status read_pattern_line(std::string_view text, pattern_line& read);
// Fails when a pattern of the line is not of its layer's size.
status check_pattern_sizes(const pattern_line& read, int inputs, int outputs);

// A pattern file refused, with the error pause: "Pair file NAME, line 3:
// reason." (line 0: the file as a whole), then what stays as it was
// ("The training set is unchanged.").
void refuse_pattern_file(const char* kind, const char* name, int line_number,
                         const std::string& reason, const char* unchanged);
// The whole text of a pattern file of at most max_bytes; false, the file
// refused as above, when it cannot be read or is larger.
// The file opened is name_bytes: the name in the script's own bytes.
bool read_pattern_file(const char* kind, const char* name, const char* name_bytes,
                       std::size_t max_bytes, std::string& text, const char* unchanged);

// The pairs of a file, checked: count 1..max_pairs, patterns of exactly the
// layer sizes. Patterns are '0' and '1' characters without terminators.
struct pair_lines {
  int count = 0;
  char inputs[max_pairs][max_inputs];
  char outputs[max_pairs][max_outputs];
};

// The reason a file of more pairs than the network holds is refused, naming
// both counts.
status too_many_pairs(long long pairs);

// Reads the text of a pair file for layers of `inputs` and `outputs`
// neurons into `pairs`. Fails when any line is wrong, with the reason (a text
// without a line end or a final full stop) on its line (from 1; 0 for the
// file as a whole); what `pairs` holds then is of no use.
status read_pair_lines(const std::string& text, int inputs, int outputs, pair_lines& pairs);

// PAIRFILE(name): the training set becomes the file's pairs, stored from the
// first pair on; the pair count is set to their number and entering goes on
// after them. A file that cannot be read or holds a wrong line is refused
// with its name, the line and the reason, then the error pause, and the
// training set stays exactly as it was.
void do_pairfile();

}  // namespace zelk
