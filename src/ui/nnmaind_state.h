// The interface's process-wide state: the output format and the window save
// areas. The mode flag and the message area are the screen's
// (screen/screen_state.h), the entered-pair count the model's.
#pragma once

#include "platform/page.h"
#include "screen/screen_state.h"

namespace zelk {

extern int out_format;  // one of the out_format_value constants

// How the outputs are given: rounded to 0 or 1, left as they are, or as
// blocks and dots (the script's ROUND, LEAVE and BLOCKDOT).
enum out_format_value : int { out_round = 0, out_leave = 1, out_block_dot = 2 };

extern window_save buffera, bufferb, bufferx, buffery, bufferz;

void reset_nnmaind_state();

}  // namespace zelk
