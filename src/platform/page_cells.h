// The page-to-terminal step as values: which cells changed between the page
// last shown and the page now, and how one cell looks on the terminal. The
// full-screen presenter only applies the result with curses.
#pragma once

#include <vector>

#include "platform/page.h"

namespace zelk {

// How the terminal shows attributes: 16 colours, 8 colours with bright
// foregrounds as bold, or none (monochrome: bold and reverse only).
enum class colour_depth { monochrome, eight, sixteen };

// The colour pair that shows foreground fg (0..15) on background bg (0..7);
// the same numbering sets the pairs up. 0 (the terminal's default) on a
// monochrome terminal.
short colour_pair(int fg, int bg, colour_depth depth);

struct cell_look {
  char32_t glyph;  // the CP437 character's Unicode glyph, or a Braille pattern
  short pair;      // colour pair, 0 for none
  bool bold;
  bool reverse;
  bool underline = false;  // a hot letter on a monochrome terminal
  bool operator==(const cell_look&) const = default;
};

// Backgrounds have 8 colours; the blink bit marks a Braille cell (page.h).
cell_look look_of_cell(unsigned char ch, unsigned char attr, colour_depth depth);

// The look of cell (x, y) of a page: look_of_cell, and on a monochrome
// terminal the menus' hot letters (mono_hot_letter) underlined, since bold
// alone would not tell them from the bright entries around them.
cell_look look_of_page_cell(const text_page& page, int x, int y, colour_depth depth);

struct cell_position {
  int x, y;
  bool operator==(const cell_position&) const = default;
};

// The cells of `now` whose character or attribute differs from `shown`, row
// by row; every cell when nothing is known to be shown (shown is null).
std::vector<cell_position> changed_cells(const text_page* shown, const text_page& now);

// The cells to draw again for `now`: the changed cells, and on a monochrome
// terminal also their left and right neighbours, whose underline depends on
// them. Row by row, each cell once.
std::vector<cell_position> cells_to_redraw(const text_page* shown, const text_page& now,
                                           colour_depth depth);

}  // namespace zelk
