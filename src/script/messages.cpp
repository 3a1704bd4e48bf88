// Messages and settings shown to the user from a script: the message queue and
// its window, the facts window, and the choice of output format.
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

// Must not exceed the first dimension of message, since msg_index is checked against this before
// it is used as an index.
constexpr int max_messages = 15;
constexpr int message_width = 60;

}  // namespace

void add_message() {
  if (msg_index == max_messages) {
    refuse_with_pause("\r\n Too many messages before a ShowMessage.\r\n " +
                      std::to_string(max_messages) + " maximum.");
    return;
  }
  if (std::strlen(params[0]) > message_width) {
    refuse_with_pause("\r\n Message line is too long.\r\n 60 character maximum please.");
    return;
  }
  std::strcpy(message[msg_index], params[0]);
  ++msg_index;
}

void show_message() {
  // The box fits its lines: at most 15 lines of at most 60 characters, so it
  // always lies inside columns 9..72 and rows 4..22.
  int m = msg_index - 1;
  int longest = 0;
  for (int i = 0; i <= m; ++i) {
    int len = static_cast<int>(std::strlen(message[i]));
    if (len > longest) longest = len;
  }
  // Centres the box on column 40 with the frame and one blank column on each side of the text.
  // With a longest line of 60, left is 9 and right is 72, and the text fills columns 11 to 70.
  int left = 40 - (longest + 2) / 2;
  int right = left + longest + 3;
  // Centres the lines around row 12. With 15 messages m is 14 and y is 5, so the frame spans rows
  // 4 to 22 and the messages rows 6 to 20.
  int y = 12 - m / 2;
  make_window(left, y - 1, right, y + m + 3, notice_fore, notice_back, notice_fore, notice_back,
              sc_buff);
  write_string(left + 2, y + m + 3, "Press [ENTER] to continue.", label_fore, label_back);
  for (int i = 0; i <= m; ++i)
    write_string(left + 2, y + i + 1, message[i], notice_fore, notice_back);
  wait_for_enter();
  close_window(sc_buff);
  // Empties the queue by its index alone; the old texts stay in the array until add_message()
  // overwrites them.
  msg_index = 0;
}

namespace {

// Lines of facts in the right window from the row on, cut at its frame.
void write_fact_lines(char (*lines)[80], int count, int row) {
  for (int i = 0; i < count; ++i) {
    // Keeps 32 characters, columns 45 to 76, so the frame at column 77 survives. A shorter line
    // still ends at its own terminator.
    lines[i][32] = '\0';
    write_string(45, row + i, lines[i], notice_fore, notice_back);
  }
}

// The last training run's end and final check, below the facts.
void last_run_facts() {
  const training_outcome& run = last_training;
  if (run.final_check.pairs == 0) return;
  const char* end = run.end == training_end::learned    ? "learned"
                    : run.end == training_end::escaped  ? "stopped by ESC"
                    : run.end == training_end::diverged ? "diverged"
                                                        : "limit reached";
  char lines[4][80];
  std::snprintf(lines[0], sizeof lines[0], "Last training run:");
  std::snprintf(lines[1], sizeof lines[1], " %ld epochs, %s", run.epochs, end);
  std::snprintf(lines[2], sizeof lines[2], " %d of %d pairs within %g", run.final_check.within,
                run.final_check.pairs, run.allowed_error);
  std::snprintf(lines[3], sizeof lines[3], " worst error %.3g (pair %d)",
                run.final_check.worst_error, run.final_check.worst_pair + 1);
  write_fact_lines(lines, 4, 14);
}

// The last test, below the last run; a class figure takes the blank row
// between them.
void last_test_facts() {
  const test_outcome& test = last_test;
  if (test.name[0] == '\0') return;
  char lines[5][80];
  int count = 0;
  std::snprintf(lines[count++], sizeof lines[0], "Last test: %.40s", test.name);
  if (!test.with_outputs) {
    std::snprintf(lines[count++], sizeof lines[0], " %d patterns recognised", test.patterns);
  } else {
    std::snprintf(lines[count++], sizeof lines[0], " %d of %d within %g", test.within,
                  test.patterns, test.allowed_error);
    std::snprintf(lines[count++], sizeof lines[0], " %d of %d right when rounded",
                  test.rounded_right, test.patterns);
    if (test.one_hot)
      std::snprintf(lines[count++], sizeof lines[0], " %d of %d by largest output", test.by_largest,
                    test.patterns);
    std::snprintf(lines[count++], sizeof lines[0], " worst error %.3g (line %d)", test.worst_error,
                  test.worst_line);
  }
  write_fact_lines(lines, count, count == 5 ? 18 : 19);
}

}  // namespace

// The two windows need separate save areas because both are open at once. The right one is opened
// second, so what it saves may include part of the left one; it is therefore closed first.
void net_facts_window() {
  make_window(0, 3, 1 + settings_width(), 7, notice_fore, notice_back, notice_fore, notice_back,
              sc_buff1);
  write_string(2, 3, " Current Settings ", label_fore, label_back);
  make_window(43, 3, 77, 23, notice_fore, notice_back, notice_fore, notice_back, sc_buff);
  write_string(45, 3, " Current Settings ", notice_fore, notice_back);
  net_facts();
  last_run_facts();
  last_test_facts();
  write_string(45, 23, "Press [ENTER] to continue.", label_fore, label_back);
  settings_lines(1);
  wait_for_enter();
  close_window(sc_buff);
  close_window(sc_buff1);
}

void do_output_format() {
  char name[param_size];
  copy_upper(name, params[0], sizeof name);
  if (std::strcmp(name, "ROUND") == 0)
    out_format = out_round;
  else if (std::strcmp(name, "LEAVE") == 0)
    out_format = out_leave;
  else if (std::strcmp(name, "BLOCKDOT") == 0)
    out_format = out_block_dot;
  else {
    refuse_with_pause(std::string(" Unknown output format: ") + name);
  }
}

}  // namespace zelk
