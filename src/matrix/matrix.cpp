// The pattern matrix editor. The grid lives on the page: each cell's character
// is its state, and the pattern is read back from the page when Enter ends.
#include "matrix/matrix.h"

#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/failures.h"
#include "platform/keys.h"
#include "screen/help.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/screen_state.h"

namespace zelk {
namespace {

constexpr unsigned char cell_off = small_dot, cell_on = full_block;
constexpr unsigned char cell_attr = text_attribute(colour::yellow, colour::black);
constexpr int max_hsize = 76, max_vsize = 18;

const char matrix_title[] = "ZELK Pattern Entry Matrix";

const char* subtitle_for(int type) {
  switch (type) {
    case matrix_train_input:
      return " Draw an INPUT pattern for training. ";
    case matrix_train_output:
      return " Draw an OUTPUT pattern for training. ";
    case matrix_recognise_input:
      return " Draw an INPUT pattern to be recognized.";
    default:
      return matrix_title;
  }
}

// What F1 shows: the editor's keys. In pair entry Esc ends the entry.
const char* const drawing_lines[] = {
    "  Arrow keys  move the cursor over the grid",
    "  Space       turns the cell under the cursor ON or OFF",
    "  Enter       ends the drawing and keeps the pattern",
    "",
    "A cell shows \xF9 when it is OFF and \xDB when it is ON.",
    "Other keys do nothing here.",
    nullptr,
};
const char* const entry_lines[] = {
    "  Arrow keys  move the cursor over the grid",
    "  Space       turns the cell under the cursor ON or OFF",
    "  Enter       ends the drawing and keeps the pattern",
    "  Esc         ends pair entry; the pairs complete so far",
    "              are kept",
    "",
    "A cell shows \xF9 when it is OFF and \xDB when it is ON.",
    nullptr,
};
const help_page drawing_help{" Help: the pattern grid ", drawing_lines};
const help_page entry_help{" Help: the pattern grid ", entry_lines};

void write_centred(int row, const char* text, int fore, int back) {
  write_string(40 - static_cast<int>(std::strlen(text)) / 2, row, text, fore, back);
}

// A white-on-red notice in the middle of the screen, closed again after Enter;
// screen and console are as before.
void refuse(const char* text) {
  window_save notice;
  const int width = static_cast<int>(std::strlen(text));
  const int x1 = 40 - (width + 2) / 2;
  make_window(x1, 10, x1 + width + 1, 14, notice_fore, notice_back, notice_fore, notice_back,
              notice);
  cputs(text);
  note_failure(text);
  gotoxy(1, 3);
  cputs(" Hit [Enter].");
  wait_for_enter();
  // Ends the notice's line in a transcript; the window's scroll is not seen,
  // as the window closes at once.
  cputs("\r\n");
  close_window(notice);
}

bool edit_matrix(int hsize, int vsize, char* dest, int type, std::size_t dest_size,
                 const char* start, const char* caption, bool* escaped);

bool fits(int hsize, int vsize, std::size_t dest_size) {
  const status fit = matrix_fit(hsize, vsize, dest_size);
  if (!fit.ok()) refuse(fit.reason().c_str());
  return fit.ok();
}

}  // namespace

status matrix_fit(int hsize, int vsize, std::size_t dest_size) {
  char text[120];
  if (hsize < 1 || hsize > max_hsize || vsize < 1 || vsize > max_vsize) {
    std::snprintf(text, sizeof text, " Matrix of %d x %d cells does not fit. ", hsize, vsize);
    return status::failure(text);
  }
  if (static_cast<std::size_t>(hsize * vsize) + 1 > dest_size) {
    std::snprintf(text, sizeof text, " Matrix of %d x %d cells is too large for the pattern. ",
                  hsize, vsize);
    return status::failure(text);
  }
  return {};
}

bool do_matrix(int hsize, int vsize, char* dest, int type, std::size_t dest_size,
               const char* start) {
  return edit_matrix(hsize, vsize, dest, type, dest_size, start, nullptr, nullptr);
}

bool do_matrix_entry(int hsize, int vsize, char* dest, int type, std::size_t dest_size,
                     const char* caption, bool* escaped) {
  *escaped = false;
  return edit_matrix(hsize, vsize, dest, type, dest_size, nullptr, caption, escaped);
}

namespace {

bool edit_matrix(int hsize, int vsize, char* dest, int type, std::size_t dest_size,
                 const char* start, const char* caption, bool* escaped) {
  if (!fits(hsize, vsize, dest_size)) return false;

  // In the menu interface the console window is some pop-up's interior; the
  // editor works on the whole screen and puts the window back afterwards.
  int old_x = 0, old_y = 0;
  text_info old_info{};
  if (in_ui) {
    old_x = wherex();
    old_y = wherey();
    gettextinfo(&old_info);
    window(1, 1, 80, 25);
  }
  window_save mbuffer;
  save_screen(mbuffer);

  textcolor(colour::white);
  textbackground(colour::blue);
  clrscr();

  const int x = 40 - hsize / 2, y = 12 - vsize / 2;
  const int x1 = x + hsize + 1, y1 = y + vsize + 1;

  write_centred(0, matrix_title, view_fore, view_back);
  if (caption) write_centred(1, caption, view_fore, view_back);
  write_centred(2, subtitle_for(type), colour::yellow, colour::blue);
  box(x, y, x1, y1, colour::light_cyan, colour::black);
  for (int cx = x + 1; cx <= x + hsize; ++cx)
    for (int cy = y + 1; cy <= y + vsize; ++cy) {
      const bool on = start && start[(cy - y - 1) * hsize + (cx - x - 1)] == '1';
      write_char(cx, cy, static_cast<char>(on ? cell_on : cell_off));
      write_attr(cx, cy, cell_attr);
    }
  char text[80];
  std::snprintf(text, sizeof text, " %c = OFF  %c = ON", cell_off, cell_on);
  write_centred(y1 + 1, text, colour::yellow, colour::blue);
  std::snprintf(text, sizeof text,
                " %c,%c,%c,%c for movement, [SPACE] = Toggle ON/OFF, [ENTER] when done. ", 0x18,
                0x19, 0x1A, 0x1B);
  write_centred(24, text, view_fore, view_back);

  int cx = x + 1, cy = y + 1;
  for (;;) {
    // The shared cursor stands on the cell being edited (the terminal shows it there).
    set_cursor(cx, cy);
    const int key = getch();
    if (key == key_code::enter) break;
    if (key == key_code::esc && escaped) {
      *escaped = true;
      break;
    }
    if (key == key_code::space) {
      const unsigned char now = read_char(cx, cy);
      if (now == cell_off)
        write_char(cx, cy, static_cast<char>(cell_on));
      else if (now == cell_on)
        write_char(cx, cy, static_cast<char>(cell_off));
    } else if (key == key_code::extended) {
      switch (getch()) {
        case scan::f1:
          show_help(escaped ? entry_help : drawing_help);
          break;
        case scan::up:
          --cy;
          break;
        case scan::down:
          ++cy;
          break;
        case scan::left:
          --cx;
          break;
        case scan::right:
          ++cx;
          break;
        default:
          break;
      }
      // The cursor stops at the edges of the grid.
      if (cx < x + 1) cx = x + 1;
      if (cx > x1 - 1) cx = x1 - 1;
      if (cy < y + 1) cy = y + 1;
      if (cy > y1 - 1) cy = y1 - 1;
    }
  }

  const bool drawn = !(escaped && *escaped);
  int n = 0;
  for (int ry = y + 1; drawn && ry <= y1 - 1; ++ry)
    for (int rx = x + 1; rx <= x1 - 1; ++rx) dest[n++] = read_char(rx, ry) == cell_on ? '1' : '0';
  if (drawn) dest[n] = '\0';

  if (in_ui) {
    window(old_info.winleft, old_info.wintop, old_info.winright, old_info.winbottom);
    gotoxy(old_x, old_y);
  }
  load_screen(mbuffer);
  return drawn;
}

}  // namespace

}  // namespace zelk
