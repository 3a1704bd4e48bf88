// One script line becomes an action: the keyword is looked up by prefix, the
// parenthesised parameters are split into the parameter table, and the command
// is carried out here or by the function of its command group.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diagram/show.h"
#include "platform/command.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "script/number_params.h"
#include "script/pair_file.h"
#include "script/test_file.h"
#include "ui/netfile.h"
#include "ui/nnmaind_state.h"

namespace zelk {
namespace {

char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

long number_param(int i) { return clamped_number(params[i], LONG_MIN, LONG_MAX); }

// Colours are bit fields of an int: any value passed on must be one.
int int_param(int i) { return static_cast<int>(clamped_number(params[i], INT_MIN, INT_MAX)); }

// A real parameter: see decimal_number.
double decimal_param(int i) { return decimal_number(params[i]); }

// Layer sizes and the pair count: the model never holds a count outside its
// limits, so a bad one is refused and the old value stays.
void set_count(int cmd_no, int limit, int& highest_index) {
  long n = number_param(0);
  if (n < 1 || n > limit) {
    cprintf("\r\n %s(%ld): the count must be 1..%d.", commands[cmd_no], n, limit);
    hit_esc();
    return;
  }
  highest_index = static_cast<int>(n - 1);
}

// Grid sizes are 16-bit numbers in the network file; larger values are held at
// the nearest one that fits, so products of two sizes cannot overflow.
int grid_size(int i) { return static_cast<int>(clamped_number(params[i], SHRT_MIN, SHRT_MAX)); }

// RANDOMSEED(n) fixes the seed of every later weight reset; RANDOMSEED() and a
// bare RANDOMSEED go back to the clock.
void random_seed() {
  if (actual_params < 0 || (actual_params == 0 && params[0][0] == '\0')) {
    fixed_seed = -1;
    return;
  }
  const char* text = params[0];
  std::size_t len = std::strlen(text);
  bool digits = actual_params == 0 && len >= 1 && len <= 5;
  for (std::size_t i = 0; digits && i < len; ++i) digits = text[i] >= '0' && text[i] <= '9';
  long seed = digits ? std::strtol(text, nullptr, 10) : -1;
  if (seed < 0 || seed > 65535) {
    cputs("\r\n RANDOMSEED(");
    cputs(text);
    cputs("): the seed must be one number from 0 to 65535.");
    hit_esc();
    return;
  }
  fixed_seed = seed;
}

void wait_for_key() {
  long code = number_param(0);
  while (getch() != code) {
  }
}

}  // namespace

void copy_upper(char* dest, const char* src, int size) {
  int i = 0;
  for (; i < size - 1 && src[i]; ++i) dest[i] = to_upper(src[i]);
  dest[i] = '\0';
}

void init_lens() {
  for (int i = 0; i < command_count; ++i) cmd_len[i] = static_cast<int>(std::strlen(commands[i]));
}

int parse(const char* line) {
  char upper[line_size];
  copy_upper(upper, line, line_size);
  std::size_t len = std::strlen(upper);
  for (int i = 0; i < command_count; ++i) {
    // The line cut after the keyword's length must equal the keyword.
    std::size_t n = static_cast<std::size_t>(cmd_len[i]);
    std::size_t cut = len < n ? len : n;
    if (cut == std::strlen(commands[i]) && std::strncmp(upper, commands[i], cut) == 0) return i;
  }
  return -1;
}

void do_params(const char* string) {
  std::memset(params, 0, sizeof params);
  params_fault = param_fault::none;
  const char* open = std::strchr(string, '(');
  if (!open) return;

  const char* text = open + 1;  // the line end stays part of the text
  std::size_t len = std::strlen(text);
  std::size_t pos = 0;
  int level = 1, count = 0;
  while (pos < len) {
    char token[param_size];
    std::size_t token_len = 0;  // all characters collected; only 99 are kept
    bool in_group = false, real_token = false;
    while (!real_token && pos < len) {
      char there = text[pos];
      if (there == '"' && level == 1) {
        // The quote is dropped; the character after it is taken as it is.
        in_group = !in_group;
        if (++pos >= len) break;
        there = text[pos];
      }
      if (there == '(') ++level;
      if (there == ')') --level;
      if (!in_group && ((there == ',' && level == 1) || (there == ')' && level == 0))) {
        real_token = true;
        if (count == param_count || token_len > param_size - 1) {
          params_fault = count == param_count ? param_fault::too_many : param_fault::too_long;
          actual_params = count - 1;
          return;
        }
        token[token_len] = '\0';
        std::memcpy(params[count++], token, token_len + 1);
      } else {
        if (token_len < param_size - 1) token[token_len] = there;
        ++token_len;
        ++pos;
      }
    }
    ++pos;  // past the delimiter
  }
  actual_params = count - 1;
}

namespace {

// When the last parse failed: writes why, naming the limit and the line, makes
// the error pause and returns true.
bool refuse_params(const char* line) {
  switch (params_fault) {
    case param_fault::none:
      return false;
    case param_fault::too_many:
      cprintf("\r\n More than %d parameters in line:\r\n", param_count);
      break;
    case param_fault::too_long:
      cprintf("\r\n A parameter is longer than %d characters in line:\r\n", param_size - 1);
      break;
  }
  cputs(line);
  hit_esc();
  return true;
}

}  // namespace

int parse_line(const char* line, const char* unrecognized) {
  const int cmd = parse(line);
  if (cmd < 0) {
    cputs(unrecognized);
    cputs(line);
    hit_esc();
    return -1;
  }
  actual_params = -1;
  do_params(line);
  return refuse_params(line) ? -1 : cmd;
}

void action(const char* line) {
  const int cmd = parse_line(line, "\n\r Unrecognized command:\r\n");
  if (cmd < 0) return;
  char exec_if[param_size] = "";
  if (process(cmd, exec_if) == 1) exec_if_cond(exec_if);
}

int process(int cmd_no, char* exec_if) {
  switch (cmd_no) {
    case cmd_ifoutput:
      do_ifoutput(exec_if);
      return 1;
    case cmd_ifinput:
      do_ifinput(exec_if);
      return 1;

    case cmd_inputneuron:
      set_count(cmd_no, max_inputs, network.input);
      break;
    case cmd_outputneuron:
      set_count(cmd_no, max_outputs, network.output);
      break;
    case cmd_inmidlayer:
      set_count(cmd_no, max_hidden, network.in_mid_layer);
      break;
    case cmd_numberofpairs:
      set_count(cmd_no, max_pairs, target_num);
      break;
    case cmd_writeln:
      if (actual_params != -1) crt_out(params[0]);
      cputs("\r\n");
      break;
    case cmd_write:
      crt_out(params[0]);
      break;
    case cmd_outmatrixsize:
      out_hsize = grid_size(0);
      out_vsize = grid_size(1);
      break;
    case cmd_inmatrixsize:
      in_hsize = grid_size(0);
      in_vsize = grid_size(1);
      break;
    case cmd_learnrate:
      train_rate = decimal_param(0);
      break;
    case cmd_momentum:
      momentum = decimal_param(0);
      break;
    case cmd_allowerror:
      margin = decimal_param(0);
      break;
    case cmd_textcolor:
      textcolor(int_param(0));
      break;
    case cmd_textbackground:
      textbackground(int_param(0));
      break;
    case cmd_clearscreen:
      clrscr();
      break;

    case cmd_iopair:
      process_iopair();
      break;
    case cmd_trainme: {
      long epochs = number_param(0);
      epoch_limit = epochs > 0 ? epochs : 0;
      train_me();
      write_training_outcome();
      break;
    }
    case cmd_recognize:
      do_recognize();
      break;
    case cmd_question:
      do_question();
      break;

    case cmd_system:
      run_system_command(params[0]);
      break;
    case cmd_waitforkey:
      wait_for_key();
      break;
    case cmd_goto:
      goto_label(params[0]);
      break;

    case cmd_netfacts:
      net_facts_window();
      break;
    case cmd_addmessage:
      add_message();
      break;
    case cmd_showmessage:
      show_message();
      break;
    case cmd_output:
      do_output_format();
      break;

    case cmd_save:
      save_network(params[0]);
      break;
    case cmd_load:
      load_network(params[0]);
      break;
    case cmd_drawnetwork:
      show_network(params[0][0] ? params[0] : nullptr);
      break;

    case cmd_randomseed:
      random_seed();
      break;
    case cmd_pairfile:
      do_pairfile();
      break;
    case cmd_testfile:
      do_testfile();
      break;
    default:
      break;
  }
  if (in_ui == 1) save_message();
  exec_if[0] = '\0';
  return 0;
}

void crt_out(const char* string) {
  for (const char* p = string; *p; ++p) {
    if (*p != '\\') {
      putch(static_cast<unsigned char>(*p));
      continue;
    }
    if (p[1] == '\0') break;  // a backslash at the very end writes nothing
    switch (*++p) {
      case '"':
        putch('"');
        break;
      case '\\':
        putch('\\');
        break;
      case 'a':
        putch(7);
        break;
      case 'b':
        putch(8);
        break;
      case 'n':
        cputs("\r\n");
        break;
      case 'r':
        putch('\r');
        break;
      case 't':
        putch('\t');
        break;
      default:
        break;
    }
  }
}

}  // namespace zelk
