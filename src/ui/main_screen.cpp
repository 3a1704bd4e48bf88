// The interactive mode: the start-up window, the main screen with its menu
// bar and console area, the menu key loop, its help and the exit question.
#include <cstdio>

#include "diagram/show.h"
#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "platform/shutdown.h"
#include "screen/help.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "script/cmdlang_state.h"
#include "script/training_record.h"
#include "ui/help_pages.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

// The console area inside the main frame, in 1-based console coordinates.
void console_to_message_area() {
  window(2, 3, 79, 24);
  textcolor(colour::white);
  textbackground(colour::blue);
}

enum class menu_choice { none, file, create, network, show, train, recognize, exit, help };

// The Alt letters are told apart by scan code, so Caps Lock plays no part;
// the plain hot letters work in either case, for terminals whose Alt key
// does not reach the program (Esc and then the letter works too: the Esc is
// ignored here). F10 opens the first menu of the bar, F1 the help.
menu_choice choice_for_scan(int code) {
  switch (code) {
    case scan::alt_f:
    case scan::f10:
      return menu_choice::file;
    case scan::alt_c:
      return menu_choice::create;
    case scan::alt_n:
      return menu_choice::network;
    case scan::alt_s:
      return menu_choice::show;
    case scan::alt_t:
      return menu_choice::train;
    case scan::alt_r:
      return menu_choice::recognize;
    case scan::alt_x:
      return menu_choice::exit;
    case scan::f1:
      return menu_choice::help;
    default:
      return menu_choice::none;
  }
}

menu_choice choice_for_letter(int key) {
  switch (key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key) {
    case 'F':
      return menu_choice::file;
    case 'C':
      return menu_choice::create;
    case 'N':
      return menu_choice::network;
    case 'S':
      return menu_choice::show;
    case 'T':
      return menu_choice::train;
    case 'R':
      return menu_choice::recognize;
    case 'X':
      return menu_choice::exit;
    case '?':
      return menu_choice::help;
    default:
      return menu_choice::none;
  }
}

menu_choice read_main_key() {
  const int key = getch();
  return key == key_code::extended ? choice_for_scan(getch()) : choice_for_letter(key);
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
  // A hint for newcomers on the bottom edge, in the frame's colours.
  write_string(2, 24, " F1 Help ", colour::light_cyan, colour::black);
}

bool yes_to(const char* question, unsigned char* save) {
  // With unsaved work the window grows a row above the question to say so.
  if (network_changed)
    make_window(14, 10, 70, 13, colour::white, colour::blue, colour::yellow, colour::black, save);
  else
    make_window(30, 11, 70, 13, colour::white, colour::blue, colour::yellow, colour::black, save);
  if (network_changed)
    write_string(15, 11, " The network has changed since it was last saved.", colour::yellow,
                 colour::black);
  write_string(network_changed ? 15 : 31, 12, question, colour::yellow, colour::black);
  int key = 0;
  do {
    key = read_menu_key();
  } while (key != 'Y' && key != 'N' && key != key_code::esc);
  close_window(save);
  return key == 'Y';
}

int sure_exit() { return yes_to(" Are you sure you want to exit? [y/n]: ", bufferx) ? 1 : 0; }

void main_key_loop() {
  save_message();
  for (;;) {
    load_message();
    switch (read_main_key()) {
      case menu_choice::file:
        do_file();
        break;
      case menu_choice::create:
        do_create();
        break;
      case menu_choice::network:
        network_info();
        break;
      case menu_choice::show:
        show_network_view(last_error_series);
        console_to_message_area();
        break;
      case menu_choice::train:
        do_train();
        break;
      case menu_choice::recognize:
        do_recog();
        break;
      case menu_choice::exit:
        if (sure_exit() == 1) return;
        break;
      case menu_choice::help:
        show_help(main_help);
        break;
      case menu_choice::none:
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
  // The farewell belongs on the normal screen, after the terminal is restored,
  // and on a cleared one, as the page was.
  platform_shutdown();
  active_presenter().clear_normal_screen(text_attribute(colour::light_grey, colour::black));
  std::fputs("Thanks for using ZELK.\n\n", stdout);
  std::fflush(stdout);
}

}  // namespace zelk
