// Control flow of the command language: IFINPUT and IFOUTPUT choose a branch,
// exec_if_cond runs it as a line of its own, GOTO moves the script to a label.
#include <cstring>

#include "platform/console.h"
#include "platform/failures.h"
#include "screen/input.h"
#include "script/cmdlang.h"

namespace zelk {
namespace {

constexpr int typed_line_limit = 200;
constexpr int label_line_size = 250;

void copy_text(char* dest, const char* src, int size) {
  std::strncpy(dest, src, static_cast<std::size_t>(size - 1));
  dest[size - 1] = '\0';
}

// The chosen branch: params[1] on equality, else params[2], or "NULL" when the
// third parameter is empty. An empty second parameter stays empty.
void choose_branch(bool equal, char* cond) {
  const int chosen = equal ? 1 : params[2][0] != '\0' ? 2 : -1;
  copy_text(cond, chosen > 0 ? params[chosen] : "NULL", param_size);
  branch_origin = chosen > 0 ? param_origin[chosen] : text_bytes::as_is("NULL");
}

}  // namespace

void do_ifinput(char* cond) {
  char typed[typed_line_limit + 1] = "";
  input(typed, typed_line_limit);
  char upper[typed_line_limit + 1];
  copy_upper(upper, typed, sizeof upper);
  choose_branch(std::strcmp(upper, params[0]) == 0, cond);
}

void do_ifoutput(char* cond) { choose_branch(std::strcmp(hold_pattern, params[0]) == 0, cond); }

void exec_if_cond(const char* text, const text_bytes* bytes) {
  if (std::strcmp(text, "NULL") == 0) return;
  const int cmd = parse_line(text, "\n\r Unrecognized command in IF:\r\n", bytes);
  if (cmd < 0) return;
  char scratch[param_size] = "";
  const int nested = process(cmd, scratch);
  set_failure_hint("");
  if (nested == 1) {
    refuse_with_pause(std::string("\n\r If statements cannot be nested in line:\r\n") + text);
  }
}

void goto_label(const char* label) {
  char wanted[param_size];
  copy_upper(wanted, label, sizeof wanted);
  cl_handle.rewind();
  char text[label_line_size];
  bool found = false;
  // The raw lines are compared without their last two characters (on a label
  // line the ':' and the line end), whatever those are; the last line of the
  // file may have no line end, and then loses only its last character.
  while (!found && cl_handle.gets(text, label_line_size)) {
    std::size_t len = std::strlen(text);
    const bool no_line_end = len > 0 && text[len - 1] != '\n' && cl_handle.eof();
    const std::size_t cut = no_line_end ? 1 : 2;
    text[len < cut ? 0 : len - cut] = '\0';
    char upper[label_line_size];
    copy_upper(upper, text, sizeof upper);
    found = std::strcmp(upper, wanted) == 0;
    if (cl_handle.eof()) break;
  }
  if (!found) {
    // The file stays at its end, so the script ends after this line.
    const std::string refusal = std::string("\n\rLabel ") + wanted + " does not exist.";
    cputs(refusal.c_str());
    note_failure(refusal);
  }
}

}  // namespace zelk
