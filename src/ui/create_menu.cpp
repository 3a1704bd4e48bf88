// The Create menu: layer sizes, pair count and the two pattern grids, with
// the facts panel beside it that shows the eight values.
#include <cstdio>
#include <cstdlib>

#include "engine/backprop.h"
#include "matrix/matrix.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "script/cmdlang_state.h"
#include "ui/help_pages.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

const char create_menu[6][40] = {
    "^Input Neurons", "^Output Neurons", "^Hidden Layer",
    "^Pair Number",   "i^Nput Matrix",   "o^Utput Matrix",
};

struct count_prompt {
  const char* prompt;  // printf format with the maximum
  int max;
  int typed;                  // characters the line editor takes
  int right;                  // right column of the prompt window
  bool (*store)(long count);  // false: outside 1..max, nothing stored
};

// Asks until the model takes the answer (1..max). ESC leaves the old value
// and closes the prompt.
void ask_count(const count_prompt& p) {
  make_window(20, 2, p.right, 5, prompt_fore, prompt_back, colour::black, prompt_back, buffery);
  for (;;) {
    clrscr();
    cprintf(p.prompt, p.max);
    char text[10];
    if (!input_line(text, p.typed)) {
      close_window(buffery);
      return;
    }
    if (p.store(std::atol(text))) break;
    make_window(39, 3, 61, 7, notice_fore, notice_back, notice_fore, notice_back, bufferz);
    // " Enter 1..150 please." fills the window's row exactly and the cursor
    // has already wrapped; a further line end would scroll the text away.
    const std::string refusal = " Enter 1.." + std::to_string(p.max) + " please.";
    cputs(refusal.c_str());
    if (wherex() != 1) cputs("\n\r");
    tap_esc(refusal);
    close_window(bufferz);
  }
  close_window(buffery);
}

// One size; false when ESC abandoned the question.
bool read_size(const char* question, long* size) {
  cputs(question);
  char text[10];
  if (!input_line(text, 5)) return false;
  *size = std::atol(text);
  return true;
}

// The red matrix-error window with one line of text, until ESC.
void matrix_error(const char* text) {
  make_window(12, 10, 62, 14, notice_fore, notice_back, notice_fore, notice_back, bufferz);
  cputs(text);
  cputs("\n\r");
  tap_esc(text);
  close_window(bufferz);
}

// Asks for the two sizes of a grid until their product is the layer's
// neuron count and the grid editor can draw them; each size is stored as
// soon as it is typed. ESC at either question puts both old sizes back and
// closes the dialog.
void ask_matrix(const char* words, int n, grid which, std::size_t pattern_size) {
  const int& columns = which == grid::input ? in_hsize : out_hsize;
  const int& rows = which == grid::input ? in_vsize : out_vsize;
  const int old_h = columns, old_v = rows;
  // Only a size that fits changes the network; ESC puts back the mark too.
  const bool was_changed = network_changed;
  make_window(10, 5, 65, 20, view_fore, view_back, view_fore, view_back, buffery);
  cprintf(" %s Matrix Configuration\r\n\n", words);
  cprintf("   Since there are %d %s neurons, the", n, words);
  cputs("\n\r   HORIZONTAL * VERTICAL size of this matrix");
  cprintf("\n\r   should be equal to %d.", n);
  const int mark_x = wherex(), mark_y = wherey();
  for (;;) {
    long h = 0, v = 0;
    bool answered = read_size("\r\n\n How many units in the HORIZONTAL direction? ", &h);
    if (answered) {
      set_grid_size(which, h, rows);
      answered = read_size("\r\n\n How many units in the VERTICAL direction? ", &v);
    }
    if (!answered) {
      set_grid_size(which, old_h, old_v);
      network_changed = was_changed;
      break;
    }
    set_grid_size(which, h, v);
    const status fit = matrix_fit(static_cast<int>(h), static_cast<int>(v), pattern_size);
    if (static_cast<long long>(h) * v != n) {
      char text[120];
      std::snprintf(text, sizeof text, " HORIZONTAL * VERTICAL size must equal %d.", n);
      matrix_error(text);
    } else if (!fit.ok()) {
      matrix_error(fit.reason().c_str());  // the editor's own notice, before the editor is reached
    } else {
      break;
    }
    gotoxy(mark_x, mark_y);
    clreol();
  }
  close_window(buffery);
}

}  // namespace

void net_facts() {
  const struct {
    int row;
    const char* format;
    int value;
  } lines[] = {
      {5, "INPUT Neurons: %d  ", network.input + 1},
      {6, "OUTPUT Neurons: %d  ", network.output + 1},
      {7, "Number of i/o pairs: %d  ", target_num + 1},
      {8, "INPUT matrix size (Horiz): %d  ", in_hsize},
      {9, "INPUT matrix size (Vert): %d  ", in_vsize},
      {10, "OUTPUT matrix size (Horiz): %d  ", out_hsize},
      {11, "OUTPUT matrix size (Vert): %d  ", out_vsize},
      {12, "Neurons in inner layer: %d  ", network.in_mid_layer + 1},
  };
  for (const auto& l : lines) {
    char text[80];
    std::snprintf(text, sizeof text, l.format, l.value);
    write_string(45, l.row, text, notice_fore, notice_back);
  }
}

void do_create() {
  make_window(43, 3, 77, 13, notice_fore, notice_back, notice_fore, notice_back, buffera);
  write_string(45, 3, " Current Settings ", notice_fore, notice_back);
  make_window(7, 1, 29, 8, menu_fore, menu_back, menu_frame, menu_back, bufferx);
  put_on_screen(9, 2, create_menu, 6, menu_fore, menu_back);
  for (;;) {
    net_facts();
    const int key = read_menu_key_or_help(create_help);
    switch (key) {
      case 'I':
        ask_count({" How many INPUT neurons? (%d max.): ", max_inputs, 5, 70,
                   [](long n) { return set_layer_size(layer::input, n); }});
        break;
      case 'O':
        ask_count({" How many OUTPUT neurons? (%d max.): ", max_outputs, 5, 70,
                   [](long n) { return set_layer_size(layer::output, n); }});
        break;
      case 'H':
        ask_count({" How many neurons in the hidden layer? (%d max.): ", max_hidden, 3, 75,
                   [](long n) { return set_layer_size(layer::hidden, n); }});
        break;
      case 'P':
        ask_count({" How many input/output pairs? (%d max.): ", max_pairs, 5, 70, set_pair_count});
        break;
      case 'N':
        ask_matrix("INPUT", network.input + 1, grid::input, max_inputs + 1);
        break;
      case 'U':
        ask_matrix("OUTPUT", network.output + 1, grid::output, max_outputs + 1);
        break;
      case key_code::esc:
        close_window(buffera);
        return;
      default:
        break;
    }
  }
}

}  // namespace zelk
