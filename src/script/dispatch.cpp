// One script line becomes an action: the keyword is looked up by prefix, the
// parenthesised parameters are split into the parameter table, and the command
// is carried out here or by the function of its command group.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diagram/show.h"
#include "platform/command.h"
#include "platform/console.h"
#include "platform/failures.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen_state.h"
#include "script/cmdlang.h"
#include "script/number_params.h"
#include "script/pair_file.h"
#include "script/sweep_result.h"
#include "script/test_file.h"
#include "ui/netfile.h"

namespace zelk {
namespace {

char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Colours are bit fields of an int: any value passed on must be one.
void set_colour(int cmd_no, void (*set)(int)) {
  long n;
  if (whole_param(cmd_no, 0, n)) set(static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX)));
}

// LEARNRATE, MOMENTUM and ALLOWERROR: a decimal number in full within the
// setting's range, or the old value stays.
void set_learning(int cmd_no, learning_setting setting) {
  double n;
  if (!decimal_param(cmd_no, 0, n)) return;
  if (!set_learning_setting(setting, n)) {
    refuse_with_pause(std::string("\r\n ") + commands[cmd_no] + "(" + params[0] + "): the " +
                      learning_setting_name(setting) + " must be " +
                      learning_setting_range(setting) + ".");
    return;
  }
}

// Layer sizes and the pair count: the model never holds a count outside its
// limits, so a bad one is refused and the old value stays.
void set_count(int cmd_no, int limit, bool (*set)(long count)) {
  long n;
  if (!whole_param(cmd_no, 0, n)) return;
  if (!set(n))
    refuse_with_pause(std::string("\r\n ") + commands[cmd_no] + "(" + std::to_string(n) +
                      "): the count must be 1.." + std::to_string(limit) + ".");
}

// Grid sizes are held at the nearest 16-bit number, so products of two sizes
// cannot overflow. Both must be numbers, or neither changes.
void set_grid(int cmd_no, grid which) {
  long h, v;
  if (!whole_param(cmd_no, 0, h) || !whole_param(cmd_no, 1, v)) return;
  set_grid_size(which, h, v);
}

// TRAINME, TRAINME() and TRAINME(n): no limit, or n epochs (0 or less: none).
// Text that is no number refuses the command: nothing trains.
bool read_epoch_limit(int cmd_no) {
  long epochs = 0;
  const bool none = actual_params < 0 || (actual_params == 0 && params[0][0] == '\0');
  if (!none && !whole_param(cmd_no, 0, epochs)) return false;
  epoch_limit = epochs > 0 ? epochs : 0;
  return true;
}

// RANDOMSEED(n) fixes the seed of every later weight reset; RANDOMSEED() and a
// bare RANDOMSEED go back to the clock.
void random_seed() {
  // In a seed sweep every RANDOMSEED gives the run's seed, whatever it says.
  if (sweep_seed() >= 0) {
    fixed_seed = sweep_seed();
    return;
  }
  if (actual_params < 0 || (actual_params == 0 && params[0][0] == '\0')) {
    fixed_seed = -1;
    return;
  }
  const char* text = params[0];
  std::size_t len = std::strlen(text);
  bool digits = actual_params == 0 && len >= 1 && len <= 5;
  // The message quotes every parameter given, as they were separated.
  std::string given = params[0];
  for (int i = 1; i <= actual_params; ++i) given += std::string(",") + params[i];
  for (std::size_t i = 0; digits && i < len; ++i) digits = text[i] >= '0' && text[i] <= '9';
  long seed = digits ? std::strtol(text, nullptr, 10) : -1;
  if (seed < 0 || seed > 65535) {
    refuse_with_pause("\r\n RANDOMSEED(" + given +
                      "): the seed must be one number from 0 to 65535.");
    return;
  }
  fixed_seed = seed;
}

void wait_for_key(int cmd_no) {
  long code;
  if (!whole_param(cmd_no, 0, code)) return;
  for (;;) {
    const int key = getch();
    if (key == code) {
      end_answer_line(key);
      break;
    }
    if (batch_mode()) {
      note_failure("WAITFORKEY(" + std::string(params[0]) + "): the line's first key is " +
                   std::to_string(key) + ", not the key it waits for.");
      end_answer_line(key);
    }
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

int parse(const char* text) {
  char upper[line_size];
  copy_upper(upper, text, line_size);
  std::size_t len = std::strlen(upper);
  for (int i = 0; i < command_count; ++i) {
    // The line cut after the keyword's length must equal the keyword.
    std::size_t n = static_cast<std::size_t>(cmd_len[i]);
    std::size_t cut = len < n ? len : n;
    if (cut == std::strlen(commands[i]) && std::strncmp(upper, commands[i], cut) == 0) return i;
  }
  return -1;
}

void do_params(const char* string, const text_bytes* bytes) {
  std::memset(params, 0, sizeof params);
  for (text_bytes& origin : param_origin) origin.clear();
  params_fault = param_fault::none;
  if (bytes && bytes->size() != std::strlen(string)) bytes = nullptr;
  const char* open = std::strchr(string, '(');
  if (!open) return;

  const char* text = open + 1;  // the line end stays part of the text
  std::size_t len = std::strlen(text);
  std::size_t pos = 0;
  int level = 1, count = 0;
  while (pos < len) {
    char token[param_size];
    text_bytes token_bytes;     // the script's bytes of the characters kept
    std::size_t token_len = 0;  // all characters collected; only 99 are kept
    bool in_group = false, real_token = false;
    while (!real_token && pos < len) {
      char there = text[pos];
      if (there == '"' && level == 1) {
        // "" as the whole parameter is an empty text; elsewhere it stands
        // for a quote, as below.
        const char after = pos + 2 < len ? text[pos + 2] : '\0';
        if (!in_group && token_len == 0 && pos + 1 < len && text[pos + 1] == '"' &&
            (after == ',' || after == ')')) {
          pos += 2;
          continue;
        }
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
        param_origin[count] = std::move(token_bytes);
        std::memcpy(params[count++], token, token_len + 1);
      } else {
        if (token_len < param_size - 1) {
          token[token_len] = there;
          const std::size_t at = static_cast<std::size_t>(text - string) + pos;
          token_bytes.add(bytes ? bytes->bytes_of(at) : std::string_view(&text[pos], 1));
        }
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
  std::string refusal;
  switch (params_fault) {
    case param_fault::none:
      return false;
    case param_fault::too_many:
      refusal = "\r\n More than " + std::to_string(param_count) + " parameters in line:\r\n";
      break;
    case param_fault::too_long:
      refusal = "\r\n A parameter is longer than " + std::to_string(param_size - 1) +
                " characters in line:\r\n";
      break;
  }
  refuse_with_pause(refusal + line);
  return true;
}

}  // namespace

namespace {

// What a line starts with that looks like nothing on the screen but stops
// its keyword from being found (spaces are removed; these are not): "" for
// a line that starts with a visible character.
std::string invisible_start(const char* text) {
  const auto c = static_cast<unsigned char>(text[0]);
  if (c == '\t') return "a tab";
  if (c == 0xFF) return "a no-break space";
  if (c != '\n' && c != '\r' && (c < 0x20 || c == 0x7F)) {
    char code[40];
    std::snprintf(code, sizeof code, "the control character 0x%02X", c);
    return code;
  }
  return "";
}

// The letters the text starts with: the keyword as typed.
std::string typed_keyword(const char* text) {
  std::string word;
  for (const char* p = text; std::isalpha(static_cast<unsigned char>(*p)); ++p)
    word += to_upper(*p);
  return word;
}

// When the prefix rule took the typed word for a shorter keyword (OUTPUTNEURO
// runs OUTPUT), the keyword the word has more of its letters in common with.
std::string meant_keyword(const char* text, int cmd) {
  const std::string word = typed_keyword(text);
  const std::size_t found = std::strlen(commands[cmd]);
  if (word.size() <= found) return "";
  std::string best;
  std::size_t best_common = found;
  for (int i = 0; i < command_count; ++i) {
    std::size_t common = 0;
    while (common < word.size() && commands[i][common] == word[common]) ++common;
    if (common > best_common) {
      best_common = common;
      best = commands[i];
    }
  }
  return best;
}

}  // namespace

std::string param_bytes(int i) { return param_origin[i].bytes(); }

int parse_line(const char* text, const char* unrecognized, const text_bytes* bytes) {
  const int cmd = parse(text);
  if (cmd < 0) {
    cputs(unrecognized);
    cputs(text);
    const std::string invisible = invisible_start(text);
    if (invisible.empty()) {
      hit_esc(std::string(unrecognized) + text);
      return -1;
    }
    // The report names what cannot be seen: the text itself looks right.
    const std::string why = "starts with " + invisible +
                            ", which is not removed as spaces are: the keyword must come first";
    const std::size_t length = std::strlen(text);
    cputs(length > 0 && text[length - 1] == '\n' ? "\r" : "\r\n");
    cputs((" The line " + why + ".").c_str());
    std::string shown = text;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    note_failure(std::string(unrecognized) + shown + " (the line " + why + ")");
    pause_for_esc();
    return -1;
  }
  // Said only if the command then fails, which it does for most such lines.
  const std::string meant = meant_keyword(text, cmd);
  set_failure_hint(meant.empty() ? "" : "did you mean " + meant + "?");
  actual_params = -1;
  do_params(text, bytes);
  return refuse_params(text) ? -1 : cmd;
}

void action(const char* text, const text_bytes* bytes) {
  const int cmd = parse_line(text, "\n\r Unrecognized command:\r\n", bytes);
  if (cmd < 0) return;
  char exec_if[param_size] = "";
  const int branches = process(cmd, exec_if);
  set_failure_hint("");
  if (branches == 1) {
    const text_bytes branch = branch_origin;  // the branch's own parse replaces it
    exec_if_cond(exec_if, &branch);
  }
}

namespace {}  // namespace

int process(int cmd_no, char* exec_if) {
  switch (cmd_no) {
    case cmd_ifoutput:
      do_ifoutput(exec_if);
      return 1;
    case cmd_ifinput:
      do_ifinput(exec_if);
      return 1;

    case cmd_inputneuron:
      set_count(cmd_no, max_inputs, [](long n) { return set_layer_size(layer::input, n); });
      break;
    case cmd_outputneuron:
      set_count(cmd_no, max_outputs, [](long n) { return set_layer_size(layer::output, n); });
      break;
    case cmd_inmidlayer:
      set_count(cmd_no, max_hidden, [](long n) { return set_layer_size(layer::hidden, n); });
      break;
    case cmd_numberofpairs:
      set_count(cmd_no, max_pairs, set_pair_count);
      break;
    case cmd_writeln:
      if (actual_params != -1) crt_out(params[0]);
      cputs("\r\n");
      break;
    case cmd_write:
      crt_out(params[0]);
      break;
    case cmd_outmatrixsize:
      set_grid(cmd_no, grid::output);
      break;
    case cmd_inmatrixsize:
      set_grid(cmd_no, grid::input);
      break;
    case cmd_learnrate:
      set_learning(cmd_no, learning_setting::learning_rate);
      break;
    case cmd_momentum:
      set_learning(cmd_no, learning_setting::change_momentum);
      break;
    case cmd_allowerror:
      set_learning(cmd_no, learning_setting::allowable_error);
      break;
    case cmd_textcolor:
      set_colour(cmd_no, textcolor);
      break;
    case cmd_textbackground:
      set_colour(cmd_no, textbackground);
      break;
    case cmd_clearscreen:
      clrscr();
      break;

    case cmd_iopair:
      process_iopair();
      break;
    case cmd_trainme:
      if (!read_epoch_limit(cmd_no)) break;
      train_me();
      write_training_outcome();
      note_training_diverged();
      if (require_learned) note_training_not_learned();
      note_training_for_sweep(last_training);
      break;
    case cmd_recognize:
      do_recognize();
      break;
    case cmd_question:
      do_question();
      break;

    case cmd_system:
      if (commands_refused()) {
        refuse_with_pause(
            sweep_seed() >= 0
                ? "\r\n SYSTEM refused: the runs of a seed sweep do not run programs."
                : "\r\n SYSTEM refused: this run does not run programs (--no-system).");
        break;
      }
      run_system_command(param_bytes(0));
      break;
    case cmd_waitforkey:
      wait_for_key(cmd_no);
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

    case cmd_save: {
      const std::string name = param_bytes(0);
      save_network(params[0], &name);
      break;
    }
    case cmd_exportc: {
      const std::string name = param_bytes(0);
      export_c_network(params[0], &name);
      break;
    }
    case cmd_load: {
      const std::string name = param_bytes(0);
      load_network(params[0], &name);
      break;
    }
    case cmd_drawnetwork: {
      const std::string name = param_bytes(0);
      show_network(params[0][0] ? params[0] : nullptr, name.c_str());
      break;
    }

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
