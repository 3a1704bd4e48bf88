// The Train menu: entering the training pairs on the matrix editor, browsing
// them, training, and clearing the pair counter.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/backprop.h"
#include "matrix/matrix.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "script/cmdlang.h"
#include "ui/help_pages.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

const char train_menu[4][40] = {"^Enter I/O Pair(s)", "^View I/O Pair(s)", "^Train I/O Pair(s)",
                                "^Clear All I/O Pair(s)"};

// "pair 3 of 6": which pair, of how many the set holds.
void pair_of(char* text, std::size_t size, const char* before, int pair) {
  std::snprintf(text, size, "%spair %d of %d", before, pair + 1, target_num + 1);
}

// The prompt before each drawing; false when ESC ended pair entry there.
bool draw_prompt(const char* what, int pair) {
  make_window(28, 5, 72, 8, notice_fore, notice_back, notice_fore, notice_back, bufferb);
  write_string(31, 6, what, notice_fore, notice_back);
  char text[48];
  pair_of(text, sizeof text, "for i/o ", pair);
  std::strcat(text, ".");
  write_string(31, 7, text, notice_fore, notice_back);
  write_string(45, 8, " [ESC] ends entry ", notice_fore, notice_back);
  int key;
  do key = read_menu_key();
  while (key != key_code::enter && key != key_code::esc);
  close_window(bufferb);
  return key == key_code::enter;
}

// One stored target from one drawn cell: '0' gives 0.1, '1' gives 0.9.
double target_from_cell(char cell) {
  const char text[2] = {cell, '\0'};
  double v = std::atof(text);
  if (!(v > 0.1)) v = 0.1;
  if (!(v < 0.9)) v = 0.9;
  return v;
}

enum class entry_result { stored, refused, ended };

// The grid editor for one half of pair p, its caption naming the pair.
entry_result draw_half(int hsize, int vsize, char* dest, int type, std::size_t size, int p) {
  char caption[64];
  pair_of(caption, sizeof caption, " I/O ", p);
  std::strcat(caption, "   [ESC] ends pair entry ");
  bool escaped = false;
  if (do_matrix_entry(hsize, vsize, dest, type, size, caption, &escaped))
    return entry_result::stored;
  return escaped ? entry_result::ended : entry_result::refused;
}

// Draws and stores pair p. Nothing of the pair is stored unless both halves
// were drawn: not when the editor refused a grid, nor when ESC ended entry.
entry_result enter_pair(int p) {
  char inputs[max_inputs + 1] = {};
  char outputs[max_outputs + 1] = {};  // cells past the drawing read as OFF
  if (!draw_prompt("Press [ENTER] to draw the INPUT pattern", p)) return entry_result::ended;
  entry_result half = draw_half(in_hsize, in_vsize, inputs, matrix_train_input, sizeof inputs, p);
  if (half != entry_result::stored) return half;
  if (!draw_prompt("Press [ENTER] to draw the OUTPUT pattern", p)) return entry_result::ended;
  half = draw_half(out_hsize, out_vsize, outputs, matrix_train_output, sizeof outputs, p);
  if (half != entry_result::stored) return half;

  double targets[max_outputs];
  for (int o = 0; o <= network.output; ++o) targets[o] = target_from_cell(outputs[o]);
  store_pair(p, inputs, targets);
  return entry_result::stored;
}

// After ESC: how many pairs the set now holds, until Enter. Pairs stored
// before a Clear still count: they are kept until entry overwrites them.
void entry_ended_message() {
  make_window(10, 12, 60, 15, notice_fore, notice_back, notice_fore, notice_back, buffery);
  char text[64];
  std::snprintf(text, sizeof text, " Pair entry ended: %d of %d pairs are stored.",
                target_num + 1 - blank_pair_count(), target_num + 1);
  write_string(11, 13, text, notice_fore, notice_back);
  write_string(11, 14, " Hit [Enter] to continue. ", notice_fore, notice_back);
  wait_for_enter();
  close_window(buffery);
}

// Where the browser puts one pattern and its label, inside its half of the
// window (columns left..right, rows browse_top..browse_bottom). A block that
// fits is centred on column `centre` and row 12 with its label three rows
// above and eight columns to the left of it; one that does not is moved and
// cut to its half, and a mark on its cut edges says that more lies beyond.
struct block_place {
  int x, y;                   // top-left cell of the block
  int columns, rows;          // how much of the block is drawn
  bool cut_right, cut_below;  // a column or row of marks follows the drawn part
  int label_x, label_y;
  const char* label;
  int label_room;  // label characters that fit in the half
};

constexpr int browse_top = 3, browse_bottom = 20;
constexpr unsigned char more_right = 0x1A, more_below = 0x19;  // arrows
constexpr char mark_attr = static_cast<char>(text_attribute(colour::yellow, colour::blue));

block_place place_block(int centre, int hsize, int vsize, int left, int right, const char* label) {
  const int length = static_cast<int>(std::strlen(label));
  block_place b{
      centre - hsize / 2, 12 - vsize / 2, hsize, vsize, false, false, 0, 0, label, length};
  b.label_x = b.x - 8;
  b.label_y = b.y - 3;
  const bool fits = b.x >= left && b.x + hsize - 1 <= right && b.y >= browse_top &&
                    b.y + vsize - 1 <= browse_bottom && b.label_x >= left &&
                    b.label_x + length - 1 <= right && b.label_y >= browse_top;
  if (fits) return b;

  b.label_y = std::max(browse_top, b.label_y);
  b.x = std::max(left, b.x);
  b.y = std::max(b.y, b.label_y + 1);
  const int room_x = right - b.x + 1, room_y = browse_bottom - b.y + 1;
  if (hsize > room_x) {
    b.cut_right = true;
    b.columns = room_x - 1;
  }
  if (vsize > room_y) {
    b.cut_below = true;
    b.rows = room_y - 1;
  }
  b.columns = std::max(0, b.columns);
  b.rows = std::max(0, b.rows);
  b.label_x = std::clamp(b.x - 8, left, std::max(left, right - length + 1));
  b.label_room = std::min(length, right - b.label_x + 1);
  return b;
}

void show_block(const block_place& b, int hsize, int vsize, const char* string, int count) {
  show_pattern_part(b.x, b.y, hsize, vsize, string, count, b.columns, b.rows);
  for (int r = 0; b.cut_right && r < b.rows; ++r) {
    write_char(b.x + b.columns, b.y + r, static_cast<char>(more_right));
    write_attr(b.x + b.columns, b.y + r, mark_attr);
  }
  for (int c = 0; b.cut_below && c < b.columns; ++c) {
    write_char(b.x + c, b.y + b.rows, static_cast<char>(more_below));
    write_attr(b.x + c, b.y + b.rows, mark_attr);
  }
}

void write_label(const block_place& b) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*s", b.label_room, b.label);
  write_string(b.label_x, b.label_y, text, colour::yellow, colour::blue);
}

// Y or N (Esc counts as N) in a window of the given lines, the last one the
// question; the window is as wide as its longest line.
bool ask_yes_no(int left, int top, const char* const* lines, int count) {
  std::size_t width = 0;
  for (int r = 0; r < count; ++r) width = std::max(width, std::strlen(lines[r]));
  const int right = std::min(79, left + static_cast<int>(width) + 1);
  make_window(left, top, right, top + count + 1, notice_fore, notice_back, notice_fore, notice_back,
              buffery);
  for (int r = 0; r < count; ++r)
    write_string(left + 1, top + 1 + r, lines[r], notice_fore, notice_back);
  int key;
  do key = read_menu_key();
  while (key != 'Y' && key != 'N' && key != key_code::esc);
  close_window(buffery);
  return key == 'Y';
}

// Clear restarts pair entry at pair 1; the stored pairs stay in the set, so
// View still shows them and training still uses them until entry draws new
// ones over them. The question and the notice say exactly that.
void clear_pairs() {
  const char* const question[] = {
      " Restart pair entry at pair 1?",
      " The stored pairs stay: View shows them and",
      " training uses them until new ones are drawn",
      " over them.  [y/n]",
  };
  if (!ask_yes_no(31, 2, question, 4)) return;
  cur_pair_num = 0;
  make_window(31, 2, 69, 5, notice_fore, notice_back, notice_fore, notice_back, buffery);
  write_string(32, 3, " Pair entry restarts at pair 1. ", notice_fore, notice_back);
  write_string(32, 4, " Hit [ENTER].", notice_fore, notice_back);
  wait_for_enter();
  close_window(buffery);
}

// The pairs that lead the set with entered data (the rest were never entered
// when all the blank ones follow them; -1 when a blank one lies between).
int entered_lead() {
  int lead = 0;
  while (lead <= target_num && pair_entered[lead]) ++lead;
  for (int p = lead; p <= target_num; ++p)
    if (pair_entered[p]) return -1;
  return lead;
}

// Before training with pairs never entered: train on all of them, on the
// entered ones only (the pair count becomes theirs, as Create shows), or go
// back to the menu. False: back to the menu.
bool settle_blank_pairs() {
  std::string text = blank_pairs_warning();
  if (text.empty()) return true;
  text[0] = static_cast<char>(text[0] - 'a' + 'A');
  const int lead = entered_lead();
  const std::string all = " [A] train on all " + std::to_string(target_num + 1) + " pairs";
  const std::string only = lead > 0 ? " [E] train on the " + std::to_string(lead) +
                                          (lead == 1 ? " entered pair only" : " entered pairs only")
                                    : "";
  const std::vector<std::string> lines = words_wrapped(text, 56);
  const int rows = static_cast<int>(lines.size());
  const int bottom = 12 + rows + (lead > 0 ? 1 : 0);
  window_save under;
  make_window(10, 8, 69, bottom, notice_fore, notice_back, notice_fore, notice_back, under);
  write_string(12, 8, " Warning ", label_fore, label_back);
  for (int r = 0; r < rows; ++r)
    write_string(12, 9 + r, lines[r].c_str(), notice_fore, notice_back);
  int row = 10 + rows;
  if (lead > 0) write_string(11, row++, only.c_str(), notice_fore, notice_back);
  write_string(11, row++, all.c_str(), notice_fore, notice_back);
  write_string(11, row, " [ESC] back to the menu", notice_fore, notice_back);
  int key;
  do key = read_menu_key();
  while (key != 'A' && key != key_code::esc && !(key == 'E' && lead > 0));
  close_window(under);
  if (key == key_code::esc) return false;
  if (key == 'E') {
    set_pair_count(lead);
    cur_pair_num = std::min(cur_pair_num, lead);
  }
  return true;
}

// The outcome goes to the Session window once the training window and the
// menu have closed, so that it can be read whole at once.
void report_training() {
  char text[512];
  format_outcome(last_training, text, sizeof text);
  session_line(text);
}

}  // namespace

void do_train_go() {
  save_screen(buffera);
  for (int p = cur_pair_num; p <= target_num; ++p) {
    const entry_result entered = enter_pair(p);
    if (entered == entry_result::ended) entry_ended_message();
    if (entered != entry_result::stored) {
      load_screen(buffera);
      return;
    }
  }
  maximum_pairs_message(buffery);
  load_screen(buffera);
}

void maximum_pairs_message(unsigned char* save) {
  make_window(10, 12, 55, 15, notice_fore, notice_back, notice_fore, notice_back, save);
  write_string(11, 13, " Maximum number of i/o patterns entered.", notice_fore, notice_back);
  write_string(11, 14, " Hit [Enter] to continue. ", notice_fore, notice_back);
  wait_for_enter();
  close_window(save);
}

void train_view() {
  make_window(2, 2, 77, 21, view_fore, view_back, view_fore, view_back, bufferb);
  write_string(8, 21, " [+] Next pair   [-] Previous pair   [ESC] Done ", colour::yellow,
               colour::blue);
  const block_place in = place_block(20, in_hsize, in_vsize, 3, 39, " Input Pattern ");
  const block_place out = place_block(60, out_hsize, out_vsize, 41, 76, " Output Pattern ");
  // Only the cells that stand for a neuron are read from a pair.
  const int in_cells = layer_cells(in_hsize, in_vsize, network.input + 1);
  const int out_cells = layer_cells(out_hsize, out_vsize, network.output + 1);
  int p = 0;
  for (;;) {
    char title[40];
    std::snprintf(title, sizeof title, "  I/O Pair #%d  ", p + 1);
    write_string(20, 2, title, colour::yellow, colour::blue);
    show_block(in, in_hsize, in_vsize, the_inputs[p], in_cells);
    char cells[max_outputs];
    for (int o = 0; o <= network.output; ++o) cells[o] = target[p][o] > 0.5 ? '1' : '0';
    show_block(out, out_hsize, out_vsize, cells, out_cells);
    write_label(in);
    write_label(out);

    const int key = read_menu_key();  // '+' and '-' have no case
    if (key == key_code::esc) break;
    if (key == '+')
      ++p;
    else if (key == '-')
      --p;
    if (p < 0) p = target_num;
    if (p > target_num) p = 0;
  }
  close_window(bufferb);
}

void do_train() {
  make_window(30, 1, 55, 6, menu_fore, menu_back, menu_frame, menu_back, bufferx);
  put_on_screen(32, 2, train_menu, 4, menu_fore, menu_back);
  bool trained = false;
  while (!trained) {
    const int key = read_menu_key_or_help(train_help);
    if (key == key_code::esc) break;
    if (key == 'E') {
      do_train_go();
    } else if (key == 'V') {
      train_view();
    } else if (key == 'T') {
      if (!settle_blank_pairs()) continue;
      train_me(false);
      trained = true;  // the menu closes for the outcome
    } else if (key == 'C') {
      clear_pairs();
    }
  }
  close_window(bufferx);
  if (trained) report_training();
}

}  // namespace zelk
