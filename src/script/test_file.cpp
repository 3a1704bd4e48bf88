#include "script/test_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/files.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "script/fann_data.h"
#include "script/sweep_result.h"

namespace zelk {

status read_test_lines(std::string_view text, int inputs, int outputs,
                       const test_line_action& each) {
  if (is_fann_data(text))
    return read_fann_pairs(text, inputs, outputs, std::numeric_limits<long long>::max(), each);
  int first_line = 0;  // the first pattern line, which decides on the outputs
  bool with_outputs = false;
  pattern_file_lines lines(text);
  std::string_view file_line;
  while (lines.next(file_line)) {
    const int line_number = lines.number();
    pattern_line read;
    status checked = read_pattern_line(file_line, read);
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
    if (!checked.ok()) return checked.on_line(line_number);
    each(read, line_number);
  }
  if (first_line == 0) return status::failure("the file holds no patterns");
  return {};
}

std::string test_outcome_line(const test_outcome& t) {
  const std::string count = std::to_string(t.patterns);
  std::string outcome = "Test " + std::string(t.name) + ": ";
  if (!t.with_outputs)
    return outcome + count + (t.patterns == 1 ? " pattern" : " patterns") + " recognised.";
  return outcome + std::to_string(t.within) + " of " + count + " within " +
         allowed_error_text(t.allowed_error) + ", " + std::to_string(t.rounded_right) + " of " +
         count + " right when rounded, " +
         (t.one_hot
              ? std::to_string(t.by_largest) + " of " + count + " right by the largest output, "
              : std::string()) +
         "worst error " + error_beside_allowed(t.worst_error, t.allowed_error) + " (line " +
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
  // The class: the one ON output of the target must be larger than every
  // other output (a NaN on either side is not larger).
  int on = -1, ons = 0;
  for (int o = 0; o <= network.output; ++o)
    if (read.output[static_cast<std::size_t>(o)] == '1') on = o, ++ons;
  if (ons != 1) {
    t.one_hot = false;
    return;
  }
  bool largest = true;
  for (int o = 0; o <= network.output; ++o)
    if (o != on && !(outputs[on] > outputs[o])) largest = false;
  t.by_largest += largest;
}

// Result blocks are written a chunk at a time, so a test file of many
// patterns needs no more memory than its text.
constexpr std::size_t result_chunk_bytes = 1 << 16;

}  // namespace

void do_testfile() {
  const char* name = params[0];
  if (name[0] == '\0') {
    refuse_with_pause("\r\n TESTFILE needs the name of a test file.");
    return;
  }
  const bool with_results = actual_params >= 1 && params[1][0] != '\0';
  char results_name[param_size] = "";
  if (with_results) {
    char upper[param_size];
    copy_upper(upper, params[1], param_size);
    if (std::strcmp(upper, "HOLD") == 0) {
      refuse_with_pause("\r\n TESTFILE writes its results to a file; HOLD keeps one pattern only.");
      return;
    }
    result_file_name(results_name, params[1]);
  }
  std::string text;
  const std::string name_bytes = param_bytes(0);
  if (!read_pattern_file(test_kind, name, name_bytes.c_str(), test_file_max_bytes, text,
                         nothing_tested))
    return;
  const int inputs = network.input + 1, outputs = network.output + 1;
  // Every line is checked before anything is written.
  status checked = read_test_lines(text, inputs, outputs, [](const pattern_line&, int) {});
  if (!checked.ok()) {
    refuse_pattern_file(test_kind, name, checked.line(), checked.reason(), nothing_tested);
    return;
  }
  // Results appended to the test file itself would become its next lines.
  const std::string results_bytes = with_results ? result_file_bytes(param_bytes(1)) : "";
  if (with_results && same_file(name_bytes.c_str(), results_bytes.c_str())) {
    refuse_with_pause(std::string("\r\n TESTFILE: the results file ") + results_name +
                      " is the test file itself.\r\n Nothing was tested.");
    return;
  }
  appending_file file;
  if (const status opened = with_results ? file.open(results_bytes.c_str()) : status();
      !opened.ok()) {
    refuse_with_pause(std::string("\r\n Error opening: ") + results_name + " (" + opened.reason() +
                      ")");
    return;
  }

  test_outcome t{};
  std::snprintf(t.name, sizeof t.name, "%s", name);
  t.allowed_error = margin;
  t.one_hot = true;  // until a target says otherwise
  std::string blocks;
  status written;
  (void)read_test_lines(text, inputs, outputs, [&](const pattern_line& pattern, int number) {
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
  });
  if (with_results) {
    if (written.ok()) written = file.append(blocks);
    const status closed = file.close();
    if (written.ok()) written = closed;
  }
  t.one_hot = t.one_hot && t.with_outputs;
  if (!t.one_hot) t.by_largest = 0;
  last_test = t;
  note_test_for_sweep(t);
  if (wherex() != 1) cputs("\r\n");
  cputs(test_outcome_line(t).c_str());
  cputs("\r\n");
  if (!written.ok()) {
    // The failure is the error, not the figures line printed before it.
    refuse_with_pause(std::string("\r\n Error writing: ") + results_name + " (" + written.reason() +
                      ")");
  }
}

}  // namespace zelk
