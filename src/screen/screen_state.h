// The screen's process-wide state: whether the menu interface runs, the video
// segment, and the message-area snapshot. Every layer from screen/ up reads
// it here.
#pragma once

namespace zelk {

extern int in_ui;         // 1 while the menu interface runs
extern unsigned vid_seg;  // 0xB800 colour, 0xB000 monochrome

// The message area: a snapshot of the main screen's console area (columns
// 2..79, rows 3..24) and its cursor, put back each time the main key loop
// waits, so console output survives the pop-up windows.
extern unsigned char message_buffer[4000];
extern int mess_oldx, mess_oldy;

// The snapshot is taken after the error pause and every script command and
// put back by the main key loop. Both do nothing unless in_ui is 1.
void save_message();
void load_message();
// A line of the program's own (the training outcome) in the Session window's
// console, kept in the message area's snapshot; shown at once where no window
// covers it.
void session_line(const char* text);
// Writes the text at the console cursor, its lines ("\r\n" between them)
// wrapped at spaces to the console window's width, each line ended; a line
// that fills the width is not followed by an empty one. A word longer than
// the width is broken where the window ends.
void cputs_wrapped(const char* text);

void reset_screen_state();

}  // namespace zelk
