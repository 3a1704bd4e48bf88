// The interactive interface: program entry, main screen, menu bar, message
// area, and every menu. Owns the mode flag, the count of entered pairs, the
// output format, the video segment and the window save areas.
#pragma once

#include "screen/screen.h"

namespace zelk {

extern int in_ui;         // 1 while the menu interface runs
extern int cur_pair_num;  // pairs entered so far: where the next one goes
extern int out_format;    // 0 round, 1 leave, 2 block and dot
extern unsigned vid_seg;  // 0xB800 colour, 0xB000 monochrome

extern window_save buffera, bufferb, bufferx, buffery, bufferz;
extern unsigned char message_buffer[4000];
extern int mess_oldx, mess_oldy;

// Program entry: chooses the mode from the argument count.
int zelk_main(int argc, char** argv);
void set_vid_seg();

// Main screen and key loop.
void do_it();
void draw_screen();
void main_key_loop();
int sure_exit();
void save_message();
void load_message();
// A line of the program's own (the training outcome) in the Session window's
// console, kept in the message area's snapshot; shown at once where no window
// covers it.
void session_line(const char* text);
void tap_esc();
// One key for a menu or a question: its character code, upper-cased, or 0 for
// a key without one, whose scan code is read with it. So a cursor or function
// key never passes for the letter that shares its code (Up is 72, 'H').
int read_menu_key();
// Reads keys until Enter.
void wait_for_enter();

// Menus.
void do_file();
void network_info();
// The three learning parameters on rows 4..6 from column x, each cut to the
// 30 columns of the windows that show them.
void settings_lines(int x);
void do_create();
void net_facts();
void do_train();
void do_train_go();
// The notice that every pair has been entered; waits for Enter.
void maximum_pairs_message(unsigned char* save);
void train_view();
void do_recog();
void output_format();

// Recognition view.
void show_data(int x, int y, int hsize, int vsize, const char* string);
void prep_for_output();
void rec_pattern();
// show_data limited to the first count cells of the block: views whose grid
// holds more cells than its layer has neurons draw only the cells that exist.
void show_pattern_cells(int x, int y, int hsize, int vsize, const char* string, int count);
// Cells of an hsize x vsize grid that stand for one of the layer's neurons.
int layer_cells(int hsize, int vsize, int neurons);

void reset_nnmaind_state();
// Every module's process start values, the console and the page included.
void reset_process_state();

}  // namespace zelk
