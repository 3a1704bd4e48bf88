// Key reading, the teletype echo, the line editor and the error pause.
#include "screen/input.h"

#include "platform/console.h"
#include "platform/failures.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "screen/screen_state.h"

namespace zelk {
namespace {

// The teletype scrolls the whole screen, whatever the console window is; the
// new bottom row takes the attribute of the cell the cursor stood on.
void scroll_page_up(unsigned char fill_attr) {
  for (int y = 0; y + 1 < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) move_cell(x, y, x, y + 1);
  for (int x = 0; x < page_cols; ++x) {
    page_char(x, page_rows - 1) = ' ';
    page_attr(x, page_rows - 1) = fill_attr;
    mark_drawn(x, page_rows - 1, false);
  }
}

void next_row(int column, int row) {
  if (row + 1 < page_rows) {
    set_cursor(column, row + 1);
    return;
  }
  scroll_page_up(page_attr(column, row));
  set_cursor(column, row);
}

}  // namespace

void bioschar(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  active_presenter().console_output(c);
  const int column = cursor_column(), row = cursor_row();
  switch (c) {
    case '\a':
      active_presenter().bell();
      return;
    case '\b':  // moves left, erases nothing
      if (column > 0) set_cursor(column - 1, row);
      return;
    case '\r':
      set_cursor(0, row);
      return;
    case '\n':
      next_row(column, row);
      return;
    default:
      break;
  }
  page_char(column, row) = c;  // the cell keeps its attribute
  mark_drawn(column, row, false);
  if (column + 1 < page_cols)
    set_cursor(column + 1, row);
  else
    next_row(0, row);
}

int read_key() {
  int code = getch();
  if (code == key_code::extended) code = getch();  // a key without a character code: its scan code
  return static_cast<signed char>(code);
}

void input(char* string, int len) { input_line(string, len); }

namespace {

bool edit_line(char* string, int len, bool code_page) {
  int position = 0;
  for (;;) {
    int code = getch();
    const bool scan_code = code == key_code::extended;
    if (scan_code) code = getch();  // a key without a character code: its scan code
    if (code_page && !scan_code && code >= 128 && code <= 255) {
      if (position >= len) continue;
      string[position++] = static_cast<char>(code);
      bioschar(static_cast<char>(code));
      continue;
    }
    const int key = static_cast<signed char>(code);
    if (key == key_code::enter) {
      string[position] = '\0';
      active_presenter().answer_ended();
      return true;
    }
    if (key == key_code::esc) {
      string[0] = '\0';
      active_presenter().answer_ended();
      return false;
    }
    if (key == key_code::backspace) {
      if (position > 0) {
        bioschar('\b');
        bioschar(' ');
        bioschar('\b');
        --position;
      }
      continue;
    }
    // Control codes and codes 128..255 (negative here) are not typed characters.
    if (key < 32 || key > 127) continue;
    if (position >= len) continue;
    string[position++] = static_cast<char>(key);
    bioschar(static_cast<char>(key));
  }
}

}  // namespace

bool input_line(char* string, int len) { return edit_line(string, len, false); }

bool input_name(char* string, int len) { return edit_line(string, len, true); }

int read_menu_key(int* scan_code) {
  const int key = getch();
  if (key == key_code::extended) {
    const int code = getch();
    if (scan_code) *scan_code = code;
    return key_code::extended;
  }
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

void wait_for_enter() {
  if (acknowledgement_skipped()) {
    active_presenter().skipped_wait();
    return;
  }
  while (read_menu_key() != key_code::enter) {
  }
}

void wait_for_enter_or_esc() {
  if (acknowledgement_skipped()) {
    active_presenter().skipped_wait();
    return;
  }
  for (;;) {
    const int key = read_menu_key();
    if (key == key_code::enter || key == key_code::esc) return;
  }
}

void show_key_answer(int key) { active_presenter().key_answer(static_cast<unsigned char>(key)); }

void hit_esc(const std::string& failure) {
  note_failure(failure);
  pause_for_esc();
}

void refuse_with_pause(const std::string& text) {
  cputs(text.c_str());
  hit_esc(text);
}

void pause_for_esc() {
  if (acknowledgement_skipped()) {
    cputs("\r\n");  // the row the prompt would have taken
  } else {
    cputs("\r\n Hit [ESC].");
    for (;;) {
      int key = getch();
      if (key == key_code::esc) break;
      // The second half of an extended key is a scan code, never the Esc key.
      if (key == key_code::extended) getch();
    }
  }
  gotoxy(1, wherey());
  clreol();
  cputs("\n\r");
  save_message();
}

}  // namespace zelk
