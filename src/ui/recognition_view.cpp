// The recognition view: draw a pattern, run the network on it, show the
// output neurons in the chosen form. Also the block painter for patterns.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "diagram/show_state.h"
#include "engine/backprop.h"
#include "matrix/matrix.h"
#include "platform/cp437.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "script/cmdlang_state.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

constexpr char pattern_attr = text_attribute(colour::white, colour::blue);

}  // namespace

void show_pattern_cells(int x, int y, int hsize, int vsize, const char* string, int count) {
  show_pattern_part(x, y, hsize, vsize, string, count, hsize, vsize);
}

void show_pattern_part(int x, int y, int hsize, int vsize, const char* string, int count,
                       int shown_columns, int shown_rows) {
  for (int r = 0; r < vsize && r < shown_rows; ++r)
    for (int c = 0; c < hsize && c < shown_columns; ++c) {
      const int i = r * hsize + c;
      if (i >= count) return;
      char ch = string[i];
      if (out_format == out_block_dot) ch = static_cast<char>(ch == '1' ? full_block : small_dot);
      write_char(x + c, y + r, ch);
      write_attr(x + c, y + r, pattern_attr);
    }
}

void show_data(int x, int y, int hsize, int vsize, const char* string) {
  show_pattern_cells(x, y, hsize, vsize, string, hsize * vsize);
}

int layer_cells(int hsize, int vsize, int neurons) {
  if (hsize < 1 || vsize < 1) return 0;
  return static_cast<int>(std::min<long long>(static_cast<long long>(hsize) * vsize, neurons));
}

void prep_for_output() {
  const int x = 40 - out_hsize / 2, y = 12 - out_vsize / 2;
  char cells[max_outputs];
  const int outputs = network.output + 1;
  for (int i = 0; i < outputs; ++i) cells[i] = output_neuron[i].out >= 0.5 ? '1' : '0';
  // Only cells that stand for a computed output neuron are drawn.
  show_pattern_cells(x, y, out_hsize, out_vsize, cells, layer_cells(out_hsize, out_vsize, outputs));
}

void rec_pattern() {
  save_screen(buffera);
  // The grid starts from the free pattern, that is the pattern drawn (or
  // given) last; cells past its end (a shorter pattern than this grid) start
  // OFF. A grid the editor refuses leaves the pattern and the outputs alone.
  char last[sizeof run_input];
  std::memset(last, '0', sizeof last);
  std::memcpy(last, run_input, strnlen(run_input, sizeof run_input));
  if (!do_matrix(in_hsize, in_vsize, run_input, matrix_recognise_input, sizeof run_input, last))
    return;
  pass_one(-1);
  free_pattern_recognised = true;
  load_screen(buffera);

  make_window(2, 2, 77, 21, view_fore, view_back, view_fore, view_back, buffera);
  write_string(4, 2, " Output neurons: ", view_fore, view_back);
  if (out_format == out_round || out_format == out_block_dot) {
    prep_for_output();
  } else {
    for (int i = 0; i <= network.output; ++i) {
      char text[80];
      std::snprintf(text, sizeof text, "Ouput Neuron [%d] = %6.4f", i + 1, output_neuron[i].out);
      write_string(25, 5 + i, text, colour::yellow, colour::blue);
    }
  }
  write_string(4, 21, "Press [ENTER]", label_fore, label_back);
  // Esc closes it too: it is what closes every other window of the menus.
  wait_for_enter_or_esc();
  close_window(buffera);
}

}  // namespace zelk
