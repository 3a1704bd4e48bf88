// The command language: the script runner, the keyword table, the parameter
// parser and dispatch, and the script commands (pairs, training, recognition,
// questions, conditionals and jumps, messages).
#pragma once

#include "engine/backprop.h"
#include "screen/screen.h"
#include "script/script_file.h"

namespace zelk {

constexpr int command_count = 31;  // the 30 keywords of the language, then RANDOMSEED
constexpr int param_count = 10;
constexpr int param_size = 100;  // 99 characters and a terminator
constexpr int line_size = 200;

// Pattern geometry.
extern int in_hsize, in_vsize, out_hsize, out_vsize;
// The free pattern and the held output pattern.
extern char run_input[max_inputs + 1];
extern char hold_pattern[max_outputs + 1];

// Keyword table and parameters.
extern char commands[command_count][30];
extern int cmd_len[command_count];
extern char params[param_count][param_size];
extern int actual_params;

// The running script and its line buffer.
extern script_file cl_handle;
extern char line[line_size];

// Message queue and the command language's window save areas.
extern char message[15][80];
extern int msg_index;
extern window_save sc_buff, sc_buff1;

// Script runner.
int execute_cmd_file(const char* fname);
void do_execute();
int balance_check(const char* line);
void remove_spaces(char* string);
void delete_char(char* string, int pos);

// Lookup, parameters, dispatch.
void init_lens();
int parse(const char* line);
void do_params(const char* string);
void action(const char* line);
int process(int cmd_no, char* exec_if);
void crt_out(const char* string);

// Conditionals, jumps and waits.
void exec_if_cond(const char* line);
void do_ifinput(char* cond);
void do_ifoutput(char* cond);
void goto_label(const char* label);

// Messages, facts window, output format.
void add_message();
void show_message();
void net_facts_window();
void do_output_format();

// Pairs, training, recognition, questions.
void process_iopair();
int use_matrix(int type, char* dest);
void train_me();
void update_progress(int times, long et);
void do_recognize();
void do_question();

// TRAINME(n): training stops after n epochs (0: no limit).
extern long epoch_limit;

void reset_cmdlang_state();

}  // namespace zelk
