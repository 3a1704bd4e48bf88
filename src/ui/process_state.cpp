/*
 * Returns the process to its start state by calling the modules' own resets one after another;
 * module state that no call here reaches keeps its old value after a reset.
 */
#include "diagram/show_state.h"
#include "platform/command.h"
#include "platform/console.h"
#include "platform/failures.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "script/cmdlang_state.h"
#include "ui/nnmaind.h"

namespace zelk {

void reset_process_state() {
  clear_page();
  reset_console();
  reset_keys();
  set_batch_mode(false);
  set_commands_refused(false);
  reset_failures();
  graphics::screen.clear();
  reset_backprop_state();
  reset_cmdlang_state();
  reset_screen_state();
  reset_nnmaind_state();
  reset_show_state();
}

}  // namespace zelk
