// The text console on the page: a window rectangle to which output, clearing
// and the cursor are confined, a text attribute, and a cursor. Positions given
// to and returned by these functions are 1-based; the cursor is relative to the
// window, the window itself in screen coordinates.
#pragma once

#include <string>

#include "platform/colours.h"  // the colours textcolor and textbackground take

namespace zelk {

struct text_info {
  unsigned char winleft, wintop, winright, winbottom;  // 1-based screen cells
  unsigned char attribute;                             // current text attribute
  unsigned char curx, cury;                            // cursor, window-relative
};

void gotoxy(int x, int y);
int wherex();
int wherey();
void window(int left, int top, int right, int bottom);
void textcolor(int color);
void textbackground(int color);
void textattr(int attribute);
void gettextinfo(text_info* info);
void clrscr();
void clreol();

// Console output: wraps at the window's right edge and scrolls the window at
// its bottom; '\n' goes down in the same column, '\r' to column 1, 7 rings the
// bell, 8 moves one column left.
void putch(int ch);
void cputs(const char* text);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Rectangle copies (1-based screen cells, inclusive), two bytes per cell.
void gettext(int left, int top, int right, int bottom, unsigned char* dest);
void puttext(int left, int top, int right, int bottom, const unsigned char* src);

// The cursor in 0-based screen cells, for the teletype echo and the presenters.
int cursor_column();
int cursor_row();
void set_cursor(int column, int row);

// Start values: whole-screen window, light grey on black, cursor at the top-left.
void reset_console();

}  // namespace zelk
