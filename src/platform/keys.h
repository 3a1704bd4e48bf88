// Keys as DOS codes: getch() returns a character code, or 0 followed by the
// scan code on the next call; kbhit() tells without blocking whether a key is
// waiting. The codes come from the installed key source.
#pragma once

#include <memory>

namespace zelk {

struct key_event {
  unsigned char ch;    // character code, 0 for keys without one
  unsigned char scan;  // PC scan code (0 when unknown)
};

// Character codes of the keys the program reads by name. A key without a
// character code (cursor and function keys, Alt letters) reads as `extended`
// first and then as its scan code. (Tab is `horizontal_tab` because curses'
// term.h defines a macro named tab.)
namespace key_code {
constexpr unsigned char extended = 0, backspace = 8, horizontal_tab = 9, enter = 13, esc = 27,
                        space = 32;
}  // namespace key_code

// PC scan codes used by the program.
namespace scan {
constexpr unsigned char esc = 1, backspace = 14, horizontal_tab = 15, enter = 28, space = 57;
constexpr unsigned char up = 72, down = 80, left = 75, right = 77, home = 71, end = 79,
                        page_up = 73, page_down = 81, insert = 82, del = 83;
constexpr unsigned char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66,
                        f9 = 67, f10 = 68;
constexpr unsigned char alt_f = 33, alt_c = 46, alt_n = 49, alt_s = 31, alt_t = 20, alt_r = 19,
                        alt_x = 45;
}  // namespace scan

class key_source {
 public:
  virtual ~key_source() = default;
  // Blocks until a key arrives.
  virtual key_event wait_key() = 0;
  // True when a key is waiting; never blocks.
  virtual bool key_waiting() = 0;
  // True when what key_waiting() says depends on how often it is asked rather
  // than on the time (scripted keys): a loop that polls the keyboard between
  // pieces of work must then poll after every piece.
  virtual bool answers_by_poll() const { return false; }
  // False when a key pressed during work can never reach key_waiting(): keys
  // from a pipe or a file are answers to later questions, not interruptions.
  virtual bool can_interrupt() const { return true; }
  // Drops the keys up to and including the next Enter, or to the end of the
  // input, without waiting for more: the rest of an answer line.
  virtual void drop_rest_of_line() {}
};

int getch();
int kbhit();
// The installed source's answers_by_poll() and can_interrupt().
bool key_test_every_step();
bool keys_can_interrupt();

// Installs a key source; nullptr installs one without keys, for which waiting
// ends the program as the end of the input does.
void set_key_source(std::unique_ptr<key_source> source);
// Drops a half-read extended key (the pending scan code).
void reset_keys();

// Batch runs (--batch): the waits that only acknowledge a message (error
// pauses, notices that wait for Enter) are not made; questions still read
// their answers.
void set_batch_mode(bool on);
bool batch_mode();
// Where a wait that only acknowledges what is shown would read its key. In a
// batch run the page is shown as at a key wait (a transcript prints it) and
// true is returned: the caller reads no key and goes on. Otherwise false.
bool acknowledgement_skipped();
// In a batch run every answer is a line: a question that takes one key calls
// this with the key it took, and the rest of that key's line is dropped (the
// line end with it, unless the key was the line end). Otherwise nothing.
void end_answer_line(int taken);

}  // namespace zelk
