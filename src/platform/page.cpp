/*
 * Holds the shared page with its drawn marks, and resets both together.
 */
#include "platform/page.h"

#include "platform/colours.h"
#include "platform/cp437.h"

namespace zelk {

text_page video;
std::array<bool, page_cols * page_rows> drawn_cells;

void clear_page() {
  for (int i = 0; i < page_size; i += 2) {
    video[i] = ' ';
    video[i + 1] = normal_attribute;
  }
  clear_drawn_marks();
}

char32_t cell_glyph(unsigned char ch, unsigned char attr) {
  // Byte 0x41 shows as U+2841 when attr has bit 7 set, otherwise as the letter A.
  return is_braille_cell(attr) ? U'\u2800' + ch : cp437_to_unicode(ch);
}

void clear_drawn_marks() { drawn_cells.fill(false); }

}  // namespace zelk
