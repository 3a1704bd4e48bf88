/*
 * Compares two pages and works out how each cell should look, without touching the terminal. A
 * cell's look comes from its own two bytes, except that the monochrome underline also depends on
 * the cells around it. That is why cells_to_redraw() widens the plain list of changes for
 * monochrome terminals.
 */
#include "platform/page_cells.h"

#include "platform/cp437.h"
#include "platform/hot_letters.h"
#include "platform/page_text.h"

namespace zelk {

short colour_pair(int fg, int bg, colour_depth depth) {
  switch (depth) {
    case colour_depth::sixteen:
      // The leading 1 keeps pair 0 for the terminal's default. Yellow on blue, fg 14 and bg 1, is
      // 1 + 16 + 14 = 31, and the highest pair is 128.
      return static_cast<short>(1 + (bg & 7) * 16 + (fg & 15));
    case colour_depth::eight:
      return static_cast<short>(1 + (bg & 7) * 8 + (fg & 7));
    case colour_depth::monochrome:
      break;
  }
  return 0;
}

cell_look look_of_cell(unsigned char ch, unsigned char attr, colour_depth depth) {
  cell_look look{cell_glyph(ch, attr), 0, false, false};
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  if (depth == colour_depth::monochrome) {
    look.bold = mono_bold(attr);
    look.reverse = mono_reverse(attr);
  } else {
    look.pair = colour_pair(fg, bg, depth);
    // Eight-colour pairs drop the foreground's bright bit, so bold carries it: fg 12 becomes
    // colour 4 in bold.
    look.bold = depth == colour_depth::eight && (fg & 8) != 0;
  }
  return look;
}

cell_look look_of_page_cell(const text_page& page, int x, int y, colour_depth depth) {
  const int i = 2 * x + 160 * y;
  cell_look look = look_of_cell(page[i], page[i + 1], depth);
  look.underline = depth == colour_depth::monochrome && mono_hot_letter(page, x, y);
  return look;
}

std::vector<cell_position> changed_cells(const text_page* shown, const text_page& now) {
  std::vector<cell_position> cells;
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) {
      const int i = 2 * x + 160 * y;
      if (shown && (*shown)[i] == now[i] && (*shown)[i + 1] == now[i + 1]) continue;
      cells.push_back({x, y});
    }
  return cells;
}

std::vector<cell_position> cells_to_redraw(const text_page* shown, const text_page& now,
                                           colour_depth depth) {
  std::vector<cell_position> changed = changed_cells(shown, now);
  if (depth != colour_depth::monochrome || !shown) return changed;
  std::vector<cell_position> cells;
  cells.reserve(changed.size() + 2);
  // changed is in row order, so the widened list stays in row order once the
  // cells already taken are skipped.
  for (cell_position at : changed)
    for (int x = at.x - 1; x <= at.x + 1; ++x) {
      if (x < 0 || x >= page_cols) continue;
      const cell_position next{x, at.y};
      // Neighbouring changes overlap. Changes at x = 5 and 6 give 4, 5, 6 and then only 7, because
      // 5 and 6 are not beyond the last cell taken.
      if (!cells.empty() && cells.back().y == at.y && cells.back().x >= x) continue;
      cells.push_back(next);
    }
  return cells;
}

}  // namespace zelk
