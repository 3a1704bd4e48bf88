// The interactive mode: the start-up window, the main screen with its menu
// bar and console area, the Alt-letter key loop and the exit question.
#include <cstdio>

#include "diagram/show.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "platform/shutdown.h"
#include "screen/screen.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

constexpr int key_esc = 27;

// The console area inside the main frame, in 1-based console coordinates.
void console_to_message_area() {
  window(2, 3, 79, 24);
  textcolor(15);
  textbackground(1);
}

}  // namespace

void draw_screen() {
  // A new video mode: a blank page and the console over the whole screen.
  clear_page();
  window(1, 1, 80, 25);
  gotoxy(1, 1);
  do_highlight(0, 0, "^File  ^Create  ^Network  ^Show  ^Train  ^Recognize  e^Xit");
  box(0, 1, 79, 24, 11, 0);
  console_to_message_area();
  clrscr();
  write_string(36, 1, " Session ", 0, 7);
}

int sure_exit() {
  make_window(30, 11, 70, 13, 15, 1, 14, 0, bufferx);
  write_string(31, 12, " Are you sure you want to exit? [y/n]: ", 14, 0);
  int key = 0;
  do {
    key = read_menu_key();
  } while (key != 'Y' && key != 'N' && key != key_esc);
  close_window(bufferx);
  return key == 'Y' ? 1 : 0;
}

void main_key_loop() {
  save_message();
  for (;;) {
    load_message();
    // Only extended keys count; the Alt letters are told apart by scan code,
    // so Caps Lock plays no part.
    if (getch() != 0) continue;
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
  make_window(20, 9, 60, 18, 0, 7, 0, 7, bufferx);
  write_string(25, 11, "Quorvel", 0, 7);
  write_string(25, 12, "           (ZELK)", 0, 7);
  write_string(25, 14, "        Version 1.00", 0, 7);
  getch();
  close_window(bufferx);

  cur_pair_num = 0;
  out_format = 1;
  in_ui = 1;
  main_key_loop();

  textcolor(7);
  textbackground(0);
  window(1, 1, 80, 25);
  clrscr();
  // The farewell belongs on the normal screen, after the terminal is restored.
  platform_shutdown();
  std::fputs("Thanks for using ZELK.\n\n", stdout);
  std::fflush(stdout);
}

}  // namespace zelk
