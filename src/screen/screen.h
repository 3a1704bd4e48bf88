// Direct drawing on the text page: cells, strings, double-line boxes, page
// copies, pop-up windows that save and restore everything they cover, and the
// hot-letter menus.
#pragma once

#include "platform/page.h"  // window_save

namespace zelk {

void write_char(int x, int y, char ch);
void write_attr(int x, int y, char attr);
void write_string(int x, int y, const char* string, int fore, int back);
unsigned char read_char(int x, int y);
int read_attr(int x, int y);
void box(int x1, int y1, int x2, int y2, int fg, int bg);
void save_screen(unsigned char* buffer);
void load_screen(const unsigned char* buffer);
void make_window(int x1, int y1, int x2, int y2, int ifore, int iback, int bfore, int bback,
                 unsigned char* buffer);
void close_window(const unsigned char* buffer);

// Menus: '^' marks the next character as the hot letter.
void do_highlight(int x, int y, const char* string);
void put_on_screen(int x, int y, const char (*string)[40], int how_many, int fg, int bg);

}  // namespace zelk
