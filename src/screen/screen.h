// Direct drawing on the text page: cells, strings, double-line boxes, page
// copies, pop-up windows that save and restore everything they cover, and the
// hot-letter menus.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/page.h"  // window_save

namespace zelk {

// Colours the program's windows share: notices and errors white on red;
// pull-down menus light cyan on blue in a white frame; prompts white on cyan;
// full-screen views white on blue; labels on frames black on light grey.
constexpr int notice_fore = colour::white, notice_back = colour::red;
constexpr int menu_fore = colour::light_cyan, menu_back = colour::blue, menu_frame = colour::white;
constexpr int prompt_fore = colour::white, prompt_back = colour::cyan;
constexpr int view_fore = colour::white, view_back = colour::blue;
constexpr int label_fore = colour::black, label_back = colour::light_grey;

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

// The words of a text in lines of at most `width` characters (a longer word
// stands alone on its line), for the notices that write their lines directly.
std::vector<std::string> words_wrapped(const std::string& text, std::size_t width);

// Menus: '^' marks the next character as the hot letter.
void do_highlight(int x, int y, const char* string);
void put_on_screen(int x, int y, const char (*string)[40], int how_many, int fg, int bg);

}  // namespace zelk
