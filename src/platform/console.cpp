#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/page.h"
#include "platform/presenter.h"

namespace zelk {
namespace {

// Window in 0-based screen cells, inclusive; cursor in 0-based screen cells.
struct console_state {
  int left = 0, top = 0, right = page_cols - 1, bottom = page_rows - 1;
  unsigned char attribute = normal_attribute;
  int column = 0, row = 0;
};

console_state con;

void blank_cells(int x1, int x2, int y) {
  for (int x = x1; x <= x2; ++x) {
    page_char(x, y) = ' ';
    page_attr(x, y) = con.attribute;
    mark_drawn(x, y, false);
  }
}

void scroll_window_up() {
  // Goes from the top down, so each row is copied upwards before the next step overwrites it. The
  // bottom row, now free, is blanked in the current attribute.
  for (int y = con.top; y < con.bottom; ++y)
    for (int x = con.left; x <= con.right; ++x) move_cell(x, y, x, y + 1);
  blank_cells(con.left, con.right, con.bottom);
}

void line_feed() {
  if (con.row < con.bottom)
    ++con.row;
  else
    scroll_window_up();
}

}  // namespace

void reset_console() { con = console_state{}; }

void gotoxy(int x, int y) {
  // After window(10, 5, 20, 15), gotoxy(3, 2) gives column 9 + 3 - 1 = 11 and row 4 + 2 - 1 = 5. A
  // position outside the window leaves the cursor where it was.
  int column = con.left + x - 1, row = con.top + y - 1;
  if (x < 1 || y < 1 || column > con.right || row > con.bottom) return;
  con.column = column;
  con.row = row;
}

int wherex() { return con.column - con.left + 1; }
int wherey() { return con.row - con.top + 1; }

void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > page_cols || bottom > page_rows || left > right ||
      top > bottom)
    return;
  con.left = left - 1;
  con.top = top - 1;
  con.right = right - 1;
  con.bottom = bottom - 1;
  // The old cursor may lie outside the new window, so it goes to the window's top-left cell.
  con.column = con.left;
  con.row = con.top;
}

// The blink bit is not taken: on this page it marks Braille cells (page.h),
// and no terminal here would blink anyway.
void textcolor(int color) {
  // From 0x17, colour 14 gives 0x10 | 0x0E = 0x1E; the mask 0x70 also clears bit 7.
  con.attribute = static_cast<unsigned char>((con.attribute & 0x70) | (color & 0x0F));
}

void textbackground(int color) {
  // From 0x07, background 1 gives 0x17; the mask 0x8F keeps the foreground and bit 7.
  con.attribute = static_cast<unsigned char>((con.attribute & 0x8F) | ((color & 7) << 4));
}

void textattr(int attribute) { con.attribute = static_cast<unsigned char>(attribute); }

void gettextinfo(text_info* info) {
  info->winleft = static_cast<unsigned char>(con.left + 1);
  info->wintop = static_cast<unsigned char>(con.top + 1);
  info->winright = static_cast<unsigned char>(con.right + 1);
  info->winbottom = static_cast<unsigned char>(con.bottom + 1);
  info->attribute = con.attribute;
  info->curx = static_cast<unsigned char>(wherex());
  info->cury = static_cast<unsigned char>(wherey());
}

void clrscr() {
  for (int y = con.top; y <= con.bottom; ++y) blank_cells(con.left, con.right, y);
  con.column = con.left;
  con.row = con.top;
}

void clreol() { blank_cells(con.column, con.right, con.row); }

void putch(int ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  active_presenter().console_output(c);
  switch (c) {
    case '\n':
      line_feed();
      return;
    case '\r':
      con.column = con.left;
      return;
    case '\a':
      active_presenter().bell();
      return;
    case '\b':
      if (con.column > con.left) --con.column;
      return;
    default:
      break;
  }
  page_char(con.column, con.row) = c;
  page_attr(con.column, con.row) = con.attribute;
  mark_drawn(con.column, con.row, false);
  if (++con.column > con.right) {
    con.column = con.left;
    line_feed();
  }
}

void cputs(const char* text) {
  while (*text) putch(static_cast<unsigned char>(*text++));
}

int cprintf(const char* format, ...) {
  char text[1024];
  va_list args, again;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n >= static_cast<int>(sizeof text)) {
    // Nothing is cut: a long file name in a message is printed whole.
    std::string long_text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(long_text.data(), long_text.size(), format, again);
    cputs(long_text.c_str());
  } else if (n > 0) {
    cputs(text);
  }
  va_end(again);
  return n;
}

// dest must have room for two bytes a cell: 10 columns by 3 rows need 60.
void gettext(int left, int top, int right, int bottom, unsigned char* dest) {
  for (int y = top - 1; y <= bottom - 1; ++y)
    for (int x = left - 1; x <= right - 1; ++x) {
      *dest++ = page_char(x, y);
      *dest++ = page_attr(x, y);
    }
}

void puttext(int left, int top, int right, int bottom, const unsigned char* src) {
  for (int y = top - 1; y <= bottom - 1; ++y)
    for (int x = left - 1; x <= right - 1; ++x) {
      page_char(x, y) = *src++;
      page_attr(x, y) = *src++;
      mark_drawn(x, y, false);
    }
}

int cursor_column() { return con.column; }
int cursor_row() { return con.row; }

void set_cursor(int column, int row) {
  if (!on_page(column, row)) return;
  con.column = column;
  con.row = row;
}

}  // namespace zelk
