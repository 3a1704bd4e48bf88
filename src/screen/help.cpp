// Help windows over any screen, closed by any key.
#include "screen/help.h"

#include <cstring>

#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"

namespace zelk {
namespace {

constexpr int help_left = 8, help_right = 71;

// Any key: both codes of an extended key, so its scan code is not left over
// for whatever reads keys next.
void wait_any_key() {
  if (getch() == key_code::extended) getch();
}

}  // namespace

void show_help(const help_page& page) {
  int count = 0;
  while (count < help_max_lines && page.lines[count]) ++count;
  // Centred on row 12; with the frame the window holds count + 2 rows.
  const int top = 12 - (count + 2) / 2;
  const int bottom = top + count + 1;
  window_save save;
  make_window(help_left, top, help_right, bottom, prompt_fore, prompt_back, prompt_fore,
              prompt_back, save);
  write_string(help_left + 2, top, page.title, label_fore, label_back);
  for (int i = 0; i < count; ++i) {
    char line[help_line_width + 1];
    std::strncpy(line, page.lines[i], help_line_width);
    line[help_line_width] = '\0';
    write_string(help_left + 2, top + 1 + i, line, prompt_fore, prompt_back);
  }
  write_string(help_left + 2, bottom, " Press any key ", label_fore, label_back);
  wait_any_key();
  close_window(save);
}

int read_menu_key_or_help(const help_page& page) {
  int scan_code = 0;
  const int key = read_menu_key(&scan_code);
  if (key == key_code::extended && scan_code == scan::f1) show_help(page);
  return key;
}

}  // namespace zelk
