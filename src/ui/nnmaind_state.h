// The interface's process-wide state: the mode flag, the count of entered
// pairs, the output format, the video segment, the window save areas and the
// message-area snapshot. Lower layers read it here, never through nnmaind.h.
#pragma once

#include "platform/page.h"

namespace zelk {

extern int in_ui;         // 1 while the menu interface runs
extern int cur_pair_num;  // pairs entered so far: where the next one goes
extern int out_format;    // one of the out_format_value constants
extern unsigned vid_seg;  // 0xB800 colour, 0xB000 monochrome

// How the outputs are given: rounded to 0 or 1, left as they are, or as
// blocks and dots (the script's ROUND, LEAVE and BLOCKDOT).
enum out_format_value : int { out_round = 0, out_leave = 1, out_block_dot = 2 };

extern window_save buffera, bufferb, bufferx, buffery, bufferz;
extern unsigned char message_buffer[4000];
extern int mess_oldx, mess_oldy;

// The message-area snapshot (message_buffer and its cursor): taken after the
// error pause and every script command, put back by the main key loop. Both
// do nothing unless in_ui is 1.
void save_message();
void load_message();
// A line of the program's own (the training outcome) in the Session window's
// console, kept in the message area's snapshot; shown at once where no window
// covers it.
void session_line(const char* text);

void reset_nnmaind_state();

}  // namespace zelk
