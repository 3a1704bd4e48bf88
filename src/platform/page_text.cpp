/*
 * Writes a page as lines of UTF-8 with colour sequences. Trailing blank rows and cells are trimmed
 * first, then each remaining row is walked with a sequence added only where the attribute changes.
 * Rows are independent: each starts and ends in the default colours.
 */
#include "platform/page_text.h"

#include "platform/cp437.h"

namespace zelk {
namespace {

bool blank_cell(const text_page& page, int x, int y, bool monochrome) {
  unsigned char ch = page[2 * x + 160 * y], attr = page[2 * x + 160 * y + 1];
  bool blank_char = ch == ' ' || ch == 0 || ch == 255;
  // A space on a coloured background is visible, so it must not be trimmed.
  bool dark_background = monochrome ? !mono_reverse(attr) : ((attr >> 4) & 7) == 0;
  return blank_char && dark_background;
}

int row_end(const text_page& page, int y, bool monochrome) {
  int end = page_cols;
  while (end > 0 && blank_cell(page, end - 1, y, monochrome)) --end;
  return end;
}

std::string sgr(unsigned char attr, bool monochrome) {
  std::string s = "\x1b[0";
  if (monochrome) {
    if (mono_bold(attr)) s += ";1";
    if (mono_reverse(attr)) s += ";7";
  } else if (attr != 0x07) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    // Attribute 0x1E has fg 14 and bg 1: 90 + 3 and 40 + 4 give "\x1b[0;93;44m".
    s += ';' + std::to_string((fg & 8 ? 90 : 30) + ansi_colour(fg & 7));
    if (bg != 0) s += ';' + std::to_string(40 + ansi_colour(bg));
  }
  return s + 'm';
}

}  // namespace

std::string cleared_screen_text(unsigned char attribute, bool monochrome) {
  // The colours are set before the erase, since many terminals fill the erased screen with the
  // current background.
  return sgr(attribute & 0x7F, monochrome) + "\x1b[H\x1b[2J";
}

int ansi_colour(int dos_colour) {
  static const int table[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // DOS has blue in bit 0 and red in bit 2, ANSI the reverse, so 1 becomes 4 and 3 becomes 6.
  return table[dos_colour & 7];
}

bool mono_bold(unsigned char attribute) { return (attribute & 8) != 0; }

bool mono_reverse(unsigned char attribute) {
  int bg = (attribute >> 4) & 7;
  return bg == 2 || bg == 3 || bg == 6 || bg == 7;
}

std::string page_as_terminal_text(const text_page& page, bool monochrome) {
  int rows = page_rows;
  while (rows > 0 && row_end(page, rows - 1, monochrome) == 0) --rows;
  std::string text;
  for (int y = 0; y < rows; ++y) {
    int end = row_end(page, y, monochrome);
    int current = 0x07;
    for (int x = 0; x < end; ++x) {
      // Without the mask, a Braille cell among text of the same colours would cause a needless
      // sequence.
      unsigned char attr = page[2 * x + 160 * y + 1] & 0x7F;
      if (attr != current) {
        text += sgr(attr, monochrome);
        current = attr;
      }
      append_utf8(text, cell_glyph(page[2 * x + 160 * y], page[2 * x + 160 * y + 1]));
    }
    if (current != 0x07) text += "\x1b[0m";
    text += '\n';
  }
  return text;
}

}  // namespace zelk
