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

// A Braille cell (charts drawn in text mode): the attribute's bit 7, the
// blink bit, which nothing here shows as blinking, marks a cell whose
// character byte is not CP437 but the eight dots of a Braille pattern, shown
// as U+2800 + byte. Colours stay in the other seven bits, and the cell is
// saved, restored and compared like any other.
constexpr unsigned char braille_cell_bit = 0x80;
inline bool is_braille_cell(unsigned char attr) { return (attr & braille_cell_bit) != 0; }
// What a cell shows: the Braille pattern, or the CP437 character's glyph.
char32_t cell_glyph(unsigned char ch, unsigned char attr);

// A saved screen (save_screen, the pop-up windows): the page copy (4000
// bytes), then cursor column and row, console window left, top, right,
// bottom, and the console text attribute.
constexpr int window_save_size = page_size + 7;
using window_save = unsigned char[window_save_size];

// Blanks in light grey on black, as after power-on.
void clear_page();

// Which cells hold text drawn directly (windows, boxes, strings) rather than
// by console printing or the teletype echo, since the marks were last
// cleared. Console output reaches a transcript as it is printed; the marked
// cells are what a transcript must take from the page (see transcript.h).
// Direct drawing marks its cells, console output and the echo unmark theirs,
// and a page put back from a copy is unmarked: it was shown before.
extern std::array<bool, page_cols * page_rows> drawn_cells;

inline void mark_drawn(int x, int y, bool drawn) { drawn_cells[x + page_cols * y] = drawn; }
inline bool is_drawn(int x, int y) { return drawn_cells[x + page_cols * y]; }
void clear_drawn_marks();
// Scrolling: the cell (x, y) takes the character, attribute and mark of (from_x, from_y).
inline void move_cell(int x, int y, int from_x, int from_y) {
  page_char(x, y) = page_char(from_x, from_y);
  page_attr(x, y) = page_attr(from_x, from_y);
  mark_drawn(x, y, is_drawn(from_x, from_y));
}

}  // namespace zelk
