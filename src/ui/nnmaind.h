// The interactive interface: program entry, main screen, menu bar, message
// area, and every menu. Its state is declared in nnmaind_state.h.
#pragma once

#include <string>

#include "screen/screen.h"
#include "ui/nnmaind_state.h"

namespace zelk {

// Program entry: chooses the mode from the argument count.
int zelk_main(int argc, char** argv);
void set_vid_seg();

// Main screen and key loop.
void do_it();
void draw_screen();
void main_key_loop();
int sure_exit();
// A yes/no question, yellow on black, until Y, N or ESC; true for Y. When the
// network has changed since it was last saved, a line above it says so.
bool yes_to(const char* question, unsigned char* save);
// The error pause in a notice window: "Hit [ESC]." until Esc, the failure
// noted first in these words.
void tap_esc(const std::string& failure);

// Menus.
void do_file();
void network_info();
// The three learning parameters on rows 4..6 from column x, each filling
// the settings_width() columns of the windows that show them: at least
// settings_min_width, more when a value needs them (at most 39).
constexpr int settings_min_width = 30;
int settings_width();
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
// The same, drawing only the top-left shown_columns x shown_rows of the block.
void show_pattern_part(int x, int y, int hsize, int vsize, const char* string, int count,
                       int shown_columns, int shown_rows);
// Cells of an hsize x vsize grid that stand for one of the layer's neurons.
int layer_cells(int hsize, int vsize, int neurons);

// Every module's process start values, the console and the page included.
void reset_process_state();

}  // namespace zelk
