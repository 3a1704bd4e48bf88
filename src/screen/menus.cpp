// Hot-letter menus: '^' marks the next character as the key of its entry.
#include "screen/screen.h"
#include "screen/screen_state.h"

namespace zelk {
namespace {

constexpr unsigned char bar_attr = text_attribute(colour::light_cyan, colour::black),
                        bar_hot_attr = text_attribute(colour::yellow, colour::black);
constexpr unsigned char bar_separator = 0xB3;  // single vertical line
constexpr int menu_row_size = 40;

// Through the cell routines, so menus are clipped to the page like the rest.
void put_cell(int x, int y, unsigned char ch, unsigned char attr) {
  write_char(x, y, static_cast<char>(ch));
  write_attr(x, y, static_cast<char>(attr));
}

}  // namespace

void do_highlight(int x, int y, const char* string) {
  for (const char* p = string; *p; ++p, ++x) {
    unsigned char ch = static_cast<unsigned char>(*p);
    if (ch == '^') {
      if (!p[1]) return;  // a trailing marker has nothing to mark
      put_cell(x, y, static_cast<unsigned char>(*++p), bar_hot_attr);
      continue;
    }
    put_cell(x, y, ch == '|' ? bar_separator : ch, bar_attr);
  }
}

void put_on_screen(int x, int y, const char (*string)[40], int how_many, int fg, int bg) {
  const unsigned char normal = text_attribute(fg, bg);
  // The yellow hot letter keeps the menu background only on a colour adapter.
  const unsigned char hot = text_attribute(colour::yellow, vid_seg == 0xB800 ? bg : colour::black);
  for (int i = 0; i < how_many; ++i) {
    const char* entry = string[i];
    int cx = x;
    for (int k = 0; k < menu_row_size && entry[k]; ++k, ++cx) {
      if (entry[k] == '^') {
        if (k + 1 >= menu_row_size || !entry[k + 1]) break;
        ++k;
        put_cell(cx, y + i, static_cast<unsigned char>(entry[k]), hot);
        continue;
      }
      put_cell(cx, y + i, static_cast<unsigned char>(entry[k]), normal);
    }
  }
}

}  // namespace zelk
