// Program entry: the start-up defaults, the graphics driver, and the choice
// between running one script and the interactive interface.
#include <cstdio>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/presenter.h"
#include "platform/terminal_screen.h"
#include "script/cmdlang.h"
#include "ui/nnmaind.h"

namespace zelk {

// The monochrome page when the terminal shows no colours or NO_COLOR asks for none.
void set_vid_seg() { vid_seg = display_is_monochrome() ? 0xB000 : 0xB800; }

int zelk_main(int argc, char** argv) {
  set_vid_seg();
  in_ui = 0;
  network.input = 1;
  network.output = 1;
  network.in_mid_layer = 1;
  out_format = out_round;

  if (graphics::register_driver() < 0) {
    // Shown on the normal screen, after the terminal is given back.
    active_presenter().finish();
    std::fputs("\nCritical Error: CGA_driver not registered\n", stdout);
    std::fflush(stdout);
    return 1;
  }

  if (argc == 2) {
    cputs("\r\n");
    cputs("ZELK Neural Network System (Version " ZELK_VERSION ")\r\n");
    cputs("Starting system in command language mode.\r\n\r\n");
    return execute_cmd_file(argv[1]);
  }
  do_it();
  return 0;
}

}  // namespace zelk
