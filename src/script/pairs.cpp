// IOPAIR: one training pair from a script, each half literal text or drawn on
// the matrix editor ("MATRIX"). With MATRIX in both halves every remaining pair
// of the training set is entered in one command.
#include <cstring>

#include "matrix/matrix.h"
#include "platform/console.h"
#include "platform/failures.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "script/number_params.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

// What use_matrix reports: the half is literal text, the half was drawn, or
// MATRIX was asked for but nothing was drawn (wrong grid size, or the editor
// refused the grid).
constexpr int half_literal = 0, half_drawn = 1, matrix_not_drawn = -1;

bool is_matrix_keyword(const char* param) {
  char upper[param_size];
  copy_upper(upper, param, param_size);
  return std::strcmp(upper, "MATRIX") == 0;
}

void size_message(int type) {
  if (type == matrix_train_input) {
    refuse_with_pause(
        "\r\n\n Input matrix size is incorrect.\r\n (HSize * VSize) of input matrix "
        "\r\n should equal " +
        std::to_string(network.input + 1) +
        ", which is the \r\n number of input neurons."
        "\r\n Use InMatrixSize function to set it.");
  } else {
    refuse_with_pause(
        "\r\n\n Output matrix size is incorrect.\r\n (HSize * VSize) of output matrix "
        "\r\n should equal to " +
        std::to_string(network.output + 1) +
        ", which is the \r\n number of output neurons."
        "\r\n Use OutMatrixSize function to set it.");
  }
}

// Literal text, one character per neuron; past the text's end the positions
// take NUL (which presents 0.1 and gives the target 0.1).
char literal_char(const char* text, int index) {
  std::size_t len = std::strlen(text);
  return static_cast<std::size_t>(index) < len ? text[index] : '\0';
}

}  // namespace

// The input half for matrix_train_input, else the output half. Returns
// half_literal (0) for literal text and half_drawn (1) when the half was drawn
// into dest (the grid's cells and a terminator); matrix_not_drawn (-1) when
// MATRIX was given but nothing was drawn: the grid does not match the layer
// (after the size message and the error pause) or the editor refused it.
int use_matrix(int type, char* dest) {
  const bool input = type == matrix_train_input;
  if (!is_matrix_keyword(params[input ? 0 : 1])) return half_literal;
  const long cells =
      input ? static_cast<long>(in_hsize) * in_vsize : static_cast<long>(out_hsize) * out_vsize;
  const int neurons = input ? network.input + 1 : network.output + 1;
  if (cells != neurons) {
    size_message(type);
    return matrix_not_drawn;
  }
  const std::size_t dest_size = input ? max_inputs + 1 : max_outputs + 1;
  bool drawn = input ? do_matrix(in_hsize, in_vsize, dest, matrix_train_input, dest_size)
                     : do_matrix(out_hsize, out_vsize, dest, matrix_train_output, dest_size);
  return drawn ? half_drawn : matrix_not_drawn;
}

void process_iopair() {
  bool done = false;
  bool both_matrix = false;
  do {
    // The training set is full: there is no place for another pair.
    if (cur_pair_num < 0 || cur_pair_num >= max_pairs) {
      note_failure("Maximum number of i/o patterns entered.");
      maximum_pairs_message(sc_buff);
      return;
    }
    // Both halves are read before anything is stored, so a half that could
    // not be drawn leaves the training set and cur_pair_num as they were.
    char drawn_input[max_inputs + 1] = {};
    char drawn_output[max_outputs + 1] = {};
    const int in_matrix = use_matrix(matrix_train_input, drawn_input);
    if (in_matrix == matrix_not_drawn) return;
    const int out_matrix = use_matrix(matrix_train_output, drawn_output);
    if (out_matrix == matrix_not_drawn) return;
    both_matrix = in_matrix == half_drawn && out_matrix == half_drawn;

    if (in_matrix != half_drawn) check_pattern_length(params[0], network.input + 1, "inputs");
    if (out_matrix != half_drawn) check_pattern_length(params[1], network.output + 1, "outputs");
    char row[max_inputs];
    for (int i = 0; i <= network.input; ++i)
      row[i] = in_matrix == half_drawn ? drawn_input[i] : literal_char(params[0], i);
    double targets[max_outputs];
    for (int o = 0; o <= network.output; ++o) {
      char c = out_matrix == half_drawn ? drawn_output[o] : literal_char(params[1], o);
      targets[o] = target_value(c);
    }
    store_pair(cur_pair_num, row, targets);

    if (cur_pair_num > target_num && both_matrix) {
      maximum_pairs_message(sc_buff);
      done = true;
    }
  } while (!done && both_matrix);
}

}  // namespace zelk
