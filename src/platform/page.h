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

// Blanks in light grey on black, as after power-on.
void clear_page();

}  // namespace zelk
