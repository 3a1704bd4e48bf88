// The script runner: opens a command file and carries out its lines one by one,
// skipping blank, comment and label lines and refusing unbalanced ones.
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/failures.h"
#include "screen/input.h"
#include "script/cmdlang.h"

namespace zelk {

namespace {

// None of a line that does not fit runs: its pieces would run as lines of
// their own, and a comment line could then end in a command no editor shows.
void refuse_long_line(int number) {
  cprintf("\r\n Line %d is longer than %d characters; none of it was run.", number, line_size - 1);
  note_failure("the line is longer than " + std::to_string(line_size - 1) + " characters");
  pause_for_esc();
}

// Nor does a line that a character would turn into more than one: "◙" is a
// line end in code page 437, so a comment could end in a hidden command.
void refuse_control_glyph(int number, const std::string& reason) {
  cprintf("\r\n Line %d: %s; none of it was run.", number, reason.c_str());
  note_failure(reason);
  pause_for_esc();
}

}  // namespace

int execute_cmd_file(const char* fname) {
  set_failure_file(fname);
  if (const status loaded = cl_handle.load(fname); !loaded.ok()) {
    cprintf("\r\n Error opening file: %s", fname);
    cprintf("\r\n %s", loaded.reason().c_str());
    note_failure(std::string("Error opening file: ") + fname + " (" + loaded.reason() + ")");
    pause_for_esc();
    set_failure_file(nullptr);
    return 1;
  }
  msg_index = 0;
  cur_pair_num = 0;
  out_vsize = out_hsize = in_vsize = in_hsize = 0;
  init_lens();
  const int failures_before = failure_count();
  do_execute();
  cl_handle.close();
  set_failure_file(nullptr);
  return failure_count() > failures_before ? status_commands_failed : 0;
}

void do_execute() {
  // A last line without a line end is carried out like any other.
  while (!cl_handle.eof() && cl_handle.gets(line, line_size)) {
    // Failures are reported with this line's number.
    set_failure_line(cl_handle.line_number());
    if (cl_handle.last_line_too_long()) {
      refuse_long_line(cl_handle.line_number());
      continue;
    }
    if (!cl_handle.last_line_refusal().empty()) {
      refuse_control_glyph(cl_handle.line_number(), cl_handle.last_line_refusal());
      continue;
    }
    if (std::strcmp(line, "\n") == 0) continue;  // a blank line
    text_bytes bytes = cl_handle.last_line_bytes();
    run_script_line(line, &bytes);
  }
}

void run_script_line(char* text, text_bytes* bytes) {
  // Bytes that do not fit the line are not its bytes: the line stands for itself.
  if (bytes && bytes->size() != std::strlen(text)) bytes = nullptr;
  if (balance_check(text)) {
    refuse_with_pause(std::string("\n\r Parenthesis or double quotes unbalanced in line:\n\r") +
                      text);
    return;
  }
  remove_spaces(text, bytes);
  if (text[0] == ';') return;  // a comment
  // A label: ':' just before the text end. The last text of a file, and a
  // text of the longest length, have none; there ':' is the last character.
  const std::size_t len = std::strlen(text);
  const bool no_line_end = len > 0 && text[len - 1] != '\n';
  if (no_line_end ? text[len - 1] == ':' : len >= 2 && text[len - 2] == ':') return;
  action(text, bytes);
}

int balance_check(const char* text) {
  int par = 0, quote = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '"') quote ^= 1;
    if (*p == '(' || *p == ')') par ^= 1;
  }
  return (par || quote) ? 1 : 0;
}

void remove_spaces(char* string) { remove_spaces(string, nullptr); }

void remove_spaces(char* string, text_bytes* bytes) {
  int quote = 0;
  int i = 0;
  while (string[i]) {
    if (string[i] == '"') quote ^= 1;
    if (string[i] == ' ' && !quote) {
      delete_char(string, i);
      if (bytes && static_cast<std::size_t>(i) < bytes->size())
        bytes->erase(static_cast<std::size_t>(i));
      continue;
    }
    ++i;
  }
}

void delete_char(char* string, int pos) {
  std::memmove(string + pos, string + pos + 1, std::strlen(string + pos));
}

}  // namespace zelk
