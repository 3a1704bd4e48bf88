// The File menu: Load, Save, running a command file inside the menu
// interface, a shell of the system's command processor, and the network
// exported as C.
#include <algorithm>
#include <string>

#include "engine/backprop.h"
#include "platform/command.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"
// ui/ and script/ call each other because the program does: the File menu runs
// scripts and the Train menu trains with the script's train_me; scripts load
// and save networks (ui/netfile.h) and show the interface's facts and notices
// (ui/nnmaind.h). Every other include looks down (tools/check-layers.sh).
#include "script/cmdlang.h"
#include "ui/help_pages.h"
#include "ui/netfile.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

// Export C comes last, so the entries before it keep their places.
const char file_menu[5][40] = {" ^Load ", " ^Save ", " ^Run Command File ", " ^Dos Shell ",
                               " ^Export C "};

// Asks for a script and runs it; its output goes into the console area of
// the main screen, under the File menu, which has been closed first.
void run_command_file() {
  close_window(bufferx);
  make_window(5, 3, 70, 6, prompt_fore, prompt_back, prompt_fore, prompt_back, buffery);
  cputs(" Enter command file to run:\r\n >");
  char name[66];
  input_name(name, 65);
  close_window(buffery);
  execute_cmd_file(cp437_to_utf8(name).c_str());
}

// The shell runs on the normal screen; the page is kept and put back as it was.
void dos_shell() {
  if (commands_refused()) {
    make_window(3, 3, 60, 7, notice_fore, notice_back, notice_fore, notice_back, bufferz);
    const char* refusal =
        " The shell is refused: this run does not run programs\r\n (--no-system).\r";
    cputs(refusal);
    tap_esc(refusal);
    close_window(bufferz);
    return;
  }
  in_ui = 0;
  window_save dos;
  save_screen(dos);
  window(1, 1, 80, 25);
  textcolor(colour::light_grey);
  textbackground(colour::blue);
  clrscr();
  run_interactive_shell_with_banner("Type EXIT to return to ZELK. . .\n\n",
                                    text_attribute(colour::light_grey, colour::blue));
  load_screen(dos);
  in_ui = 1;
}

// Load's, Save's and Export C's confirmation, beside the menu until the next key: the
// menu covers the start of its line in the Session window. The window
// opens after the dialogs have closed and closes before anything else opens.
class confirmation_window {
 public:
  void show(const std::string& text) {
    close();
    if (text.empty()) return;
    const int right = std::min(21 + static_cast<int>(text.size()) + 3, 79);
    make_window(21, 2, right, 4, colour::white, colour::green, colour::white, colour::green, save_);
    write_string(22, 3, (" " + text).substr(0, right - 22).c_str(), colour::white, colour::green);
    open_ = true;
  }
  void close() {
    if (open_) close_window(save_);
    open_ = false;
  }

 private:
  window_save save_;
  bool open_ = false;
};

}  // namespace

void do_file() {
  make_window(0, 1, 19, 7, menu_fore, menu_back, menu_frame, menu_back, bufferx);
  put_on_screen(1, 2, file_menu, 5, menu_fore, menu_back);
  confirmation_window confirmed;
  for (;;) {
    const int key = read_menu_key_or_help(file_help);
    confirmed.close();
    if (key == key_code::esc) break;
    if (key == 'L') {
      // Loading replaces the network: unsaved work is not lost unasked.
      if (network_changed && !yes_to(" Load a network anyway? [y/n]: ", buffery)) continue;
      load_network("");
      confirmed.show(last_file_confirmation());
    } else if (key == 'S') {
      save_network("");
      confirmed.show(last_file_confirmation());
    } else if (key == 'R') {
      // A script may replace the network: unsaved work is not lost unasked.
      if (network_changed && !yes_to(" Run a command file anyway? [y/n]: ", buffery)) continue;
      run_command_file();
      break;  // as if ESC: closing the menu's area again gives the page before the menu
    } else if (key == 'D') {
      dos_shell();
    } else if (key == 'E') {
      export_c_network("");
      confirmed.show(last_file_confirmation());
    }
  }
  close_window(bufferx);
}

}  // namespace zelk
