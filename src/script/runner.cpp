// The script runner: opens a command file and carries out its lines one by one,
// skipping blank, comment and label lines and refusing unbalanced ones.
#include <cstring>

#include "platform/console.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "ui/nnmaind_state.h"

namespace zelk {

int execute_cmd_file(const char* fname) {
  if (!cl_handle.load(fname)) {
    cprintf("\r\n Error opening file: %s", fname);
    hit_esc();
    return 1;
  }
  msg_index = 0;
  cur_pair_num = 0;
  out_vsize = out_hsize = in_vsize = in_hsize = 0;
  init_lens();
  do_execute();
  cl_handle.close();
  return 0;
}

void do_execute() {
  while (!cl_handle.eof()) {
    cl_handle.gets(line, line_size);
    while (std::strcmp(line, "\n") == 0 && !cl_handle.eof()) cl_handle.gets(line, line_size);
    // A last line without a line end is never carried out.
    if (cl_handle.eof()) break;
    run_script_line(line);
  }
}

void run_script_line(char* line) {
  if (balance_check(line)) {
    cputs("\n\r Parenthesis or double quotes unbalanced in line:");
    cprintf("\n\r%s", line);
    hit_esc();
    return;
  }
  remove_spaces(line);
  if (line[0] == ';') return;  // a comment
  const std::size_t len = std::strlen(line);
  if (len >= 2 && line[len - 2] == ':') return;  // a label
  action(line);
}

int balance_check(const char* line) {
  int par = 0, quote = 0;
  for (const char* p = line; *p; ++p) {
    if (*p == '"') quote ^= 1;
    if (*p == '(' || *p == ')') par ^= 1;
  }
  return (par || quote) ? 1 : 0;
}

void remove_spaces(char* string) {
  int quote = 0;
  int i = 0;
  while (string[i]) {
    if (string[i] == '"') quote ^= 1;
    if (string[i] == ' ' && !quote) {
      delete_char(string, i);
      continue;
    }
    ++i;
  }
}

void delete_char(char* string, int pos) {
  std::memmove(string + pos, string + pos + 1, std::strlen(string + pos));
}

}  // namespace zelk
