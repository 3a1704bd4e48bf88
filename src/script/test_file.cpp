#include "script/test_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/files.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "script/sweep_result.h"

namespace zelk {

status read_test_lines(std::string_view text, int inputs, int outputs, const test_line_action& each,
                       int& line_number) {
  line_number = 0;
  int first_line = 0;  // the first pattern line, which decides on the outputs
  bool with_outputs = false;
  pattern_file_lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    line_number = lines.number();
    pattern_line read;
    status checked = read_pattern_line(line, read);
    if (checked.ok() && read.patterns == 0) continue;
    if (checked.ok() && first_line == 0) {
      first_line = line_number;
      with_outputs = read.patterns == 2;
    }
    if (checked.ok() && (read.patterns == 2) != with_outputs)
      checked = status::failure(
          std::string(with_outputs ? "no output pattern" : "an output pattern") + ", but line " +
          std::to_string(first_line) + (with_outputs ? " has one" : " has none"));
    if (checked.ok()) checked = check_pattern_sizes(read, inputs, outputs);
    if (!checked.ok()) return checked;
    each(read, line_number);
  }
  line_number = 0;
  if (first_line == 0) return status::failure("the file holds no patterns");
  return {};
}

std::string test_outcome_line(const test_outcome& t) {
  const std::string count = std::to_string(t.patterns);
  std::string line = "Test " + std::string(t.name) + ": ";
  if (!t.with_outputs)
    return line + count + (t.patterns == 1 ? " pattern" : " patterns") + " recognised.";
  return line + std::to_string(t.within) + " of " + count + " within " +
         allowed_error_text(t.allowed_error) + ", " + std::to_string(t.rounded_right) + " of " +
         count + " right when rounded, worst error " +
         error_beside_allowed(t.worst_error, t.allowed_error) + " (line " +
         std::to_string(t.worst_line) + ").";
}

namespace {

constexpr const char* test_kind = "Test file";
constexpr const char* nothing_tested = "Nothing was tested.";

// One pattern's outputs against the file's output pattern, into the figures.
void measure(const pattern_line& read, int line, const double outputs[], test_outcome& t,
             bool first) {
  bool within = true, right = true;
  for (int o = 0; o <= network.output; ++o) {
    const double wanted = target_value(read.output[static_cast<std::size_t>(o)]);
    const double error = std::fabs(wanted - outputs[o]);
    if (!(error <= t.allowed_error)) within = false;
    if (!(wanted > 0.5 ? outputs[o] >= 0.5 : outputs[o] < 0.5)) right = false;
    if ((first && o == 0) || replaces_worst_error(error, t.worst_error)) {
      t.worst_error = error;
      t.worst_line = line;
    }
  }
  t.within += within;
  t.rounded_right += right;
}

// Result blocks are written a chunk at a time, so a test file of many
// patterns needs no more memory than its text.
constexpr std::size_t result_chunk_bytes = 1 << 16;

}  // namespace

void do_testfile() {
  const char* name = params[0];
  if (name[0] == '\0') {
    cputs("\r\n TESTFILE needs the name of a test file.");
    hit_esc();
    return;
  }
  const bool with_results = actual_params >= 1 && params[1][0] != '\0';
  char results_name[param_size] = "";
  if (with_results) {
    char upper[param_size];
    copy_upper(upper, params[1], param_size);
    if (std::strcmp(upper, "HOLD") == 0) {
      cputs("\r\n TESTFILE writes its results to a file; HOLD keeps one pattern only.");
      hit_esc();
      return;
    }
    result_file_name(results_name, params[1]);
  }
  std::string text;
  if (!read_pattern_file(test_kind, name, test_file_max_bytes, text, nothing_tested)) return;
  const int inputs = network.input + 1, outputs = network.output + 1;
  // Every line is checked before anything is written.
  int line = 0;
  status checked = read_test_lines(
      text, inputs, outputs, [](const pattern_line&, int) {}, line);
  if (!checked.ok()) {
    refuse_pattern_file(test_kind, name, line, checked.reason(), nothing_tested);
    return;
  }
  appending_file file;
  if (const status opened = with_results ? file.open(results_name) : status(); !opened.ok()) {
    cprintf("\r\n Error opening: %s (%s)", results_name, opened.reason().c_str());
    hit_esc();
    return;
  }

  test_outcome t{};
  std::snprintf(t.name, sizeof t.name, "%s", name);
  t.allowed_error = margin;
  std::string blocks;
  status written;
  (void)read_test_lines(
      text, inputs, outputs,
      [&](const pattern_line& pattern, int number) {
        char row[max_inputs];
        pattern.input.copy(row, pattern.input.size());
        double out[max_outputs];
        outputs_for_pattern(row, out);
        t.with_outputs = pattern.patterns == 2;
        if (t.with_outputs) measure(pattern, number, out, t, t.patterns == 0);
        ++t.patterns;
        if (!with_results || !written.ok()) return;
        append_result_block(out, blocks);
        if (blocks.size() >= result_chunk_bytes) {
          written = file.append(blocks);
          blocks.clear();
        }
      },
      line);
  if (with_results) {
    if (written.ok()) written = file.append(blocks);
    const status closed = file.close();
    if (written.ok()) written = closed;
  }
  last_test = t;
  note_test_for_sweep(t);
  if (wherex() != 1) cputs("\r\n");
  cputs(test_outcome_line(t).c_str());
  cputs("\r\n");
  if (!written.ok()) {
    cprintf("\r\n Error writing: %s (%s)", results_name, written.reason().c_str());
    hit_esc();
  }
}

}  // namespace zelk
