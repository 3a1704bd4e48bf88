// The command language: the script runner, the keyword table, the parameter
// parser and dispatch, and the script commands (pairs, training, recognition,
// questions, conditionals and jumps, messages). Its state is declared in
// cmdlang_state.h.
#pragma once

#include <string>

#include "engine/backprop.h"
#include "screen/screen.h"
#include "script/cmdlang_state.h"

namespace zelk {

// Script runner. execute_cmd_file returns 0 when the script ran to its end
// and every command succeeded, status_commands_failed when it ran to its end
// but commands failed (each noted, see platform/failures.h), 1 when the file
// cannot be opened.
constexpr int status_commands_failed = 4;
int execute_cmd_file(const char* fname);
void do_execute();
// One line as read (its line end included): refused when unbalanced, spaces
// outside quotes removed, comments and labels skipped, the rest carried out.
// `bytes` (when given) holds the script's own bytes of each character of the
// text and follows it through; without it the text is its own bytes.
void run_script_line(char* text, text_bytes* bytes = nullptr);
int balance_check(const char* text);
void remove_spaces(char* string);
// The same, removing the bytes of each removed space too.
void remove_spaces(char* string, text_bytes* bytes);
void delete_char(char* string, int pos);

// Command numbers: the index of each keyword in the table.
enum command_no {
  cmd_inputneuron,
  cmd_outputneuron,
  cmd_writeln,
  cmd_inmidlayer,
  cmd_numberofpairs,
  cmd_iopair,
  cmd_trainme,
  cmd_recognize,
  cmd_system,
  cmd_outmatrixsize,
  cmd_inmatrixsize,
  cmd_learnrate,
  cmd_momentum,
  cmd_question,
  cmd_netfacts,
  cmd_drawnetwork,
  cmd_addmessage,
  cmd_showmessage,
  cmd_allowerror,
  cmd_textcolor,
  cmd_clearscreen,
  cmd_save,
  cmd_load,
  cmd_output,
  cmd_write,
  cmd_ifoutput,
  cmd_textbackground,
  cmd_waitforkey,
  cmd_goto,
  cmd_ifinput,
  cmd_randomseed,
  cmd_pairfile,
  cmd_testfile,
  cmd_exportc
};

// Looks up the keyword and splits the parameters of a line. The command
// number, or -1 when the line was refused: no keyword (unrecognized is written
// before the line) or a parameter table fault; either way after the error pause.
int parse_line(const char* text, const char* unrecognized, const text_bytes* bytes = nullptr);

// Copies at most size - 1 characters of src, in upper case (ASCII letters only),
// and terminates the copy.
void copy_upper(char* dest, const char* src, int size);

// Lookup, parameters, dispatch.
void init_lens();
int parse(const char* text);
// bytes: as for run_script_line; param_origin gets each parameter's.
void do_params(const char* string, const text_bytes* bytes = nullptr);
void action(const char* text, const text_bytes* bytes = nullptr);
// The bytes a parameter names a file or a command in: the script's own.
std::string param_bytes(int i);
int process(int cmd_no, char* exec_if);
void crt_out(const char* string);

// Conditionals, jumps and waits.
void exec_if_cond(const char* text, const text_bytes* bytes = nullptr);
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
// The Train menu asks about pairs never entered before it trains; TRAINME
// warns of them and trains (a script may mean them).
void train_me(bool warn_of_blank_pairs = true);
// "pairs 3-4 of 4 were never entered (blank patterns, OFF targets).", or ""
// when every pair within the count was entered.
std::string blank_pairs_warning();
// The seed of a weight reset: RANDOMSEED's, or the clock's low 16 bits.
unsigned long weight_reset_seed();
void update_progress(int times, long et);
void do_recognize();
void do_question();
// The name a result file parameter stands for (param_size characters at most).
void result_file_name(char* dest, const char* param);
// The same name in the script's own bytes (param_bytes), for opening.
std::string result_file_bytes(std::string bytes);
// Appends the result block of one recognition in the current output format:
// a line for each output neuron and an empty line after them, each line
// ending in CR LF.
void append_result_block(const double outputs[], std::string& lines);

// The two outcome lines, joined by CR LF: how the run ended, with the worst
// error of its last epoch ("Learned after 12 epochs (48 passes) with worst
// error 0.0987 in 0.30 s.", and the forms for ESC and the epoch limit), and
// the final check of the trained network ("Trained network: all 15 pairs
// within 0.1 (worst error 0.0986, pair 3)." or "Trained network: 14 of 15
// pairs within 0.1, worst error 0.107 (pair 3).").
void format_outcome(const training_outcome& outcome, char* text, int size);
// The outcome line as command output, on a line of its own at the console.
void write_training_outcome();
// A failed command when the last run did not learn (--require-learned):
// "TRAINME: not learned in 40 epochs (3 of 4 pairs within 0.1)."
void note_training_not_learned();
// A failed command when the last run diverged: "TRAINME: after epoch 2 the
// weights are not numbers (the training diverged: lower the learning rate)."
void note_training_diverged();
// The allowable error as the outcome lines write it ("0.1"), and an error
// beside it: three significant digits, or more when that would not tell the
// two apart ("NaN" for a NaN).
std::string allowed_error_text(double allowed);
std::string error_beside_allowed(double error, double allowed);

}  // namespace zelk
