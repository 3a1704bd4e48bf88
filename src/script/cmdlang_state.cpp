// The command language's process-wide state.
#include "script/cmdlang_state.h"

#include <cstring>

#include "script/training_log.h"

namespace zelk {

char hold_pattern[max_outputs + 1];

char commands[command_count][30] = {
    "INPUTNEURON",  "OUTPUTNEURON",   "WRITELN",     "INMIDLAYER", "NUMBEROFPAIRS",
    "IOPAIR",       "TRAINME",        "RECOGNIZE",   "SYSTEM",     "OUTMATRIXSIZE",
    "INMATRIXSIZE", "LEARNRATE",      "MOMENTUM",    "QUESTION",   "NETFACTS",
    "DRAWNETWORK",  "ADDMESSAGE",     "SHOWMESSAGE", "ALLOWERROR", "TEXTCOLOR",
    "CLEARSCREEN",  "SAVE",           "LOAD",        "OUTPUT",     "WRITE",
    "IFOUTPUT",     "TEXTBACKGROUND", "WAITFORKEY",  "GOTO",       "IFINPUT",
    "RANDOMSEED",   "PAIRFILE",       "TESTFILE",    "EXPORTC"};
int cmd_len[command_count];
char params[param_count][param_size];
text_bytes param_origin[param_count];
text_bytes branch_origin;
// Index of the last parameter, not a count: "(a,b)" gives 1, and -1 means none were given.
int actual_params = -1;
param_fault params_fault;

script_file cl_handle;
char line[line_size];

char message[15][80];
int msg_index;
window_save sc_buff, sc_buff1;

int out_format;
long epoch_limit;
long fixed_seed = -1;
bool require_learned = false;
std::string blank_pairs_warned;
test_outcome last_test;

void reset_cmdlang_state() {
  std::memset(hold_pattern, 0, sizeof hold_pattern);
  std::memset(cmd_len, 0, sizeof cmd_len);
  std::memset(params, 0, sizeof params);
  for (text_bytes& origin : param_origin) origin.clear();
  branch_origin.clear();
  actual_params = -1;
  params_fault = param_fault::none;
  cl_handle.close();
  std::memset(line, 0, sizeof line);
  std::memset(message, 0, sizeof message);
  msg_index = 0;
  std::memset(sc_buff, 0, sizeof sc_buff);
  std::memset(sc_buff1, 0, sizeof sc_buff1);
  out_format = out_round;
  epoch_limit = 0;
  fixed_seed = -1;
  require_learned = false;
  blank_pairs_warned.clear();
  reset_training_record();
  last_test = {};
  reset_train_log_state();
}

}  // namespace zelk
