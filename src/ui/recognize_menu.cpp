// The Recognize menu: the recognition view and the choice of output form.
#include "screen/screen.h"
#include "ui/help_pages.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

constexpr int key_esc = 27;

const char recognize_menu[2][40] = {"^Recognize a pattern", "^Output format"};
const char format_menu[3][40] = {"^Round the output neurons", "^Don't round the output neurons",
                                 "^Block and Dot format"};

constexpr unsigned char current_mark = 0xFB;  // a check mark

// The entry of the format in force gets a mark in the free column before it,
// in the hot-letter colour.
void mark_current_format() {
  if (out_format < 0 || out_format > 2) return;
  const int hot = vid_seg == 0xB800 ? 1 * 16 + 14 : 14;
  write_char(43, 4 + out_format, static_cast<char>(current_mark));
  write_attr(43, 4 + out_format, static_cast<char>(hot));
}

}  // namespace

void output_format() {
  make_window(42, 3, 75, 7, 11, 1, 15, 1, buffery);
  put_on_screen(44, 4, format_menu, 3, 11, 1);
  mark_current_format();
  // Left only by a choice: ESC is a key like any other here.
  for (;;) {
    const int key = read_menu_key_or_help(format_help);
    if (key == 'R')
      out_format = 0;
    else if (key == 'D')
      out_format = 1;
    else if (key == 'B')
      out_format = 2;
    else
      continue;
    break;
  }
  close_window(buffery);
}

void do_recog() {
  make_window(39, 1, 61, 4, 11, 1, 15, 1, bufferx);
  put_on_screen(41, 2, recognize_menu, 2, 11, 1);
  for (;;) {
    const int key = read_menu_key_or_help(recognize_help);
    if (key == key_esc) break;
    if (key == 'R')
      rec_pattern();
    else if (key == 'O')
      output_format();
  }
  close_window(bufferx);
}

}  // namespace zelk
