// The graphics surface as Unicode Braille text (2x4 dots a character cell),
// for presenting the diagram in a terminal or a transcript.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace zelk {

// The bit of the dot in column 0..1 and row 0..3 of a Braille cell (U+2800
// plus the bits): dots 1-2-3 and 7 down the left, 4-5-6 and 8 down the right.
constexpr unsigned braille_dot_bit(int column, int row) {
  constexpr unsigned bits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  return bits[row][column];
}

// Scales the surface to fit cols x rows character cells (every pixel shown
// when cols >= 320 and rows >= 50) and returns one UTF-8 string per row.
std::vector<std::string> braille_rows(const graphics::surface& s, int cols, int rows);

}  // namespace zelk
