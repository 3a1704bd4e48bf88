// The graphics surface as Unicode Braille text (2x4 dots a character cell),
// for presenting the diagram in a terminal or a transcript.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace zelk {

// Scales the surface to fit cols x rows character cells (every pixel shown
// when cols >= 320 and rows >= 50) and returns one UTF-8 string per row.
std::vector<std::string> braille_rows(const graphics::surface& s, int cols, int rows);

}  // namespace zelk
