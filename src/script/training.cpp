// The training driver, shared by TRAINME and the Train menu: the reset
// question, then pair after pair in index order (forward pass, learning step)
// with a progress window refreshed before every step, until every pair is
// learned, ESC is pressed, or the epoch limit of TRAINME(n) is reached.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/keys.h"
#include "platform/page.h"
#include "script/cmdlang.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

constexpr int key_esc = 27;

constexpr int status_fore = 15, status_back = 3;  // white on cyan

// Whole seconds of a clock that never goes back. The coarse form is read
// before every learning step, so it must cost next to nothing; its resolution
// (a few milliseconds) is far finer than the seconds shown.
long clock_seconds() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec);
}

bool ask_reset() {
  make_window(20, 9, 63, 11, 0, 7, 0, 7, sc_buff);
  write_string(21, 10, " Reset the network's weights first? [y/n]", 0, 7);
  int key;
  do key = read_menu_key();
  while (key != 'Y' && key != 'N');
  close_window(sc_buff);
  return key == 'Y';
}

// Writes a progress line in the status colours, touching only the cells that
// differ from it: the page ends exactly as after writing the whole line, and
// the unchanged part (nearly all of it from one step to the next) costs only
// the comparison.
void put_status_line(int x, int y, const char* text) {
  const unsigned char attr = static_cast<unsigned char>(status_back * 16 + status_fore);
  for (int col = x; *text && col < page_cols; ++text, ++col) {
    const unsigned char ch = static_cast<unsigned char>(*text);
    if (page_char(col, y) != ch || page_attr(col, y) != attr) {
      page_char(col, y) = ch;
      page_attr(col, y) = attr;
    }
  }
}

int count_learned() {
  int learned = 0;
  for (int p = 0; p <= target_num; ++p)
    if (learned_it[p]) ++learned;
  return learned;
}

// The progress lines for a known count of learned pairs; with pass_only, only
// the pass number (the caller knows the other two lines are on the page).
void show_progress(int times, long et, int learned, bool pass_only = false) {
  // The pass number changes with every step; its digits are written by hand
  // (what "%u" gives), since this runs once per learning step. The counter is
  // 32 bits wide and shown without a sign.
  char pass[32] = " Training Pass: ";
  char digits[12];
  int n = 0;
  unsigned value = static_cast<unsigned>(times);
  do digits[n++] = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  char* end = pass + std::strlen(pass);
  while (n > 0) *end++ = digits[--n];
  *end = '\0';
  put_status_line(22, 11, pass);
  if (pass_only) return;

  // The other two lines change about once a second: each is formatted again
  // only when what it shows has changed.
  static long shown_et = -1;
  static char time_text[64];
  if (et != shown_et || time_text[0] == '\0') {
    if (et < 60)
      std::snprintf(time_text, sizeof time_text, " Elapsed Time: %ld Seconds", et);
    else
      std::snprintf(time_text, sizeof time_text, " Elapsed Time: %4.2f Minutes", et / 60.0);
    shown_et = et;
  }
  put_status_line(22, 13, time_text);

  static int shown_learned = -1, shown_pairs = -1;
  static char percent_text[64];
  if (learned != shown_learned || target_num != shown_pairs) {
    double percent = static_cast<double>(learned) / (target_num + 1) * 100.0;
    std::snprintf(percent_text, sizeof percent_text, " Percent Learned: %5.2f%%  ", percent);
    shown_learned = learned;
    shown_pairs = target_num;
  }
  put_status_line(22, 15, percent_text);
}

}  // namespace

void update_progress(int times, long et) { show_progress(times, et, count_learned()); }

void train_me() {
  // A limit belongs to the one TRAINME(n) that set it; the Train menu and a
  // later TRAINME start without one.
  const long limit = epoch_limit;
  epoch_limit = 0;

  if (ask_reset()) assign_weights();

  make_window(20, 9, 60, 17, 11, 3, 11, 3, sc_buff);
  write_string(22, 9, " Training Status ", 11, 3);
  write_string(22, 17, " Press [ESC] to Abort. ", 0, 7);

  std::uint32_t times = 0;
  long epochs = 0;
  int done = 0;
  int ch = 0;
  // Only the pass of pair p can change learned_it[p]: the count shown is kept
  // up to date step by step instead of being counted before every step.
  int learned = count_learned();
  const long start = clock_seconds();
  long end = start;
  long shown_end = start;
  int shown_learned = learned;
  for (;;) {
    ch = 0;
    for (int pair_num = 0; pair_num <= target_num && ch != key_esc; ++pair_num) {
      end = clock_seconds();
      // Nothing else draws on the page while training runs: the time and the
      // percentage lines need writing only when their values change.
      const bool same_lines = times > 0 && end == shown_end && learned == shown_learned;
      show_progress(static_cast<int>(times), end - start, learned, same_lines);
      shown_end = end;
      shown_learned = learned;
      learned -= learned_it[pair_num] != 0;
      pass_one(pair_num);
      learned += learned_it[pair_num] != 0;
      pass_two();
      pass_three();
      ++times;
      if (kbhit()) ch = read_menu_key();
    }
    ++epochs;
    done = see_if_learned();
    if (ch == key_esc || done) break;
    if (limit > 0 && epochs >= limit) break;  // as if ESC came after this epoch
  }
  show_progress(static_cast<int>(times), end - start, learned);

  if (done) {
    write_string(22, 17, " Traing Complete.  Press [ENTER]. ", 15, 4);
    wait_for_enter();
  }
  close_window(sc_buff);
}

}  // namespace zelk
