// The Recognize menu: the recognition view and the choice of output form.
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "script/cmdlang_state.h"
#include "ui/help_pages.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

const char recognize_menu[2][40] = {"^Recognize a pattern", "^Output format"};
const char format_menu[3][40] = {"^Round the output neurons", "^Don't round the output neurons",
                                 "^Block and Dot format"};

constexpr unsigned char current_mark = 0xFB;  // a check mark

// The entry of the format in force gets a mark in the free column before it,
// in the hot-letter colour.
void mark_current_format() {
  if (out_format < out_round || out_format > out_block_dot) return;
  const unsigned char hot =
      text_attribute(colour::yellow, vid_seg == 0xB800 ? menu_back : colour::black);
  write_char(43, 4 + out_format, static_cast<char>(current_mark));
  write_attr(43, 4 + out_format, static_cast<char>(hot));
}

}  // namespace

void output_format() {
  make_window(42, 3, 75, 7, menu_fore, menu_back, menu_frame, menu_back, buffery);
  put_on_screen(44, 4, format_menu, 3, menu_fore, menu_back);
  mark_current_format();
  // Left only by a choice: ESC is a key like any other here.
  for (;;) {
    const int key = read_menu_key_or_help(format_help);
    if (key == 'R')
      out_format = out_round;
    else if (key == 'D')
      out_format = out_leave;
    else if (key == 'B')
      out_format = out_block_dot;
    else
      continue;
    break;
  }
  close_window(buffery);
}

void do_recog() {
  make_window(39, 1, 61, 4, menu_fore, menu_back, menu_frame, menu_back, bufferx);
  put_on_screen(41, 2, recognize_menu, 2, menu_fore, menu_back);
  for (;;) {
    const int key = read_menu_key_or_help(recognize_help);
    if (key == key_code::esc) break;
    if (key == 'R')
      rec_pattern();
    else if (key == 'O')
      output_format();
  }
  close_window(bufferx);
}

}  // namespace zelk
