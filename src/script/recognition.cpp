// RECOGNIZE runs the network on the free pattern and appends the outputs to a
// result file or holds them for IFOUTPUT; QUESTION reads a typed answer and
// writes the answer's bit pattern into the free pattern.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diagram/show_state.h"
#include "matrix/matrix.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/failures.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "script/number_params.h"

namespace zelk {
namespace {

// Fills run_input from the source parameter. False when nothing may be
// recognised because the editor refused the grid.
bool fill_free_pattern(const char* source) {
  if (std::strcmp(source, "MATRIX") == 0) {
    // The grid is drawn into a buffer of its own and only its cells are
    // copied, so a grid smaller than the layer leaves the positions past it
    // as they were (the editor's terminator never lands inside the pattern).
    char drawn[max_inputs + 1];
    if (!do_matrix(in_hsize, in_vsize, drawn, matrix_recognise_input, sizeof drawn)) return false;
    std::memcpy(run_input, drawn, std::strlen(drawn));
    return true;
  }
  if (std::strcmp(source, "CREATED") == 0) return true;
  // A literal pattern, one character per input neuron; past the text's end
  // the positions take NUL (presenting 0.1).
  const char* text = params[1];
  const std::size_t len = std::strlen(text);
  check_pattern_length(text, network.input + 1, "inputs");
  for (int i = 0; i <= network.input; ++i)
    run_input[i] = static_cast<std::size_t>(i) < len ? text[i] : '\0';
  return true;
}

}  // namespace

// Result files are named in capitals. Only the name itself is converted: the
// folders leading to it keep their case, so a path still finds its folder.
void result_file_name(char* dest, const char* param) {
  std::snprintf(dest, param_size, "%s", param);
  char* name = std::strrchr(dest, '/');
  name = name ? name + 1 : dest;
  for (; *name; ++name)
    if (*name >= 'a' && *name <= 'z') *name = static_cast<char>(*name - 'a' + 'A');
}

std::string result_file_bytes(std::string bytes) {
  const std::size_t slash = bytes.rfind('/');
  for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < bytes.size(); ++i)
    if (bytes[i] >= 'a' && bytes[i] <= 'z') bytes[i] = static_cast<char>(bytes[i] - 'a' + 'A');
  return bytes;
}

void append_result_block(const double outputs[], std::string& lines) {
  for (int o = 0; o <= network.output; ++o) {
    const double v = outputs[o];
    char out[16];
    switch (out_format) {
      case out_round:
        out[0] = v >= 0.5 ? '1' : '0';
        out[1] = '\0';
        break;
      case out_leave:
        std::snprintf(out, sizeof out, "%6.5f", v);
        break;
      default:  // out_block_dot
        out[0] = static_cast<char>(v >= 0.5 ? full_block : small_dot);
        out[1] = '\0';
        break;
    }
    lines += out;
    lines += "\r\n";
  }
  lines += "\r\n";
}

void do_recognize() {
  char fname[param_size];
  char dummy[param_size];
  char upper_name[param_size];
  copy_upper(upper_name, params[0], param_size);
  copy_upper(dummy, params[1], param_size);
  const bool hold = std::strcmp(upper_name, "HOLD") == 0;
  result_file_name(fname, params[0]);

  if (!fill_free_pattern(dummy)) return;
  pass_one(-1);
  free_pattern_recognised = true;

  appending_file file;
  const std::string path = result_file_bytes(param_bytes(0));
  if (const status opened = hold ? status() : file.open(path.c_str()); !opened.ok()) {
    refuse_with_pause(std::string("\r\n Error opening: ") + fname + " (" + opened.reason() + ")");
    return;
  }
  double outputs[max_outputs];
  for (int o = 0; o <= network.output; ++o) outputs[o] = output_neuron[o].out;
  // The held pattern: rounded outputs, taken on every recognition in the
  // block-and-dot format and on HOLD in the rounded one.
  if (out_format != out_leave && (hold || out_format != out_round))
    for (int o = 0; o <= network.output; ++o) hold_pattern[o] = outputs[o] >= 0.5 ? '1' : '0';
  if (!hold) {
    std::string lines;
    append_result_block(outputs, lines);
    // A full disk: say so rather than lose the result quietly.
    status written = file.append(lines);
    const status closed = file.close();
    if (written.ok()) written = closed;
    if (!written.ok()) {
      refuse_with_pause(std::string("\r\n Error writing: ") + fname + " (" + written.reason() +
                        ")");
    }
  }
  if (hold) hold_pattern[network.output + 1] = '\0';
}

void do_question() {
  // Start and count are held within a range where the arithmetic below cannot
  // overflow; positions outside the pattern are dropped anyway. A count of 0
  // or less accepts no answer.
  long start_number, count;
  if (!whole_param(cmd_question, 0, start_number) || !whole_param(cmd_question, 2, count)) return;
  const long start_neuron = std::clamp(start_number, -1000L, 1000L);
  char error_msg[param_size];
  std::memcpy(error_msg, params[1], param_size);
  long num_of_ans = std::clamp(count, 0L, static_cast<long>(param_count)) - 1;
  // Only the answers the line carries are looked at: answer i is params[3 + 2i].
  const long answers_present = actual_params >= 3 ? (actual_params - 3) / 2 + 1 : 0;
  if (num_of_ans > answers_present - 1) num_of_ans = answers_present - 1;

  const char* pattern = nullptr;
  while (!pattern) {
    char ui[param_size];
    input(ui, 20);
    char typed[param_size];
    copy_upper(typed, ui, param_size);
    for (long i = 0; i <= num_of_ans && !pattern; ++i) {
      char ans[param_size];
      copy_upper(ans, params[3 + 2 * i], param_size);
      if (std::strcmp(ans, typed) == 0) {
        const long p = 4 + 2 * i;
        pattern = p <= actual_params ? params[p] : "";
      }
    }
    if (!pattern) {
      crt_out(error_msg);
      if (batch_mode())
        note_failure("QUESTION: the answer \"" + std::string(ui) + "\" is none of those it takes.");
    }
  }

  long pos = start_neuron - 1;
  for (const char* c = pattern; *c; ++c) {
    if (*c == '0' || *c == '1') {
      if (pos >= 0 && pos < max_inputs) run_input[pos] = *c;
      ++pos;
      continue;
    }
    refuse_with_pause(std::string("\r\nPattern must be all 1's and 0's\r\nin QUESTION pattern: ") +
                      pattern);
  }
}

}  // namespace zelk
