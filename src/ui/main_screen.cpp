// The interactive mode: the start-up window, the main screen with its menu
// bar and console area, the Alt-letter key loop and the exit question.
#include <cstdio>

#include "diagram/show.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "platform/shutdown.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

// The console area inside the main frame, in 1-based console coordinates.
void console_to_message_area() {
  window(2, 3, 79, 24);
  textcolor(colour::white);
  textbackground(colour::blue);
}

}  // namespace

void draw_screen() {
  // A new video mode: a blank page and the console over the whole screen.
  clear_page();
  window(1, 1, 80, 25);
  gotoxy(1, 1);
  do_highlight(0, 0, "^File  ^Create  ^Network  ^Show  ^Train  ^Recognize  e^Xit");
  box(0, 1, 79, 24, colour::light_cyan, colour::black);
  console_to_message_area();
  clrscr();
  write_string(36, 1, " Session ", label_fore, label_back);
}

int sure_exit() {
  make_window(30, 11, 70, 13, colour::white, colour::blue, colour::yellow, colour::black, bufferx);
  write_string(31, 12, " Are you sure you want to exit? [y/n]: ", colour::yellow, colour::black);
  int key = 0;
  do {
    key = read_menu_key();
  } while (key != 'Y' && key != 'N' && key != key_code::esc);
  close_window(bufferx);
  return key == 'Y' ? 1 : 0;
}

void main_key_loop() {
  save_message();
  for (;;) {
    load_message();
    // Only extended keys count; the Alt letters are told apart by scan code,
    // so Caps Lock plays no part.
    if (getch() != key_code::extended) continue;
    switch (getch()) {
      case scan::alt_f:
        do_file();
        break;
      case scan::alt_c:
        do_create();
        break;
      case scan::alt_n:
        network_info();
        break;
      case scan::alt_s:
        show_network_view();
        console_to_message_area();
        break;
      case scan::alt_t:
        do_train();
        break;
      case scan::alt_r:
        do_recog();
        break;
      case scan::alt_x:
        if (sure_exit() == 1) return;
        break;
      default:
        break;
    }
  }
}

void do_it() {
  draw_screen();
  make_window(20, 9, 60, 18, colour::black, colour::light_grey, colour::black, colour::light_grey,
              bufferx);
  write_string(25, 11, "Quorvel", label_fore, label_back);
  write_string(25, 12, "           (ZELK)", label_fore, label_back);
  write_string(25, 14, "        Version " ZELK_VERSION, label_fore, label_back);
  getch();
  close_window(bufferx);

  cur_pair_num = 0;
  out_format = out_leave;
  in_ui = 1;
  main_key_loop();

  textcolor(colour::light_grey);
  textbackground(colour::black);
  window(1, 1, 80, 25);
  clrscr();
  // The farewell belongs on the normal screen, after the terminal is restored.
  platform_shutdown();
  std::fputs("Thanks for using ZELK.\n\n", stdout);
  std::fflush(stdout);
}

}  // namespace zelk
