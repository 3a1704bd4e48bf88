// The 80x25 text page: the program's "video memory". Every drawing routine and
// the console write into it; presenters only read it.
#pragma once

#include <array>

namespace zelk {

constexpr int page_cols = 80;
constexpr int page_rows = 25;
constexpr int page_size = page_cols * page_rows * 2;  // character + attribute per cell

using text_page = std::array<unsigned char, page_size>;

// Row by row from the top-left cell; byte 2x+160y is the character of cell
// (x, y), the byte after it its attribute (background * 16 + foreground).
extern text_page video;

inline unsigned char& page_char(int x, int y) { return video[2 * x + 160 * y]; }
inline unsigned char& page_attr(int x, int y) { return video[2 * x + 160 * y + 1]; }
inline bool on_page(int x, int y) { return x >= 0 && x < page_cols && y >= 0 && y < page_rows; }

// A saved screen (save_screen, the pop-up windows): the page copy (4000
// bytes), then cursor column and row, console window left, top, right,
// bottom, and the console text attribute.
constexpr int window_save_size = page_size + 7;
using window_save = unsigned char[window_save_size];

// Blanks in light grey on black, as after power-on.
void clear_page();

}  // namespace zelk
