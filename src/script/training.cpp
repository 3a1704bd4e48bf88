// The training driver, shared by TRAINME and the Train menu: the reset
// question, then pair after pair in index order (forward pass, learning step)
// with a progress window refreshed before every step, until every pair is
// learned, ESC is pressed, or the epoch limit of TRAINME(n) is reached.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/interval_gate.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "ui/nnmaind_state.h"

namespace zelk {
namespace {

constexpr int status_fore = colour::white, status_back = colour::cyan;

// Whole seconds of a clock that never goes back. It is read before every
// learning step, so it is the coarse clock, which costs next to nothing; its
// resolution (a few milliseconds) is far finer than the seconds shown.
long clock_seconds() { return static_cast<long>(coarse_now_ns() / 1'000'000'000); }

bool ask_reset() {
  make_window(20, 9, 63, 11, colour::black, colour::light_grey, colour::black, colour::light_grey,
              sc_buff);
  write_string(21, 10, " Reset the network's weights first? [y/n]", label_fore, label_back);
  int key;
  do key = read_menu_key();
  while (key != 'Y' && key != 'N');
  show_key_answer(key);
  close_window(sc_buff);
  return key == 'Y';
}

int count_learned() {
  int learned = 0;
  for (int p = 0; p <= target_num; ++p)
    if (learned_it[p]) ++learned;
  return learned;
}

// The three progress lines, each written on its own so that training can
// rewrite only the lines whose values changed.
void show_pass(std::uint32_t times) {
  // This runs before every learning step, so the digits are made by hand
  // (what "%u" gives): the counter is 32 bits wide and shown without a sign.
  char pass[32] = " Training Pass: ";
  char digits[12];
  int n = 0;
  do digits[n++] = static_cast<char>('0' + times % 10);
  while ((times /= 10) != 0);
  char* end = pass + std::strlen(pass);
  while (n > 0) *end++ = digits[--n];
  *end = '\0';
  write_string(22, 11, pass, status_fore, status_back);
}

void show_time(long et) {
  char text[64];
  if (et < 60)
    std::snprintf(text, sizeof text, " Elapsed Time: %ld Seconds", et);
  else
    std::snprintf(text, sizeof text, " Elapsed Time: %4.2f Minutes", et / 60.0);
  write_string(22, 13, text, status_fore, status_back);
}

void show_percent(int learned) {
  char text[64];
  double percent = static_cast<double>(learned) / (target_num + 1) * 100.0;
  std::snprintf(text, sizeof text, " Percent Learned: %5.2f%%  ", percent);
  write_string(22, 15, text, status_fore, status_back);
}

}  // namespace

void update_progress(int times, long et) {
  show_pass(static_cast<std::uint32_t>(times));
  show_time(et);
  show_percent(count_learned());
}

void train_me() {
  // A limit belongs to the one TRAINME(n) that set it; the Train menu and a
  // later TRAINME start without one.
  const long limit = epoch_limit;
  epoch_limit = 0;

  if (ask_reset()) assign_weights();

  make_window(20, 9, 60, 17, colour::light_cyan, colour::cyan, colour::light_cyan, colour::cyan,
              sc_buff);
  write_string(22, 9, " Training Status ", colour::light_cyan, colour::cyan);
  write_string(22, 17, " Press [ESC] to Abort. ", label_fore, label_back);

  std::uint32_t times = 0;
  long epochs = 0;
  int done = 0;
  int ch = 0;
  // Only the pass of pair p can change learned_it[p]: the count shown is kept
  // up to date step by step instead of being counted before every step.
  int learned = count_learned();
  start_epochs();  // the worst error and the epoch count for the front ends
  const long start = clock_seconds();
  long end = start;
  // Nothing else draws on the page while training runs, so the time and the
  // percentage lines are rewritten only when their values change: the page
  // is the same as after writing all three lines before every step.
  long shown_end = -1;
  int shown_learned = -1;
  for (;;) {
    ch = 0;
    for (int pair_num = 0; pair_num <= target_num && ch != key_code::esc; ++pair_num) {
      end = clock_seconds();
      show_pass(times);
      if (end != shown_end) show_time(end - start), shown_end = end;
      if (learned != shown_learned) show_percent(learned), shown_learned = learned;
      learned -= learned_it[pair_num] != 0;
      pass_one(pair_num);
      learned += learned_it[pair_num] != 0;
      pass_two();
      pass_three();
      ++times;
      if (kbhit()) ch = read_menu_key();
    }
    ++epochs;
    close_epoch();
    done = see_if_learned();
    if (ch == key_code::esc || done) break;
    if (limit > 0 && epochs >= limit) break;  // as if ESC came after this epoch
  }
  update_progress(static_cast<int>(times), end - start);

  if (done) {
    write_string(22, 17, " Traing Complete.  Press [ENTER]. ", notice_fore, notice_back);
    wait_for_enter();
  }
  close_window(sc_buff);
}

}  // namespace zelk
